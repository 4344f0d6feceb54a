#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

// The path of a feature setting. A component is one feature with the list item ids after it.
class FeatureIdWithContext : public SettingIdWithContext {
public:
    struct Component {
        FeatureId feature;
        std::vector<ListOfValuesItemId> items;
    };

    FeatureIdWithContext() : SettingIdWithContext(AttributeId::AIDE_FEATURE) {}
    explicit FeatureIdWithContext(const FeatureId& feature);
    explicit FeatureIdWithContext(DataModelIds::tagFeatureEnum feature) : FeatureIdWithContext(FeatureId(feature)) {}
    // A path of features: parent first.
    FeatureIdWithContext(std::initializer_list<FeatureId> features);
    // Takes the elements of any path; the kind becomes feature.
    explicit FeatureIdWithContext(const SettingIdWithContext& path);

    std::unique_ptr<SettingIdWithContext> Clone() const override {
        return std::make_unique<FeatureIdWithContext>(*this);
    }
    std::shared_ptr<SettingIdWithContext> CloneShared() const override {
        return std::make_shared<FeatureIdWithContext>(*this);
    }
    FeatureIdWithContext GetCopy() const { return *this; }

    // A shared constant path of a top-level feature, per thread.
    static const FeatureIdWithContext& GetConstantFeatureIdWithContext(DataModelIds::tagFeatureEnum feature);

    void SetFeatureId(const FeatureId& feature) { SetSettingId(feature); }
    FeatureIdWithContext& PushFeature(const FeatureId& feature);
    FeatureIdWithContext& PushFeature(const FeatureIdWithContext& path);
    FeatureIdWithContext& PushItem(std::uint32_t index);

    // The leaf feature (the root feature for an empty path).
    const FeatureId& GetFeatureId() const;
    const FeatureId& GetFeatureId(std::vector<ListOfValuesItemId>& trailingItems) const;
    FeatureIdWithContext GetCopyWithoutListOfValueItemIds() const;
    // The path of the enclosing setting; empty at the top level.
    FeatureIdWithContext GetContext() const;
    // The enclosing feature with its item ids: the context without anything above it.
    FeatureIdWithContext GetImmediateParentContext() const;
    std::vector<Component> GetComponents() const;
    void GetComponents(std::vector<Component>& components) const { components = GetComponents(); }

    friend bool operator==(const FeatureIdWithContext& a, const FeatureIdWithContext& b) { return a.IsEqual(b); }
    friend bool operator<(const FeatureIdWithContext& a, const FeatureIdWithContext& b) { return a.LessThan(b); }
};

// The path of a capability setting: the feature path with its leaf as a capability.
class CapabilityIdWithContext : public SettingIdWithContext {
public:
    CapabilityIdWithContext() : SettingIdWithContext(AttributeId::AIDE_CAPABILITY) {}
    explicit CapabilityIdWithContext(const CapabilityId& capability);
    // The same context as the feature path, its leaf feature replaced by its capability of `type`.
    CapabilityIdWithContext(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type);

    std::unique_ptr<SettingIdWithContext> Clone() const override {
        return std::make_unique<CapabilityIdWithContext>(*this);
    }
    std::shared_ptr<SettingIdWithContext> CloneShared() const override {
        return std::make_shared<CapabilityIdWithContext>(*this);
    }
};

}  // namespace pdcore
