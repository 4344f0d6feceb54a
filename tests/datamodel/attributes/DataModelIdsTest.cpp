/*
 * Checks the text conversions of the data model enumerations. Debug names must keep their fixed
 * leading blanks, and values outside an enumeration must give "UNKNOWN!". Capability type keywords
 * must convert to text and back. The case table holds each actual and expected string together, so
 * every mismatch is reported with both.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/attributes/DataModelIds.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

TEST(DataModelIdsTest, DebugNamesKeepTheirLeadingBlanksAndFallBackToUnknown) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The leading blanks are part of the expected text; each cast number lies outside its
    // enumeration and must give "UNKNOWN!", as must syntax 13, one past AVTE_LISTOFATTRIBUTES.
    const Case cases[] = {
        {GetDebugDisplayString(ME_ALWAYS_MUTABLE), "  ME_ALWAYS_MUTABLE"},
        {GetDebugDisplayString(RE_NEVER_REQUIRED), " RE_NEVER_REQUIRED"},
        {GetDebugDisplayString(SE_IS_STATUS), " SE_IS_STATUS"},
        {GetDebugDisplayString(JCE_JTML_NONE), "             JCE_JTML_NONE"},
        {GetDebugDisplayString(JCE_JTML_ALL), "              JCE_JTML_ALL"},
        {GetDebugDisplayString(KFE_NORMAL), "    KFE_NORMAL"},
        {GetDebugDisplayString(E_CAPSOURCE_OTHER), " E_CAPSOURCE_OTHER"},
        {GetDebugDisplayString(SDSE_ADD_TO_DEFAULT_SETTINGS), "   SDSE_ADD_TO_DEFAULT_SETTINGS"},
        {GetDebugDisplayString(SLPE_IN_STOCK_LIST_ANY_IF_PARENT), "SLPE_IN_STOCK_LIST_ANY_IF_PARENT"},
        {GetDebugDisplayString(DNE_XXX_DEFAULT_NAME), "DNE_XXX_DEFAULT_NAME"},
        {GetDebugDisplayString(DM_MODE_DOC_AND_DEVICE), "DM_MODE_DOC_AND_DEVICE"},
        {GetDebugDisplayString(static_cast<DataModelModeEnum>(4)), "UNKNOWN!"},
        {GetDebugDisplayString(static_cast<MutabilityEnum>(10)), "UNKNOWN!"},
        {GetDebugDisplayString(static_cast<CapabilitySourceEnum>(112)), "UNKNOWN!"},
        {GetDebugDisplayString(static_cast<DefaultNameEnum>(223)), "UNKNOWN!"},
        {GetDebugDisplayString(CAPTYPE_UNSPECIFIED_STATE), "CAPTYPE_UNSPECIFIED_STATE"},
        {GetDebugDisplayString(ESEMA_1SETOF_COLLECTION), "ESEMA_1SETOF_COLLECTION"},
        {GetDebugDisplayString(ESEMA_NOT_A_SYNTAX), "UNKNOWN!"},
        {GetAttributeValueEnumDebugString(12), "AVTE_LISTOFATTRIBUTES"},
        {GetAttributeValueEnumDebugString(13), "UNKNOWN!"},
        {AttributeId::GetDebugDisplayString(3), "ItemId"},
        {AttributeId::GetDebugDisplayString(5), "UNKNOWN!"},
    };
    // Compared as std::string, so a single missing or extra blank fails.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(DataModelIdsTest, CapabilityTypeKeywordsRoundTripAndUnknownTextMeansFeatures) {
    EXPECT_STREQ(GetCapabilityTypeString(CAPTYPE_INT_RANGE), "range");
    EXPECT_STREQ(GetCapabilityTypeString(CAPTYPE_LIST_OF_RANGES), "list-of-ranges");
    // A type without a keyword gives "UNKNOWN!" rather than an empty string.
    EXPECT_STREQ(GetCapabilityTypeString(CAPTYPE_FEATURE_STATE), "UNKNOWN!");
    // Every type from CAPTYPE_ANY to CAPTYPE_LIST_OF_RANGES must come back from its own keyword,
    // so no two of them may share a text.
    for (int type = CAPTYPE_ANY; type <= CAPTYPE_LIST_OF_RANGES; ++type) {
        const auto capType = static_cast<CapabilityTypeEnum>(type);
        EXPECT_EQ(GetCapabilityTypeFromString(GetCapabilityTypeString(capType)), capType);
    }
    // Unrecognised or null text maps to CAPTYPE_SUPPORTED_FEATURES instead of failing.
    EXPECT_EQ(GetCapabilityTypeFromString("no-such-type"), CAPTYPE_SUPPORTED_FEATURES);
    EXPECT_EQ(GetCapabilityTypeFromString(nullptr), CAPTYPE_SUPPORTED_FEATURES);
}
