#pragma once

#include <string>

#include "ProductSupport.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore::cli {

// Applies one KEYWORD=VALUE as pdcore settings --set does: the value is read by the feature's
// syntax and checked against what the product supports (BadValue otherwise). With `base` (a special
// page's entry), the value is written at that path inside it.
void ApplySet(FeatureServices& services, const ProductSupport& support, const std::string& assignment,
              const FeatureIdWithContext& base = FeatureIdWithContext());

}  // namespace pdcore::cli
