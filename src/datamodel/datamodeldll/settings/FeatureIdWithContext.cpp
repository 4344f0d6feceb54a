/*
 * Builds and takes apart paths of feature settings on top of the generic setting path.
 * Constructors and the Push methods append features and list item ids. The getters read the leaf
 * feature, the enclosing context and per-feature components. CapabilityIdWithContext reuses a
 * feature path with its leaf swapped for a capability.
 */
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

#include <map>

namespace pdcore {

// Delegating to the default constructor makes the kind feature before the first push.
FeatureIdWithContext::FeatureIdWithContext(const FeatureId& feature) : FeatureIdWithContext() {
    PushSetting(feature);
}

FeatureIdWithContext::FeatureIdWithContext(std::initializer_list<FeatureId> features) : FeatureIdWithContext() {
    for (const FeatureId& feature : features) PushSetting(feature);
}

// The elements are taken unchanged, so a capability path becomes a feature path; IsEqual compares
// the kind, so the result no longer equals the source.
FeatureIdWithContext::FeatureIdWithContext(const SettingIdWithContext& path) : SettingIdWithContext(path) {
    SetKind(AttributeId::AIDE_FEATURE);
}

const FeatureIdWithContext& FeatureIdWithContext::GetConstantFeatureIdWithContext(
    DataModelIds::tagFeatureEnum feature) {
    // Each thread has its own map, so try_emplace needs no lock. Map nodes never move, so the
    // returned reference stays valid for the thread's lifetime.
    thread_local std::map<DataModelIds::tagFeatureEnum, FeatureIdWithContext> constants;
    return constants.try_emplace(feature, FeatureId(feature)).first->second;
}

FeatureIdWithContext& FeatureIdWithContext::PushFeature(const FeatureId& feature) {
    PushSetting(feature);
    return *this;
}

FeatureIdWithContext& FeatureIdWithContext::PushFeature(const FeatureIdWithContext& path) {
    PushSettingIdWithContext(path);
    return *this;
}

FeatureIdWithContext& FeatureIdWithContext::PushItem(std::uint32_t index) {
    PushListOfValuesItemId(ListOfValuesItemId(index));
    return *this;
}

const FeatureId& FeatureIdWithContext::GetFeatureId() const {
    // GetSetting returns the root feature for an empty path; the cast assumes the leaf setting is
    // a FeatureId.
    return static_cast<const FeatureId&>(GetSetting());
}

const FeatureId& FeatureIdWithContext::GetFeatureId(std::vector<ListOfValuesItemId>& trailingItems) const {
    return static_cast<const FeatureId&>(GetSetting(trailingItems));
}

// Drops every item id, wherever it sits: media-col / 2 / media-size becomes media-col /
// media-size.
FeatureIdWithContext FeatureIdWithContext::GetCopyWithoutListOfValueItemIds() const {
    FeatureIdWithContext copy;
    for (const auto& element : GetPath()) {
        if (element->GetAttributeIdEnum() != AttributeId::AIDE_ITEM_ID) copy.Append(element);
    }
    return copy;
}

// GetSettingParent cuts the path before the leaf setting, so the leaf's trailing item ids go too.
FeatureIdWithContext FeatureIdWithContext::GetContext() const {
    return FeatureIdWithContext(*GetSettingParent());
}

// For a / 1 / b / 2 / c the context is a / 1 / b / 2, its components are a{1} and b{2}, and the
// result is b / 2.
FeatureIdWithContext FeatureIdWithContext::GetImmediateParentContext() const {
    const auto components = GetContext().GetComponents();
    FeatureIdWithContext parent;
    if (components.empty()) return parent;
    parent.PushSetting(components.back().feature, components.back().items);
    return parent;
}

std::vector<FeatureIdWithContext::Component> FeatureIdWithContext::GetComponents() const {
    std::vector<Component> components;
    for (const auto& element : GetPath()) {
        if (element->GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) {
            // Item ids before the first feature have no component to join and are dropped.
            if (!components.empty())
                components.back().items.push_back(static_cast<const ListOfValuesItemId&>(*element));
            continue;
        }
        // Only the feature's enum is kept; the element is rebuilt as a plain FeatureId.
        components.push_back({FeatureId(static_cast<const SettingId&>(*element).GetFeatureEnum()), {}});
    }
    return components;
}

CapabilityIdWithContext::CapabilityIdWithContext(const CapabilityId& capability) : CapabilityIdWithContext() {
    PushSetting(capability);
}

CapabilityIdWithContext::CapabilityIdWithContext(const FeatureIdWithContext& feature,
                                                 DataModelIds::CapabilityTypeEnum type)
    : CapabilityIdWithContext() {
    PushSettingIdWithContext(feature);
    // A root path has no leaf to replace, so a root capability is appended instead.
    if (feature.IsRoot()) {
        PushSetting(CapabilityId(DataModelIds::FEATURE_ROOT, type));
    } else {
        // Replaces only the leaf feature, keeping its context and trailing item ids.
        SetSettingId(CapabilityId(feature.GetFeatureId().GetFeatureEnum(), type));
    }
}

}  // namespace pdcore
