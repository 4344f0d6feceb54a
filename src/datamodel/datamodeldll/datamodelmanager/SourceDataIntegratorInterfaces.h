#pragma once

namespace pdcore {

class ICapabilitiesIntegrator;
class IConstraintsIntegratorMkII;
class IDefaultSettings;
class ListOfFeaturesRef;

// What a data source sees while it integrates its source data: where to state capabilities and
// constraints and defaults. The capabilities-file translator, restriction import and the media
// handler join this face as their parts land.
class SourceDataIntegratorInterfaces {
public:
    virtual ~SourceDataIntegratorInterfaces() = default;
    virtual ICapabilitiesIntegrator& GetCapabilitiesIntegrator() = 0;
    // Created on first use; constraints stated here are evaluated once the model is populated.
    virtual IConstraintsIntegratorMkII& GetConstraintsIntegrator() = 0;
    // The default settings of the current default kind (STANDARD while integrating).
    virtual ListOfFeaturesRef GetDefaultSettings() = 0;
    virtual ListOfFeaturesRef GetSupplementalDefaultSettings() = 0;
    virtual IDefaultSettings& GetAdvancedDefaultSettingsInterface() = 0;
};

}  // namespace pdcore
