/*
 * Picks the FeatureRef subclass for a feature path. GetAddressedSyntax finds the syntax of the
 * leaf feature or of its list's items, GetFeatureRefTypeForSyntax turns that into a
 * FeatureRefEnum, and CreateFeatureRef builds the matching reference over the given components.
 * CheckSyntax compares the same addressed syntax against the one a typed caller expects and throws
 * on a mismatch.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"

#include <vector>

#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeOfDimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

AttributeValueEnum FeatureRefFactory::GetAddressedSyntax(const FeatureIdWithContext& path) {
    // A wildcard path is treated as option syntax without looking at its feature.
    if (path.ContainsWildcards()) return AVTE_OPTION;
    std::vector<ListOfValuesItemId> items;
    // GetFeatureId fills items with the path's trailing list item ids. With none, the feature's
    // own syntax applies, so a list-of-values feature gives AVTE_LISTOFVALUES and a
    // ListOfValuesRef. With item ids, the list's item syntax applies, so an item of an integer
    // list gets an IntegerFeatureRef.
    const FeatureId& feature = path.GetFeatureId(items);
    return items.empty() ? feature.GetSyntax() : feature.GetUniqueSyntax();
}

FeatureRefEnum FeatureRefFactory::GetFeatureRefTypeForSyntax(AttributeValueEnum syntax) noexcept {
    switch (syntax) {
        case AVTE_OPTION:
            return FRE_OPTION;
        case AVTE_INTEGER:
            return FRE_INTEGER;
        case AVTE_DIMENSION:
            return FRE_DIMENSION;
        case AVTE_STRING:
            return FRE_STRING;
        case AVTE_BOOLEAN:
            return FRE_BOOLEAN;
        case AVTE_RANGEOFINTEGER:
            return FRE_RANGE;
        case AVTE_RANGEOFDIMENSION:
            return FRE_RANGE_OF_DIMENSION;
        case AVTE_RESOLUTION:
            return FRE_RESOLUTION;
        case AVTE_LISTOFVALUES:
            return FRE_LIST_OF_VALUES;
        // Every syntax not listed above, including any added later, becomes a list of features.
        default:
            return FRE_LIST_OF_FEATURES;
    }
}

std::unique_ptr<FeatureRef> FeatureRefFactory::CreateFeatureRef(const FeatureRefComponents& components,
                                                                const FeatureIdWithContext& path) {
    // FRE_LIST_OF_FEATURES breaks to the shared return below, which also serves any value outside
    // the switch.
    switch (GetFeatureRefTypeForSyntax(GetAddressedSyntax(path))) {
        case FRE_OPTION:
            return std::make_unique<OptionFeatureRef>(components, path);
        case FRE_INTEGER:
            return std::make_unique<IntegerFeatureRef>(components, path);
        case FRE_DIMENSION:
            return std::make_unique<DimensionFeatureRef>(components, path);
        case FRE_STRING:
            return std::make_unique<StringFeatureRef>(components, path);
        case FRE_BOOLEAN:
            return std::make_unique<BooleanFeatureRef>(components, path);
        case FRE_RANGE:
            return std::make_unique<RangeFeatureRef>(components, path);
        case FRE_RANGE_OF_DIMENSION:
            return std::make_unique<RangeOfDimensionFeatureRef>(components, path);
        case FRE_RESOLUTION:
            return std::make_unique<ResolutionFeatureRef>(components, path);
        case FRE_LIST_OF_VALUES:
            return std::make_unique<ListOfValuesRef>(components, path);
        case FRE_LIST_OF_FEATURES:
            break;
    }
    return std::make_unique<ListOfFeaturesRef>(components, path);
}

void FeatureRefFactory::CheckSyntax(const FeatureIdWithContext& path, AttributeValueEnum syntax, const char* function) {
    const AttributeValueEnum addressed = GetAddressedSyntax(path);
    // The syntax must match exactly, with no conversion; for example, an integer path checked as
    // dimension throws.
    if (addressed == syntax) return;
    // The message names the path, its addressed syntax and the expected one.
    PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, function,
                      KavonUtilities::SafeFormatString(
                          "%s is of syntax %s, not %s", path.GetDumpDisplayString().c_str(),
                          GetAttributeValueEnumDebugString(addressed), GetAttributeValueEnumDebugString(syntax)));
}

}  // namespace pdcore
