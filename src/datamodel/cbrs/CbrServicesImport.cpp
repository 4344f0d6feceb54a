/*
 * Imports a restriction document into the restriction store through a translator and then rebuilds
 * the entries and constraints from that store.
 */
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/translators/cbrtranslator/CbrTranslator.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

// The translator works on the given store through an attribute filter that the filter creator
// makes for the restriction features.
std::unique_ptr<CbrTranslator> CbrServices::CreateCbrTranslator(Settings& settings) const {
    return std::make_unique<CbrTranslator>(
        m_filterCreator.CreateAttributeFilter(FPE_CBR_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE), settings);
}

void CbrServices::ImportCbrXmlData(const ByteBuffer& document, int action) {
    PDCORE_EXECUTION_CONTEXT("CbrServices::ImportCbrXmlData");
    // An action outside 1 to 3 is rejected before the translator is created, so the store is left
    // untouched.
    if (action < AttributeTranslatorForXml::E_ACTION_REPLACE || action > AttributeTranslatorForXml::E_ACTION_MERGE) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "CbrServices::ImportCbrXmlData",
                          KavonUtilities::SafeFormatString("%d is no list import action (1 to 3)", action));
    }
    // The translator changes the store only once the whole document has been read.
    CreateCbrTranslator(*m_settings)
        ->ImportFromBuffer(document, static_cast<AttributeTranslatorForXml::ImportListOfValuesActionEnum>(action));
    // The rebuild makes the entries and their constraints follow what the import left in the
    // store.
    BuildFromSettings();
}

}  // namespace pdcore
