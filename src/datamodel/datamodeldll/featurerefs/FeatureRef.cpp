/*
 * Implements the feature reference operations that do not depend on the value type: specified
 * flags, writing the default, observer registration, default lookup and capability access. Each
 * call reaches the data model through m_components (store, default settings, capabilities,
 * policies, feature services) and addresses m_feature. Writes run through the header's Write
 * template, which uses the OpenTransaction and NotifyObservers defined here. Typed subclasses
 * build their reads on FindDefaultAttributeValue, IsSupported and GetCapabilityPath.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"

#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CreateCapabilitiesNode.h"
#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

FeatureRef::FeatureRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : m_components(components), m_feature(feature) {}

FeatureRef::~FeatureRef() = default;

std::unique_ptr<CapabilitiesNode> FeatureRef::GetCapabilities() const {
    // Built at the capability path, not m_feature, so an item of a list gets its list's
    // capabilities.
    return CreateCapabilitiesNode(GetCapabilityPath(), GetFeaturePoliciesRef(), GetCapabilitiesRef(),
                                  GetStateInfoManagerPtr());
}

const SettingsInstanceId& FeatureRef::GetSettingsInstanceId() const {
    return GetCurrentSettingsRef().GetSettingsInstanceId();
}

bool FeatureRef::IsSpecified() const {
    return GetCurrentSettingsRef().IsSpecified(m_feature);
}

bool FeatureRef::IsDefaultSpecified() const {
    // Null when no default was found at the path or any of its more general forms.
    const AttributeValue* value = FindDefaultAttributeValue();
    return value != nullptr && value->IsSpecified();
}

void FeatureRef::SetIsSpecified(bool specified) {
    Write([&](Settings& settings) { settings.SetIsSpecified(m_feature, specified); });
}

void FeatureRef::SetToDefaultValue() {
    // The default is computed before the write opens its transaction; the lambda captures it by
    // reference.
    const std::unique_ptr<AttributeValue> value = GetDefaultAttributeValue();
    Write([&](Settings& settings) {
        // A null default writes nothing, but Write still opens the transaction and notifies
        // observers.
        if (value == nullptr) return;
        // The store marks what it writes specified; a default that is not specified (or an
        // "unspecified" option the store drops) leaves the feature unspecified.
        const bool written = settings.SetValue(m_feature, *value);
        if (!value->IsSpecified() || !written) settings.SetIsSpecified(m_feature, false);
    });
}

void FeatureRef::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, unsigned int priority) {
    GetFeatureServices().RegisterObserver(observer, instance, m_feature, priority);
}

void FeatureRef::UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance, unsigned int priority) {
    GetFeatureServices().UnregisterObserver(observer, instance, m_feature, priority);
}

ObserverRegistration FeatureRef::RegisterScopedObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                        unsigned int priority) {
    // Registers directly with the change observer manager for every change kind (FEAT_CHANGE_ANY)
    // rather than through FeatureServices.
    return GetDataModelFeatureServicesRef().GetFeatureChangeObserverManagerRef().RegisterScopedObserver(
        observer, instance, m_feature, FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY), priority);
}

FeatureServices& FeatureRef::GetFeatureServices() const {
    return GetDataModelFeatureServicesRef();
}

const AttributeValue* FeatureRef::FindDefaultAttributeValue() const {
    // Only the active default set is consulted; the cast just adds const.
    const Settings& defaults =
        static_cast<const DefaultSettings&>(GetDefaultSettingsRef()).GetSettings(DEFAULT_SETTINGS_ACTIVE);
    if (const AttributeValue* value = defaults.GetAttributeValue(m_feature)) return value;
    // A wildcard path has no more general form.
    if (m_feature.ContainsWildcards()) return nullptr;

    // The exact path is already tried. lookUp returns null, without querying, for any form equal
    // to one already tried, so a general form that comes back unchanged costs no second lookup.
    std::vector<FeatureIdWithContext> tried{m_feature};
    auto lookUp = [&](const FeatureIdWithContext& path) -> const AttributeValue* {
        for (const auto& done : tried) {
            if (done.IsEqual(path)) return nullptr;
        }
        tried.push_back(path);
        return defaults.GetAttributeValue(path);
    };
    // List positions dropped: trailing ones go (the list's first item stands for any item),
    // inner ones become item 0.
    auto withoutPositions = [](const FeatureIdWithContext& path) {
        FeatureIdWithContext general = path.GetCopyWithoutListOfValueItemIds();
        general.EnsureParentListOfValuesHaveItemIds();
        return general;
    };
    // Forms are tried in a fixed order, and the first hit wins: positions dropped, then the form
    // made for defaults, then that form without positions.
    if (const AttributeValue* value = lookUp(withoutPositions(m_feature))) return value;
    const FeatureIdWithContext appropriate = DataModelFeatureServices::MakeAppropriateFeatureForDefaults(m_feature);
    if (const AttributeValue* value = lookUp(appropriate)) return value;
    return lookUp(withoutPositions(appropriate));
}

bool FeatureRef::IsSupported() const {
    return GetCapabilitiesRef().IsFeatureSupported(GetCapabilityPath());
}

FeatureIdWithContext FeatureRef::GetCapabilityPath() const {
    // items takes the stripped trailing item ids and is discarded; only the shortened path is
    // kept.
    std::vector<ListOfValuesItemId> items;
    return FeatureIdWithContext(*m_feature.GetWithoutLeafListOfValuesItemIds(items));
}

const StateInfoManager* FeatureRef::GetStateInfoManagerPtr() const {
    return GetDataModelFeatureServicesRef().GetStateInfoManagerPtr();
}

std::unique_ptr<TransactionRef> FeatureRef::OpenTransaction() {
    // Write wraps this in a ScopedTransaction and commits it after notifying observers.
    return GetDataModelFeatureServicesRef().GetOpenTransactionRef();
}

void FeatureRef::NotifyObservers() {
    GetDataModelFeatureServicesRef().NotifyObservers();
}

}  // namespace pdcore
