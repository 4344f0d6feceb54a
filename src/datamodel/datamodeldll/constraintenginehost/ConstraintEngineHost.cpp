/*
 * Implements the host that the constraint engine calls back into. Reads go to the current settings
 * (which may be absent), the capabilities and the feature policies, and writes go through the
 * settings unless the policies mark the feature immutable. Initialize stores the engine and
 * registers for value changes of the current settings and for the start and end of a job-ticket
 * import. Each change is recorded with the engine and then evaluated, except during an import,
 * when observation is off and one full evaluation follows the import's end. Until the first
 * evaluation returns, changes are recorded as the any-feature path instead of single features.
 */
#include "pdcore/datamodel/datamodeldll/constraintenginehost/ConstraintEngineHost.h"

#include <optional>
#include <typeinfo>

#include "pdcore/constraintengine/Constraint.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Function-local static, built on first use; the wildcard path serves both as the observation
// filter for every feature and as the changed mark for all settings.
const FeatureIdWithContext& AnyFeature() {
    static const FeatureIdWithContext path{FeatureId(FEATURE_ANY)};
    return path;
}

// Stored when the feature dictionary does not know the media database feature; IsInMediaDatabase
// then never matches.
constexpr std::int32_t kNoFeature = -1;

}  // namespace

// The media database feature's enum is looked up once here; the settings pointer may be null and
// can be replaced later with SetCurrentSettings.
ConstraintEngineHost::ConstraintEngineHost(Settings* currentSettings, const CapabilitiesManager& capabilities,
                                           const FeaturePolicies& policies, const ProductStringLoader* strings)
    : m_settings(currentSettings),
      m_capabilities(capabilities),
      m_policies(policies),
      m_strings(strings),
      m_mediaDatabaseFeature(FeatureId::DoesFeatureIdExist(CKString("media-col-database"))
                                 ? FeatureId(CKString("media-col-database")).GetFeatureEnum()
                                 : kNoFeature) {}

// Stops observing both managers so no notification reaches a destroyed host; the event
// registration exists only if Initialize ran.
ConstraintEngineHost::~ConstraintEngineHost() {
    Unregister();
    if (m_events != nullptr) {
        m_events->UnregisterObserver(*this, EventId(EVENT_PRE_IMPORT_JTML), kImportEventObserverId);
        m_events->UnregisterObserver(*this, EventId(EVENT_POST_IMPORT_JTML), kImportEventObserverId);
    }
}

// May be called again: a different feature-change manager is first unregistered from, so the host
// is never registered with two; events are registered only on the first call, so a later events
// manager is ignored.
void ConstraintEngineHost::Initialize(IConstraintEngine& engine, FeatureChangeObserverManager& featureChanges,
                                      EventObserverManager& events) {
    m_engine = &engine;
    if (m_featureChanges != nullptr && m_featureChanges != &featureChanges) Unregister();
    m_featureChanges = &featureChanges;
    Register();
    if (m_events == nullptr) {
        m_events = &events;
        m_events->RegisterObserver(*this, EventId(EVENT_PRE_IMPORT_JTML), kImportEventObserverId);
        m_events->RegisterObserver(*this, EventId(EVENT_POST_IMPORT_JTML), kImportEventObserverId);
    }
}

// m_registered makes this and Unregister idempotent, which lets the import events switch
// observation off and on without a double registration.
void ConstraintEngineHost::Register() {
    if (m_registered || m_featureChanges == nullptr) return;
    m_featureChanges->RegisterObserver(*this, SETTINGS_CURRENT, AnyFeature(), FEAT_CHANGE_VALUE_CHANGED, kObserverId);
    m_registered = true;
}

void ConstraintEngineHost::Unregister() {
    if (!m_registered || m_featureChanges == nullptr) return;
    m_featureChanges->UnregisterObserver(*this, SETTINGS_CURRENT, AnyFeature(), FEAT_CHANGE_VALUE_CHANGED, kObserverId);
    m_registered = false;
}

// A wildcard feature is never immutable; only concrete features are checked with the policies.
bool ConstraintEngineHost::IsImmutable(const FeatureId& feature) const {
    return !feature.ContainsWildcard() && m_policies.IsImmutable(feature);
}

// Wildcards always pass; concrete features are left to the policies.
bool ConstraintEngineHost::AreConstraintsInvolvingFeatureAllowed(const FeatureId& feature) const {
    return feature.ContainsWildcard() || m_policies.AreConstraintsInvolvingFeatureAllowed(feature);
}

const AttributeValue* ConstraintEngineHost::GetCurrentValue(const FeatureIdWithContext& setting) const {
    return m_settings ? m_settings->GetAttributeValue(setting) : nullptr;
}

// Cleared first, so the caller gets an empty list for wildcards and for features whose syntax is
// not an option.
void ConstraintEngineHost::GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const {
    values.clear();
    if (setting.GetFeatureId().ContainsWildcard() || setting.GetFeatureId().GetSyntax() != AVTE_OPTION) return;
    m_capabilities.GetSupportedValues(setting, values);
}

// Returns false without writing when there are no settings or the feature is immutable; a
// KavonException from the store is logged and also turns into false rather than reaching the
// engine, while other exceptions pass through.
bool ConstraintEngineHost::SetValue(const FeatureIdWithContext& setting, const AttributeValue& value) {
    if (m_settings == nullptr || IsImmutable(setting.GetFeatureId())) return false;
    try {
        return m_settings->SetValue(setting, value);
    } catch (const KavonException& error) {
        PDCORE_LOG_WARNING("constraint could not set %s: %s", setting.GetDumpDisplayString().c_str(), error.what());
        return false;
    }
}

