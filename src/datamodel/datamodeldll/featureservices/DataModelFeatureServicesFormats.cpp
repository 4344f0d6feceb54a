// The job ticket translators of the feature services.

#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilters.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {

using namespace DataModelIds;

std::unique_ptr<JtmlTranslator> DataModelFeatureServices::GetJtmlTranslator(std::unique_ptr<AttributeFilter> filter) {
    // A model built without a data files root finds the DTDs in the library's data folder.
    CKString root = GetDataFilesRootPath();
    if (root.IsEmpty()) root = DataFiles::GetDataDirectory();
    return std::make_unique<JtmlTranslator>(root, std::move(filter), GetCurrentSettingsRef());
}

std::unique_ptr<JtmlTranslator> DataModelFeatureServices::GetJtmlTranslator(FeaturesParticipatingInFormatEnum format) {
    return GetJtmlTranslator(
        CreatePolicyAttributeFilter(GetFeaturePoliciesRef(), format, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE));
}

}  // namespace pdcore
