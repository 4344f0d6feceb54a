// The manager's capabilities-file entry points.

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

// Builds a capabilities-file translator over the capabilities settings, the defaults of
// defaultKind, the supplemental and printer defaults, and the current settings, always with
// EDCDL_FULLY_POPULATE_ON_IMPORT. Two filters share the same contexts and features: one uses the
// caller's format, the other the stock-list format chosen below.
std::unique_ptr<DcdlTranslator> DataModelManager::CreateDcdlTranslator(
    DcdlTranslator::DcdlContentsOfInterestEnum contents, DefaultSettingsEnum defaultKind,
    FeaturesParticipatingInFormatEnum format, IncludeOrExcludeContextsEnum contexts,
    IncludeOrExcludeFeaturesEnum features) {
    // EDCDL_USER_STOCKS selects the user stock-list features; every other contents value,
    // EDCDL_DRIVER included, gets the printer stock-list features.
    const FeaturesParticipatingInFormatEnum stockFormat =
        contents == DcdlTranslator::EDCDL_USER_STOCKS ? FPE_USER_STOCK_LIST_FEATURES : FPE_PRINTER_STOCK_LIST_FEATURES;
    DefaultSettings& defaults = GetPrivateDefaultSettings();
    return std::make_unique<DcdlTranslator>(
        contents, DcdlTranslator::EDCDL_FULLY_POPULATE_ON_IMPORT, CreateAttributeFilter(format, contexts, features),
        CreateAttributeFilter(stockFormat, contexts, features), GetCapabilitiesManager().GetCapabilitiesSettings(),
        defaults.GetSettings(defaultKind), defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL),
        defaults.GetSettings(DEFAULT_SETTINGS_PRINTER), GetCurrentSettingsRef());
}

std::unique_ptr<DcdlTranslator> DataModelManager::GetDcdlTranslator(
    DcdlTranslator::DcdlContentsOfInterestEnum contents) {
    // While source data is integrated the defaults written are the standard ones.
    const DefaultSettingsEnum kind =
        m_currentDefaultKind == DEFAULT_SETTINGS_ACTIVE ? DEFAULT_SETTINGS_STANDARD : m_currentDefaultKind;
    // Every feature and context is included. A stored kind other than ACTIVE, such as OVERRIDDEN,
    // is passed through unchanged.
    return CreateDcdlTranslator(contents, kind, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

void DataModelManager::ExportDcdlFile(const CKString& path) {
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("exporting the capabilities file '%s'", path.c_str()));
    // The translator lives only for this statement and is destroyed once ExportFile returns.
    GetDcdlTranslator(DcdlTranslator::EDCDL_DRIVER)->ExportFile(path, true);
}

void DataModelManager::ImportDcdlFile(const CKString& path,
                                      AttributeTranslatorForXml::ImportListOfValuesActionEnum action) {
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("importing the capabilities file '%s'", path.c_str()));
    // The mass set covers the whole import; if ImportFile throws, End is skipped and closing is
    // left to the scoped object's destructor.
    ScopedMassSet massSet(*this);
    GetDcdlTranslator(DcdlTranslator::EDCDL_DRIVER)->ImportFile(path, action);
    massSet.End();
}

}  // namespace pdcore
