#pragma once

namespace pdcore {

class CapabilitiesManager;
class DataModelFeatureServices;
class DefaultSettings;
class FeaturePolicies;
class Settings;

// What every feature reference points at: the feature services that made it, the store it reads
// and writes, and the policies, capabilities and defaults of the same data model. Owns nothing;
// valid only while that data model lives.
class FeatureRefComponents {
public:
    FeatureRefComponents(DataModelFeatureServices& services, Settings& settings, const FeaturePolicies& policies,
                         CapabilitiesManager& capabilities, DefaultSettings& defaults) noexcept
        : m_services(&services),
          m_settings(&settings),
          m_policies(&policies),
          m_capabilities(&capabilities),
          m_defaults(&defaults) {}

    DataModelFeatureServices& GetDataModelFeatureServices() const noexcept { return *m_services; }
    Settings& GetSettings() const noexcept { return *m_settings; }
    const FeaturePolicies& GetFeaturePolicies() const noexcept { return *m_policies; }
    CapabilitiesManager& GetCapabilitiesManager() const noexcept { return *m_capabilities; }
    DefaultSettings& GetDefaultSettings() const noexcept { return *m_defaults; }

    // The same data model, reading and writing another store.
    FeatureRefComponents WithSettings(Settings& settings) const noexcept {
        FeatureRefComponents copy(*this);
        copy.m_settings = &settings;
        return copy;
    }

private:
    DataModelFeatureServices* m_services;
    Settings* m_settings;
    const FeaturePolicies* m_policies;
    CapabilitiesManager* m_capabilities;
    DefaultSettings* m_defaults;
};

}  // namespace pdcore
