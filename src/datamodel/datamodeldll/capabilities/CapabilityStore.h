#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

// The layout of capabilities inside the capabilities settings store.
//
// A capability of a feature sits at the feature's path with the leaf feature replaced by
// CapabilityId(feature, type) (CapabilityIdWithContext). Capabilities do not vary with the list
// position: list item ids on the path become item 0, and trailing item ids of an item path are
// dropped, so an item shares the capabilities of its list.
//
// A capability that holds several values is a list of values. Most capabilities of the
// vocabulary have the syntax of one item, which the common write of the store does not take
// as a list; such a list is placed in two steps: one item through the common write (which
// creates the enclosing settings and queues the change reports), then the whole list in its
// place. Readers take a list or a single value alike.
//
// Writing a capability type that the dictionary does not have for the feature creates its
// capability entry first ("<keyword>-<suffix>" with the syntax of one item).
class CapabilityStore {
public:
    explicit CapabilityStore(const SettingsConstructionRecord& record);

    Settings& GetSettings() noexcept { return m_settings; }
    const Settings& GetSettings() const noexcept { return m_settings; }

    // The capability path of a feature path; none when a feature on the path is unknown.
    static std::optional<CapabilityIdWithContext> MakePath(const FeatureIdWithContext& feature,
                                                           DataModelIds::CapabilityTypeEnum type);

    // The stored value, or none.
    const AttributeValue* Find(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type) const;
    // The stored values: the items of a list, or the single value. False (items empty) when
    // nothing is stored; a value not of `syntax` throws ExceptionFeatureIsOfADifferentType
    // naming `function`.
    bool ReadItems(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                   AttributeValueEnum syntax, const char* function, std::vector<const AttributeValue*>& items) const;

    // Stores one value. An unknown feature throws ExceptionFeatureNotFound.
    void WriteValue(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                    const AttributeValue& value);
    // Stores a list of values of one syntax; option values that do not belong to the feature
    // are dropped.
    void WriteList(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type,
                   AttributeValueEnum itemSyntax, const std::vector<std::unique_ptr<AttributeValue>>& items);
    // False when nothing was stored.
    bool Remove(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type);

    // The feature paths for which any capability of the feature is stored, in store order.
    void CollectFeaturePaths(const FeatureId& feature, std::vector<FeatureIdWithContext>& paths) const;

private:
    static CapabilityIdWithContext MakeWritablePath(const FeatureIdWithContext& feature,
                                                    DataModelIds::CapabilityTypeEnum type,
                                                    AttributeValueEnum itemSyntax);
    static void EnsureEntry(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type,
                            AttributeValueEnum itemSyntax);
    Attribute* Locate(const SettingIdWithContext& path);

    Settings m_settings;
};

}  // namespace pdcore
