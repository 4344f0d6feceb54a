/*
 * Records, per feature enum, the paths where the capabilities support a feature and the paths
 * where it occurs in the current settings. Capability value changes arrive through an observer
 * registered while sources integrate. The first capability recorded also registers a second
 * observer on the current settings, so current paths are followed only after some capability is
 * known. Both observers feed Record, which tells them apart by each change's settings instance.
 * RefreshFromSettings rebuilds the current paths from a whole store, and lookups check each
 * recorded path against that store.
 */
#include "pdcore/datamodel/datamodeldll/featurecontexttracker/FeatureContextTracker.h"

#include <optional>
#include <typeinfo>

#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Every capability of every feature, and every feature of the current settings.
const CapabilityIdWithContext& AnyCapability() {
    // A wildcard feature and capability type, so one registration covers every capability change.
    static const CapabilityIdWithContext path(CapabilityId(FEATURE_ANY, CAPTYPE_ANY));
    return path;
}

const FeatureIdWithContext& AnyFeature() {
    static const FeatureIdWithContext path{FeatureId(FEATURE_ANY)};
    return path;
}

}  // namespace

FeatureContextTracker::FeatureContextTracker(FeatureChangeObserverManager& observerManager)
    : m_observerManager(observerManager) {}

FeatureContextTracker::~FeatureContextTracker() {
    // The capabilities observer is unregistered unconditionally; the current-settings observer
    // only if StartTrackingFeature registered it.
    m_observerManager.UnregisterObserver(*this, SETTINGS_CAPABILITIES, AnyCapability(), FEAT_CHANGE_VALUE_CHANGED,
                                         kCapabilitiesObserverId);
    if (m_trackingCurrentSettings) {
        m_observerManager.UnregisterObserver(*this, SETTINGS_CURRENT, AnyFeature(), FEAT_CHANGE_VALUE_CHANGED,
                                             kCurrentSettingsObserverId);
    }
}

FeatureIdWithContext FeatureContextTracker::GetContextHelper(const SettingIdWithContext& changed) {
    // The feature form of the path: a capability leaf becomes its feature.
    FeatureIdWithContext path(changed);
    const SettingId& leaf = changed.GetSetting();
    // Example: a path ending in a capability of feature F becomes the path of F itself before the
    // context-parent test.
    if (leaf.GetAttributeIdEnum() == AttributeId::AIDE_CAPABILITY) path.SetFeatureId(FeatureId(leaf.GetFeatureEnum()));
    const FeatureId feature = path.GetFeatureId();
    // A context-parent feature is known by its enclosing context. Any other feature keeps its own
    // path with list-item ids stripped, so all its list items fold into one entry.
    if (FeatureId::DoesFeatureIdExist(feature.GetFeatureEnum()) && feature.IsContextParentFeature()) {
        return path.GetContext();
    }
    return path.GetCopyWithoutListOfValueItemIds();
}

void FeatureContextTracker::GetSupportedContexts(const FeatureId& feature,
                                                 std::vector<FeatureIdWithContext>& contexts) const {
    contexts.clear();
    if (const auto found = m_supported.find(feature.GetFeatureEnum()); found != m_supported.end()) {
        contexts.assign(found->second.begin(), found->second.end());
    }
}

void FeatureContextTracker::GetCurrentSettingsContexts(const FeatureId& feature,
                                                       std::vector<FeatureIdWithContext>& contexts) const {
    contexts.clear();
    const auto found = m_current.find(feature.GetFeatureEnum());
    if (found == m_current.end()) return;
    for (const FeatureIdWithContext& context : found->second) {
        // Removals and renumbered list items are not reported path by path: ask the store.
        if (m_currentSettings != nullptr && m_currentSettings->GetAttributeValue(context) == nullptr) continue;
        contexts.push_back(context);
    }
}

