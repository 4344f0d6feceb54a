#pragma once

#include <memory>

#include "pdcore/datamodel/translators/dcdltranslator/DcdlTranslator.h"

namespace pdcore {

class ByteBuffer;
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
    // A capabilities-file translator over this model's stores (reading fully populates the
    // capabilities).
    virtual std::unique_ptr<DcdlTranslator> GetDcdlTranslator(DcdlTranslator::DcdlContentsOfInterestEnum contents) = 0;
    // Imports a restriction document (its list items as the action says: 1 replace, 2 add,
    // 3 merge) and enters the constraints of its entries.
    virtual void ImportCBRs(const ByteBuffer& document, int action) = 0;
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
