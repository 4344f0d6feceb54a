#pragma once

namespace pdcore {

class ICapabilitiesIntegrator;
class IConstraintsIntegratorMkII;
class IDefaultSettings;
class ListOfFeaturesRef;
class MediaHandler;

// What a data source sees while it integrates its source data: where to state capabilities and
// constraints and defaults, and what the media handler needs. The capabilities-file translator and
// restriction import join this face as their parts land.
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
    // Where sources state what the media handler needs of them (paper-bin numbers of trays).
    virtual MediaHandler& GetMediaHandler() = 0;
};

}  // namespace pdcore