FeatureIdWithContext FeatureContextTracker::GetFeaturePathAtContext(const FeatureId& feature,
                                                                    const FeatureIdWithContext& context) {
    // A recorded context that already ends in this feature is the feature's path; otherwise the
    // feature is appended below the context.
    if (!context.IsRoot() && context.GetFeatureId() == feature) return context;
    FeatureIdWithContext path(context);
    path.PushFeature(feature);
    return path;
}

void FeatureContextTracker::StartTrackingFeature() {
    // Registers at most once, however many capabilities are learnt.
    if (m_trackingCurrentSettings) return;
    m_observerManager.RegisterObserver(*this, SETTINGS_CURRENT, AnyFeature(), FEAT_CHANGE_VALUE_CHANGED,
                                       kCurrentSettingsObserverId);
    m_trackingCurrentSettings = true;
}

void FeatureContextTracker::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces&) {
    m_observerManager.RegisterObserver(*this, SETTINGS_CAPABILITIES, AnyCapability(), FEAT_CHANGE_VALUE_CHANGED,
                                       kCapabilitiesObserverId);
}

void FeatureContextTracker::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces&) {
    m_observerManager.UnregisterObserver(*this, SETTINGS_CAPABILITIES, AnyCapability(), FEAT_CHANGE_VALUE_CHANGED,
                                         kCapabilitiesObserverId);
}

void FeatureContextTracker::UpdateCurrentSettings(FeatureServices& featureServices) {
    // Other FeatureServices types leave the current paths as they were.
    if (auto* services = dynamic_cast<DataModelFeatureServices*>(&featureServices)) {
        RefreshFromSettings(services->GetCurrentSettingsRef());
    }
}

void FeatureContextTracker::RefreshFromSettings(const Settings& settings) {
    m_currentSettings = &settings;
    // Only the current paths are rebuilt; supported paths are kept. Item-id leaves are skipped
    // here, as in Record.
    m_current.clear();
    settings.ForEachSetting([this](const SettingIdWithContext& path, const AttributeValue&) {
        if (path.GetLeafAttributeId().GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) return;
        const FeatureIdWithContext feature(path);
        m_current[feature.GetFeatureId().GetFeatureEnum()].insert(feature);
    });
}

void FeatureContextTracker::Record(const FeatureChangeNotification& change) {
    const SettingIdWithContext& path = change.GetSettingIdWithContext();
    if (path.IsRoot()) return;
    if (change.GetSettingsInstanceId().GetEnum() == SETTINGS_CAPABILITIES) {
        const FeatureIdWithContext context = GetContextHelper(path);
        // The key is the changed leaf's feature even when the stored path is its context, so a
        // context-parent feature is still found under its own enum.
        const auto feature = static_cast<tagFeatureEnum>(path.GetSetting().GetFeatureEnum());
        m_supported[feature].insert(context);
        StartTrackingFeature();
        return;
    }
    // Item-id settings add no feature path of their own.
    if (path.GetLeafAttributeId().GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) return;
    // A feature path as a rule: read as it is, copied only when it is new here.
    std::optional<FeatureIdWithContext> copy;
    // When the dynamic type is already FeatureIdWithContext, the path is read by reference.
    // Otherwise the optional holds a converted copy that lives until the insert below.
    const FeatureIdWithContext& feature = typeid(path) == typeid(FeatureIdWithContext)
                                              ? static_cast<const FeatureIdWithContext&>(path)
                                              : copy.emplace(path);
    m_current[feature.GetFeatureId().GetFeatureEnum()].insert(feature);
}

// The observer id is not used. Bundles are unpacked, and notifications other than feature changes
// are dropped.
void FeatureContextTracker::ProcessNotification(const INotification& notification, unsigned int) {
    auto handle = [this](const INotification& single) {
        if (const auto* change = FeatureChangeNotification::From(single)) Record(*change);
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) handle(single);
    } else {
        handle(notification);
    }
}

}  // namespace pdcore