// A store-wide read-only capability set makes every setting read-only, whatever the policies say.
bool ConstraintEngineHost::IsCapabilityReadOnly(const FeatureIdWithContext& setting) const {
    return m_capabilities.IsReadOnly() || IsImmutable(setting.GetFeatureId());
}

// The explicit override wins; otherwise the registry value is read once and cached in the mutable
// member, with a missing value (default 0) or a failed read counting as off.
bool ConstraintEngineHost::IsProgrammaticInfoButtonMessageOn() const {
    if (m_programmaticOverride) return *m_programmaticOverride;
    if (!m_programmaticFromRegistry) {
        try {
            m_programmaticFromRegistry = User::GetUserDataLongFromRegistry(
                                             CKString(kUserConfigKey), CKString(kProgrammaticInfoButtonValue), 0) != 0;
        } catch (const KavonException& error) {
            PDCORE_LOG_DEBUG("no user configuration for information texts: %s", error.what());
            m_programmaticFromRegistry = false;
        }
    }
    return *m_programmaticFromRegistry;
}

// Three sources in order: a built text naming the trigger when the programmatic switch is on, e.g.
// "Not available while duplex is on."; then the string resource of the constraint's message id, if
// it has one and yields text; else the interface's default text.
CKString ConstraintEngineHost::GetInfoButtonText(const Constraint& constraint) const {
    if (IsProgrammaticInfoButtonMessageOn()) {
        CKString text("Not available while ");
        text += constraint.GetTriggerDescription();
        text += ".";
        return text;
    }
    if (constraint.GetInfoBtnMsgId() != 0 && m_strings != nullptr) {
        CKString text = m_strings->GetString(constraint.GetInfoBtnMsgId());
        if (!text.IsEmpty()) return text;
    }
    return IConstraintEngineHost::GetInfoButtonText(constraint);
}

// Checks every element of the path, so a setting nested anywhere below the media database feature
// counts, not only the feature itself.
bool ConstraintEngineHost::IsInMediaDatabase(const SettingIdWithContext& path) const {
    if (m_mediaDatabaseFeature == kNoFeature) return false;
    for (const auto& element : path.GetPath()) {
        if (element->GetAttributeIdEnum() == AttributeId::AIDE_FEATURE &&
            static_cast<const SettingId&>(*element).GetFeatureEnum() == m_mediaDatabaseFeature) {
            return true;
        }
    }
    return false;
}

void ConstraintEngineHost::ProcessNotification(const INotification& notification, unsigned int observerId) {
    // Feature changes come as bundles: only a single notification can be an event.
    const auto* event = notification.IsBundle() ? nullptr : dynamic_cast<const EventNotification*>(&notification);
    if (event != nullptr) {
        const auto id = event->GetEventId().GetEnum();
        if (id == EVENT_PRE_IMPORT_JTML) {
            // An imported job ticket arrives piece by piece: constrain it once it is whole.
            m_importMode = true;
            Unregister();
        } else if (id == EVENT_POST_IMPORT_JTML && m_importMode) {
            m_importMode = false;
            Register();
            if (m_engine != nullptr) {
                m_engine->RecordChangedSetting(AnyFeature());
                m_engine->Evaluate(m_initialised, true);
            }
        }
        return;
    }
    // Without an engine, or during an import, changes are dropped, not queued; the post-import
    // evaluation of the whole tree covers them.
    if (m_engine == nullptr || m_importMode) return;

    // Counts only the changes actually recorded, so a bundle whose changes are all filtered out
    // starts no evaluation.
    long count = 0;
    auto record = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        // Only changes of the current settings matter; the root and capability paths are ignored.
        if (change == nullptr || change->GetSettingsInstanceId().GetEnum() != SETTINGS_CURRENT) return;
        const SettingIdWithContext& path = change->GetSettingIdWithContext();
        if (path.IsRoot() || path.GetIdKind() == AttributeId::AIDE_CAPABILITY) return;
        // A feature path as a rule: read as it is, without a copy.
        std::optional<FeatureIdWithContext> copy;
        // The optional outlives the reference for the rest of this call, so a copied path stays
        // valid while it is recorded.
        const FeatureIdWithContext& feature = typeid(path) == typeid(FeatureIdWithContext)
                                                  ? static_cast<const FeatureIdWithContext&>(path)
                                                  : copy.emplace(path);
        // Parent features are skipped only when the notification came through an observer id other
        // than kObserverId.
        if (observerId != kObserverId && feature.GetFeatureId().IsParentFeature()) return;
        if (IsInMediaDatabase(path)) return;
        ++count;
        // Before the first evaluation has returned, every change is widened to the whole tree.
        m_engine->RecordChangedSetting(m_initialised ? feature : AnyFeature());
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) record(single);
    } else {
        record(notification);
    }
    PDCORE_LOG_DEBUG("%ld notifications to process", count);
    // m_evaluating blocks re-entry: notifications delivered while Evaluate runs, such as those
    // from values the engine writes, are recorded but start no second evaluation.
    if (count == 0 || m_evaluating) return;
    m_evaluating = true;
    // On an exception the flag is cleared and the exception rethrown, so m_initialised is set only
    // after an evaluation that returns normally.
    try {
        m_engine->Evaluate(m_initialised, true);
    } catch (...) {
        m_evaluating = false;
        throw;
    }
    m_evaluating = false;
    m_initialised = true;
}

}  // namespace pdcore
