/*
 * Checks the identifier classes against the built-in dictionary. It covers equality and ordering
 * within one kind and across kinds, wildcard matching, properties read from dictionary entries,
 * by-name and default-name lookup, dump texts, context and parent features, capability names and
 * types, values shared between features, and FeatureIdList. Looking up a name or number the
 * dictionary lacks throws ExceptionUnknownKeyRequest, and a few tests show exactly which call
 * throws. The display-string test changes a dictionary entry that lasts for the rest of the
 * process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

// Comparison uses the enumeration alone. A by-name identifier that has already looked up its entry
// compares the same as a by-number one that has not. Neither is less than the other, so ordered
// containers treat them as one key.
TEST(FeatureIdTest, EqualityIgnoresWhetherTheEntryWasResolved) {
    const FeatureId byName(CKString("copies"));  // resolved on construction
    const FeatureId byNumber(43);                // not resolved
    EXPECT_TRUE(byName == byNumber);
    EXPECT_TRUE(byName.IsEqual(byNumber));
    EXPECT_FALSE(byName < byNumber || byNumber < byName);
    EXPECT_EQ(byNumber.GetUniqueName(), CKString("copies"));
    EXPECT_TRUE(byName == byNumber);  // still equal once both are resolved
}

// The four identifiers are listed in the order their kinds sort. Kind decides before enumeration:
// feature 733 sorts before a capability on feature 2, and list item 0 sorts before value 5001. The
// double loop checks every pair, expecting LessThan exactly when i < j and IsEqual only on the
// diagonal.
TEST(FeatureIdTest, OrderingAcrossKindsFollowsKindNumberWhateverTheEnumerations) {
    const FeatureId feature(733);
    const CapabilityId capability(static_cast<tagFeatureEnum>(2), CAPTYPE_ANY);
    const ListOfValuesItemId item(0);
    const ValueId value(5001);
    const std::vector<const AttributeId*> ordered{&feature, &capability, &item, &value};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i]->LessThan(*ordered[j]), i < j) << i << " vs " << j;
            EXPECT_EQ(ordered[i]->IsEqual(*ordered[j]), i == j) << i << " vs " << j;
        }
    }
}

// Each row gives a pair and the result expected from plain IsEqual and from IsEqualWithWildcards.
// Feature 1 matches 43 in either order, but never a value. Value 5001 matches 5420, while 5420 and
// 5421 do not match. Capabilities match only when each part matches or is a wildcard, so
// FEATURE_ANY with CAPTYPE_SUPPORTED_VALUES does not match a CAPTYPE_INT_RANGE capability. Equal
// list items are equal under both comparisons.
TEST(FeatureIdTest, WildcardsMatchOnlyUnderWildcardComparison) {
    struct Case {
        std::shared_ptr<AttributeId> a;
        std::shared_ptr<AttributeId> b;
        bool equal;
        bool equalWithWildcards;
    };
    const Case cases[] = {
        {std::make_shared<FeatureId>(1), std::make_shared<FeatureId>(43), false, true},
        {std::make_shared<FeatureId>(43), std::make_shared<FeatureId>(1), false, true},
        {std::make_shared<FeatureId>(43), std::make_shared<FeatureId>(46), false, false},
        {std::make_shared<FeatureId>(1), std::make_shared<ValueId>(5001), false, false},
        {std::make_shared<ValueId>(5001), std::make_shared<ValueId>(5420), false, true},
        {std::make_shared<ValueId>(5420), std::make_shared<ValueId>(5421), false, false},
        {std::make_shared<CapabilityId>(FEATURE_ANY, CAPTYPE_ANY),
         std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE), false, true},
        {std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(43), CAPTYPE_ANY),
         std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE), false, true},
        {std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(43), CAPTYPE_ANY),
         std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(46), CAPTYPE_INT_RANGE), false, false},
        {std::make_shared<CapabilityId>(FEATURE_ANY, CAPTYPE_SUPPORTED_VALUES),
         std::make_shared<CapabilityId>(static_cast<tagFeatureEnum>(46), CAPTYPE_INT_RANGE), false, false},
        {std::make_shared<ListOfValuesItemId>(2), std::make_shared<ListOfValuesItemId>(2), true, true},
    };
    // Both dump strings go into the failure message, so a failing row can be told apart from the
    // others.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a->IsEqual(*c.b), c.equal)
            << c.a->GetDumpDisplayString(false) << " / " << c.b->GetDumpDisplayString(false);
        EXPECT_EQ(c.a->IsEqualWithWildcards(*c.b), c.equalWithWildcards)
            << c.a->GetDumpDisplayString(false) << " / " << c.b->GetDumpDisplayString(false);
    }
    // IsWildcard needs both the feature and the type to be wildcards. ContainsWildcard is
    // satisfied by either one.
    EXPECT_TRUE(CapabilityId(FEATURE_ANY, CAPTYPE_ANY).IsWildcard());
    EXPECT_FALSE(CapabilityId(FEATURE_ANY, CAPTYPE_INT_RANGE).IsWildcard());
    EXPECT_TRUE(CapabilityId(FEATURE_ANY, CAPTYPE_INT_RANGE).ContainsWildcard());
}

// Every getter here reads the feature's dictionary entry, so these expectations follow the
// built-in entries for 43, 9, the root, 210 and 46. Feature 9's list of features with the same
// values includes 115.
TEST(FeatureIdTest, PropertiesComeFromTheDictionaryEntry) {
    const FeatureId copies(43);
    EXPECT_EQ(copies.GetSyntax(), AVTE_INTEGER);
    EXPECT_EQ(copies.GetMode(), DM_MODE_DOCUMENT);
    EXPECT_EQ(copies.GetCapabilitySourceEnum(), E_CAPSOURCE_DEVICE);
    EXPECT_EQ(copies.GetJtmlCapableEnum(), JCE_JTML_ALL);
    EXPECT_EQ(copies.GetDefaultNameEnum(), DNE_XXX_DEFAULT_NAME);
    EXPECT_EQ(copies.GetSemaSyntax(), ESEMA_INTEGER);
    EXPECT_FALSE(copies.IsParentFeature());
    const FeatureId colorMode(9);
    EXPECT_EQ(colorMode.GetCapabilitySourceEnum(), E_CAPSOURCE_OTHER);
    EXPECT_EQ(colorMode.GetRequiredEnum(), RE_ALWAYS_REQUIRED);
    EXPECT_EQ(colorMode.GetSaveInDevModeEnum(), SIDE_OMIT_FROM_DEVMODE);
    EXPECT_TRUE(colorMode.GetFeaturesWithSameValues().IsFeatureInList(FeatureId(115)));
    const FeatureId root(FEATURE_ROOT);
    EXPECT_TRUE(root.IsContextParentFeature());
    EXPECT_FALSE(root.IsSemaContextFeature());
    EXPECT_TRUE(FeatureId(210).IsImpliedParentFeature());
    EXPECT_TRUE(FeatureId(46).AreDynamicallyGeneratedValuesAllowed());
}

// Only a feature whose entry has a default name answers to a "-default" name. For 162 that name
// maps back to 162. Feature 78 has none: its defaults name is its plain name, and building from
// "job-name-default" throws.
TEST(FeatureIdTest, DefaultNamesExistOnlyForDefaultNameFeatures) {
    EXPECT_EQ(FeatureId(CKString("media-default")), FeatureId(162));
    EXPECT_EQ(FeatureId(162).GetUniqueNameForDefaults(), CKString("media-default"));
    EXPECT_EQ(FeatureId(78).GetUniqueNameForDefaults(), CKString("job-name"));
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(CKString("job-name-default")));
    EXPECT_THROW(FeatureId(CKString("job-name-default")), ExceptionUnknownKeyRequest);
}

// Feature 60 is a list. GetSyntax reports the list, while GetUniqueSyntax reports its element's
// range-of-integer syntax, and the element's leaf name is "value".
TEST(FeatureIdTest, ElementEntryDescribesTheListFeature) {
    const FeatureId pageRanges(CKString("page-ranges"));
    EXPECT_EQ(pageRanges.GetFeatureEnum(), 60);
    EXPECT_EQ(pageRanges.GetSyntax(), AVTE_LISTOFVALUES);
    EXPECT_EQ(pageRanges.GetUniqueSyntax(), AVTE_RANGEOFINTEGER);
    EXPECT_EQ(pageRanges.GetFeatureLeafName(), CKString("value"));
    EXPECT_EQ(pageRanges.GetAsSemaString(), CKString("page-ranges"));
    EXPECT_FALSE(pageRanges.IsListOfValuesOfListOfAttributes());
}

// The dump shows the quoted name, the syntax only when asked, then the enumeration in decimal and
// in hex. An unknown feature such as 730 shows no name. A capability dump embeds its feature's
// dump, followed by the type name and its number.
TEST(FeatureIdTest, DumpTexts) {
    EXPECT_EQ(FeatureId(43).GetDumpDisplayString(false), CKString("Feat='copies' 43 (0x2b)"));
    EXPECT_EQ(FeatureId(43).GetDumpDisplayString(true), CKString("Feat='copies' (AVTE_INTEGER) 43 (0x2b)"));
    EXPECT_EQ(FeatureId(730).GetDumpDisplayString(false), CKString("Feat=730 (0x2da)"));
    EXPECT_EQ(CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE).GetDumpDisplayString(false),
              CKString("Cap=Feat='copies' 43 (0x2b) & CAPTYPE_INT_RANGE (24002 / 0x5dc2)"));
    EXPECT_EQ(ListOfValuesItemId(3).GetDumpDisplayString(false), CKString("ListOfValuesItemId 3"));
    EXPECT_EQ(ValueId(5420).GetDumpDisplayString(false), CKString("'one-sided' (one-sided) 5420 (0x152c)"));
}

// Building from an unknown number does not look at the dictionary, so it succeeds and still
// reports its number. Only calls that need the entry, such as GetUniqueName, throw.
TEST(FeatureIdTest, UnknownFeatureFailsOnlyWhenItsEntryIsNeeded) {
    const FeatureId unknown(730);
    EXPECT_FALSE(FeatureId::DoesFeatureIdExist(static_cast<tagFeatureEnum>(730)));
    EXPECT_EQ(unknown.GetFeatureEnum(), 730);
    EXPECT_THROW(unknown.GetUniqueName(), ExceptionUnknownKeyRequest);
}

// Feature 164 has a context feature, 495, whose name is its own name plus "-context". Feature 43
// has none, so the lookup gives nullptr instead of throwing.
TEST(FeatureIdTest, ContextFeatureNames) {
    EXPECT_EQ(FeatureId(164).GetUniqueNameForSemaContextFeatureCorrespondingToThisFeature(),
              CKString("media-size-context"));
    ASSERT_NE(FeatureId(164).TryToGetCorrespondingContextFeature(), nullptr);
    EXPECT_EQ(*FeatureId(164).TryToGetCorrespondingContextFeature(), FeatureId(495));
    EXPECT_EQ(FeatureId(43).TryToGetCorrespondingContextFeature(), nullptr);
    EXPECT_EQ(FeatureId(60).GetParentFeature(), FeatureId(FEATURE_ROOT));
}

// "copies-supported" resolves to the integer-range capability of feature 43. A capability built
// from a feature name and a type word takes the vocabulary name, here "job-name-length".
TEST(CapabilityIdTest, NamesTypesAndOrdering) {
    const CapabilityId byName(CKString("copies-supported"));
    EXPECT_EQ(byName, CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE));
    EXPECT_EQ(CapabilityId(CKString("job-name"), CKString("range")).GetUniqueName(), CKString("job-name-length"));
    EXPECT_EQ(byName.GetSyntax(), AVTE_RANGEOFINTEGER);
    EXPECT_EQ(byName.GetSpecScopeEnum(), SSE_PUBLIC_SCOPE);
    // The types are compared as sets, so the order GetCapabilityTypes returns them in is not
    // checked.
    const auto types = CapabilityId::GetCapabilityTypes(static_cast<tagFeatureEnum>(78));
    EXPECT_EQ(std::set<CapabilityTypeEnum>(types.begin(), types.end()),
              (std::set<CapabilityTypeEnum>{CAPTYPE_IS_SUPPORTED, CAPTYPE_INT_RANGE}));
    // Feature first, then type.
    EXPECT_TRUE(CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_SUPPORTED_VALUES) <
                CapabilityId(static_cast<tagFeatureEnum>(46), CAPTYPE_ANY));
    // For the same feature, CAPTYPE_ANY sorts before CAPTYPE_INT_RANGE.
    EXPECT_TRUE(CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_ANY) <
                CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE));
    // Feature 46 has no integer-range entry in the vocabulary.
    EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(static_cast<tagFeatureEnum>(46), CAPTYPE_INT_RANGE));
}

// "collated" is one dictionary entry, 5410, reachable by name through both feature 45 and feature
// 6. Through feature 46, which the value is not associated with, the same name throws.
TEST(ValueIdTest, SharedValueIsOneEntryFoundThroughEitherFeature) {
    const ValueId throughCollate(FeatureId(45), CKString("collated"));
    const ValueId throughMsCollation(FeatureId(6), CKString("collated"));
    EXPECT_EQ(throughCollate, throughMsCollation);
    EXPECT_EQ(throughCollate.GetValueEnum(), 5410);
    EXPECT_TRUE(throughCollate.IsAssociatedWithThisFeature(FeatureId(6)));
    EXPECT_FALSE(throughCollate.IsAssociatedWithThisFeature(FeatureId(46)));
    EXPECT_THROW(ValueId(FeatureId(46), CKString("collated")), ExceptionUnknownKeyRequest);
    // The list display quotes each value name and joins them with ", ".
    EXPECT_EQ(ValueId::GetSemaDisplayStringForValueList({ValueId(5420), ValueId(5421)}),
              CKString("'one-sided', 'two-sided-long-edge'"));
}

// ChangeAssociatedDisplayString is callable on a const value because it edits the shared
// dictionary entry. A fresh identifier for 5422 sees the new text, and the change lasts for the
// rest of the process. The value name stays unchanged.
TEST(ValueIdTest, DisplayStringChangesInPlace) {
    const ValueId value(5422);
    value.ChangeAssociatedDisplayString(CKString("Flip on short edge"));
    EXPECT_EQ(ValueId(5422).GetDisplayString(), CKString("Flip on short edge"));
    EXPECT_EQ(ValueId(5422).GetValueName(), CKString("two-sided-short-edge"));
}

// Equality compares the lists position by position, so the same features in another order are
// unequal. AddFeature accepts either an identifier or a bare enumeration. Index 2 on a two-element
// list throws.
TEST(FeatureIdListTest, OrderCountsForEquality) {
    const FeatureIdList a{43, 46};
    FeatureIdList b;
    b.AddFeature(FeatureId(46));
    b.AddFeature(static_cast<tagFeatureEnum>(43));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == (FeatureIdList{43, 46}));
    EXPECT_TRUE(a.IsFeatureInList(FeatureId(46)));
    EXPECT_THROW(a.GetFeature(2), ExceptionIndexOutOfBounds);
}
