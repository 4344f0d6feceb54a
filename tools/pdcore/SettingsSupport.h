#pragma once

#include <string>

#include "ProductSupport.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"

namespace pdcore::cli {

// Applies one KEYWORD=VALUE as pdcore settings --set does: the value is read by the feature's
// syntax and checked against what the product supports (BadValue otherwise).
void ApplySet(FeatureServices& services, const ProductSupport& support, const std::string& assignment);

}  // namespace pdcore::cli
