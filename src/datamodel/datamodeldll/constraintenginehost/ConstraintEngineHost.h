#pragma once

#include <optional>

#include "pdcore/constraintengine/IConstraintEngineHost.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class CapabilitiesManager;
class EventObserverManager;
class FeatureChangeObserverManager;
class FeaturePolicies;
class IConstraintEngine;
class ProductStringLoader;
class Settings;

// Connects the constraint engine to the data model: it answers the engine's questions from the
// current settings, the capabilities and the feature policies, writes what the engine forces,
// and runs the engine after every change of the current settings.
class ConstraintEngineHost : public IConstraintEngineHost, public IObserver {
public:
    static constexpr unsigned int kObserverId = 26008;
    static constexpr unsigned int kImportEventObserverId = 26008;
    // The user switch between message-id texts and texts the program builds.
    static constexpr const char* kUserConfigKey = "Software\\Kavon\\PrinterDriver\\UserConfig";
    static constexpr const char* kProgrammaticInfoButtonValue = "IsProgrammaticInfoButtonMessageOn";

    ConstraintEngineHost(Settings* currentSettings, const CapabilitiesManager& capabilities,
                         const FeaturePolicies& policies, const ProductStringLoader* strings = nullptr);
    ~ConstraintEngineHost() override;
    ConstraintEngineHost(const ConstraintEngineHost&) = delete;
    ConstraintEngineHost& operator=(const ConstraintEngineHost&) = delete;

    void SetCurrentSettings(Settings* currentSettings) noexcept { m_settings = currentSettings; }
    // Starts observing; the first change afterwards evaluates every constraint.
    void Initialize(IConstraintEngine& engine, FeatureChangeObserverManager& featureChanges,
                    EventObserverManager& events);
    bool IsInitialized() const noexcept { return m_initialised; }
    bool IsInImportMode() const noexcept { return m_importMode; }
    // Overrides the registry switch (for callers that know better, and tests).
    void SetProgrammaticInfoButtonMessages(std::optional<bool> on) { m_programmaticOverride = on; }

    // IConstraintEngineHost
    bool IsImmutable(const FeatureId& feature) const override;
    bool AreConstraintsInvolvingFeatureAllowed(const FeatureId& feature) const override;
    const AttributeValue* GetCurrentValue(const FeatureIdWithContext& setting) const override;
    void GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const override;
    bool SetValue(const FeatureIdWithContext& setting, const AttributeValue& value) override;
    bool IsCapabilityReadOnly(const FeatureIdWithContext& setting) const override;
    CKString GetInfoButtonText(const Constraint& constraint) const override;

    // IObserver
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

private:
    bool IsProgrammaticInfoButtonMessageOn() const;
    void Register();
    void Unregister();
    // Whether the path lies within the media database, which constraints never look at.
    bool IsInMediaDatabase(const SettingIdWithContext& path) const;

    Settings* m_settings;
    const CapabilitiesManager& m_capabilities;
    const FeaturePolicies& m_policies;
    const ProductStringLoader* m_strings;
    IConstraintEngine* m_engine = nullptr;
    FeatureChangeObserverManager* m_featureChanges = nullptr;
    EventObserverManager* m_events = nullptr;
    bool m_registered = false;
    bool m_initialised = false;
    bool m_importMode = false;
    bool m_evaluating = false;
    std::optional<bool> m_programmaticOverride;
    mutable std::optional<bool> m_programmaticFromRegistry;
    std::int32_t m_mediaDatabaseFeature;
};

}  // namespace pdcore
