#pragma once

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/attributes/DataModelIds.h"

namespace pdcore {

// Creates the capability entry of (feature, type) when the dictionary lacks it, as a write to
// the capabilities does ("<keyword>-<suffix>" with the syntax of one item). An unknown feature
// throws ExceptionFeatureNotFound.
void EnsureCapabilityEntry(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type,
                           AttributeValueEnum itemSyntax);

}  // namespace pdcore
