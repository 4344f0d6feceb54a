/*
 * Maps a syntax number to a new value object of the matching kind, so code that reads a syntax
 * from data can build a value without naming its class; the caller owns the returned object.
 */
#include "pdcore/datamodel/attributes/AttributeValueFactory.h"

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

std::unique_ptr<AttributeValue> AttributeValueFactory::CreateAttributeValue(std::int32_t syntax) {
    // Each of the eleven syntaxes from 2 to 12 has its own case; AVTE_UNSPECIFIED (1) has none and
    // falls to the default like any number outside the enumeration, so 1 and 13 both throw.
    switch (syntax) {
        case AVTE_OPTION:
            return std::make_unique<OptionValue>();
        case AVTE_INTEGER:
            return std::make_unique<IntegerValue>();
        case AVTE_DIMENSION:
            return std::make_unique<DimensionValue>();
        case AVTE_STRING:
            return std::make_unique<StringValue>();
        case AVTE_BOOLEAN:
            return std::make_unique<BooleanValue>();
        case AVTE_RANGEOFINTEGER:
            return std::make_unique<RangeOfIntegerValue>();
        case AVTE_RANGEOFDIMENSION:
            return std::make_unique<RangeOfDimensionValue>();
        case AVTE_PAGESIZE:
            return std::make_unique<PageSizeValue>();
        case AVTE_RESOLUTION:
            return std::make_unique<ResolutionValue>();
        case AVTE_LISTOFVALUES:
            return std::make_unique<ListOfValues>();
        case AVTE_LISTOFATTRIBUTES:
            return std::make_unique<ListOfAttributes>();
        default:
            // The message carries the number and its debug name, which reads AVTE_UNSPECIFIED for
            // 1 and UNKNOWN! for anything outside 1 to 12, e.g. "no value kind for syntax 0
            // (UNKNOWN!)".
            PDCORE_THROW_FROM(ExceptionUnhandledSyntax, "AttributeValueFactory::CreateAttributeValue",
                              KavonUtilities::SafeFormatString("no value kind for syntax %d (%s)", syntax,
                                                               GetAttributeValueEnumDebugString(syntax)));
    }
}

}  // namespace pdcore
