/*
 * Checks the built-in capability dictionary against the feature dictionary. It covers how many
 * entries each builder adds, which names exist, how element entries are indexed, the syntaxes,
 * scopes and types the entries carry, and what the capability analysis reports for every feature.
 * A probe subclass runs one builder at a time, while the other tests build a full dictionary and
 * walk all its entries. Most expectations are exact counts that agree with each other: the builder
 * shares, the syntax counts and the scope counts each add up to 684, and the 329 named entries
 * plus the 355 element entries make 684 as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "VocabularyLists.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Runs the builders one at a time on an otherwise empty dictionary.
class CapabilityBuilderProbe : public CapabilityDictionary {
public:
    CapabilityBuilderProbe() : CapabilityDictionary(WithoutVocabulary{}) {}
};

// An entry stores only its feature enum, so its keyword is taken from the feature dictionary's
// unique name for that feature.
const CKString& KeywordOf(const CapabilityDictionaryEntry& entry) {
    return GetFeatureDictionaryInstance().GetFeatureEntryRef(entry.GetFeatureEnum()).GetUniqueName();
}

}  // namespace

TEST(CapabilityVocabularyTest, EachBuilderAddsItsShare) {
    struct Case {
        const char* name;
        // A pointer to the builder member function, invoked on each new probe.
        void (CapabilityDictionary::*build)();
        std::size_t count;
    };
    const Case cases[] = {
        {"AddFirstEntries", &CapabilityDictionary::AddFirstEntries, 183},
        {"AdditionalEntries1", &CapabilityDictionary::AdditionalEntries1, 139},
        {"AdditionalEntries2", &CapabilityDictionary::AdditionalEntries2, 106},
        {"AdditionalEntries3", &CapabilityDictionary::AdditionalEntries3, 174},
        {"AdditionalEntries4", &CapabilityDictionary::AdditionalEntries4, 82},
    };
    for (const Case& c : cases) {
        // A new probe for every case, so the shares of different builders do not accumulate.
        CapabilityBuilderProbe probe;
        (probe.*c.build)();
        EXPECT_EQ(probe.GetAllEntries().size(), c.count) << c.name;
    }
    // The default-constructed dictionary is expected to hold exactly the sum of the shares: 183 +
    // 139 + 106 + 174 + 82 = 684.
    EXPECT_EQ(CapabilityDictionary().GetAllEntries().size(), 684u);
}

TEST(CapabilityVocabularyTest, NamedCapabilitiesAreExactlyTheListedOnes) {
    CapabilityDictionary dictionary;
    std::set<std::string> expected;
    // The expected names are built from the keyword lists with one suffix appended per list.
    for (const char* keyword : vocabularylists::kSupportedNames) expected.insert(std::string(keyword) + "-supported");
    for (const char* keyword : vocabularylists::kLengthNames) expected.insert(std::string(keyword) + "-length");
    for (const char* keyword : vocabularylists::kRangeNames) expected.insert(std::string(keyword) + "-range");
    // The three suffix counts checked below, 193 + 133 + 3, also add up to 329.
    ASSERT_EQ(expected.size(), 329u);
    std::set<std::string> named;
    std::map<std::string, int> suffixes;
    int elements = 0;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        const std::string name = entry->GetName().c_str();
        // Element entries are all named "value" and are kept out of the name set. 355 of them plus
        // the 329 named entries make the full 684.
        if (entry->IsElementEntry()) {
            ++elements;
            EXPECT_EQ(name, "value");
            continue;
        }
        named.insert(name);
        const std::string keyword = KeywordOf(*entry).c_str();
        // Counts which suffix turns the feature keyword into the entry name. A name that matches
        // no suffix is still caught by the comparison with the expected set.
        for (const char* suffix : {"-supported", "-length", "-range"}) {
            if (name == keyword + suffix) ++suffixes[suffix];
        }
        // Each name is found through the name index and leads back to its entry.
        EXPECT_EQ(&dictionary.GetCapabilityEntryRef(entry->GetName()), entry) << name;
    }
    EXPECT_EQ(named, expected);
    EXPECT_EQ(elements, 355);
    EXPECT_EQ(suffixes["-supported"], 193);
    EXPECT_EQ(suffixes["-length"], 133);
    EXPECT_EQ(suffixes["-range"], 3);
}

TEST(CapabilityVocabularyTest, ElementEntriesAreFoundUnderTheirFeatureKeyword) {
    CapabilityDictionary dictionary;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        if (!entry->IsElementEntry()) continue;
        const CKString& keyword = KeywordOf(*entry);
        SCOPED_TRACE(keyword.c_str());
        // The capability is stated as a list: one path step naming the feature.
        ASSERT_EQ(entry->GetPath().size(), 1u);
        EXPECT_EQ(entry->GetPath().front().feature, entry->GetFeatureEnum());
        EXPECT_EQ(entry->GetPath().front().name, keyword);
        EXPECT_EQ(entry->GetPath().front().syntax, AVTE_LISTOFVALUES);
        EXPECT_EQ(entry->GetUniqueName(), keyword);
        // Element entries are found under the bare feature keyword, without any suffix.
        EXPECT_EQ(&dictionary.GetCapabilityEntryRef(keyword), entry);
        // A CapabilityId built from the entry's enum and type reports list-of-values syntax, while
        // its unique syntax is the entry's item syntax.
        const CapabilityId id(entry->GetFeatureEnum(), entry->GetCapabilityType());
        EXPECT_EQ(id.GetSyntax(), AVTE_LISTOFVALUES);
        EXPECT_EQ(id.GetUniqueSyntax(), entry->GetSyntax());
        EXPECT_EQ(id.GetUniqueName(), keyword);
    }
    // A bare keyword resolves to the supported-values capability of that feature. 46 is kSides in
    // the feature-reference fixtures.
    EXPECT_EQ(CapabilityId(CKString("sides")), CapabilityId(static_cast<tagFeatureEnum>(46), CAPTYPE_SUPPORTED_VALUES));
}

TEST(CapabilityVocabularyTest, EveryCapabilityBelongsToAFeature) {
    CapabilityDictionary dictionary;
    FeatureDictionary& features = GetFeatureDictionaryInstance();
    std::set<std::pair<int, int>> keys;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        EXPECT_TRUE(features.Exists(entry->GetFeatureEnum())) << entry->GetFeatureEnum();
        // Insert fails on a repeated pair, so this checks that no feature has two entries of the
        // same capability type.
        EXPECT_TRUE(keys.insert({entry->GetFeatureEnum(), entry->GetCapabilityType()}).second);
    }
}

TEST(CapabilityVocabularyTest, ValueSyntaxesAndScopes) {
    CapabilityDictionary dictionary;
    std::map<int, int> syntaxes;
    std::map<int, int> scopes;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        ++syntaxes[entry->GetSyntax()];
        ++scopes[entry->GetSpecScope()];
        // Scope depends on the keyword prefix alone: "vndr-" means vendor scope, and anything else
        // means public scope.
        const bool vendor = KeywordOf(*entry).Left(5) == CKString("vndr-");
        EXPECT_EQ(entry->GetSpecScope(), vendor ? SSE_VENDOR_SCOPE : SSE_PUBLIC_SCOPE) << entry->GetName().c_str();
    }
    // 351 + 261 + 59 + 12 + 1 = 684, so these five syntaxes account for every entry.
    EXPECT_EQ(syntaxes, (std::map<int, int>{{AVTE_OPTION, 351},
                                            {AVTE_RANGEOFINTEGER, 261},
                                            {AVTE_BOOLEAN, 59},
                                            {AVTE_RANGEOFDIMENSION, 12},
                                            {AVTE_RESOLUTION, 1}}));
    // 385 + 299 = 684, so every entry is either public or vendor scope.
    EXPECT_EQ(scopes, (std::map<int, int>{{SSE_PUBLIC_SCOPE, 385}, {SSE_VENDOR_SCOPE, 299}}));
}

TEST(CapabilityVocabularyTest, TypesAgreeWithValueSyntaxes) {
    CapabilityDictionary dictionary;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        // Each capability type fixes both the value syntax and the semantic syntax, except
        // supported values. Those allow option or resolution, with semantic syntaxes that vary, as
        // ExamplesOfEachKind shows.
        switch (entry->GetCapabilityType()) {
            case CAPTYPE_INT_RANGE:
                EXPECT_EQ(entry->GetSyntax(), AVTE_RANGEOFINTEGER);
                EXPECT_EQ(entry->GetSemaSyntax(), ESEMA_RANGE);
                break;
            case CAPTYPE_LIST_OF_RANGES:
                EXPECT_EQ(entry->GetSyntax(), AVTE_RANGEOFINTEGER);
                EXPECT_EQ(entry->GetSemaSyntax(), ESEMA_1SETOF_RANGE);
                break;
            case CAPTYPE_DIMENSION_RANGE:
                EXPECT_EQ(entry->GetSyntax(), AVTE_RANGEOFDIMENSION);
                EXPECT_EQ(entry->GetSemaSyntax(), ESEMA_RANGEOFDIMENSION);
                break;
            case CAPTYPE_IS_SUPPORTED:
                EXPECT_EQ(entry->GetSyntax(), AVTE_BOOLEAN);
                EXPECT_EQ(entry->GetSemaSyntax(), ESEMA_BOOLEAN);
                break;
            case CAPTYPE_SUPPORTED_FEATURES:
                EXPECT_EQ(entry->GetSyntax(), AVTE_OPTION);
                EXPECT_EQ(entry->GetSemaSyntax(), ESEMA_1SETOF_KEYWORD);
                break;
            case CAPTYPE_SUPPORTED_VALUES:
                EXPECT_TRUE(entry->GetSyntax() == AVTE_OPTION || entry->GetSyntax() == AVTE_RESOLUTION);
                break;
            // Any other type fails the test, so a new capability type needs its own case here.
            default:
                ADD_FAILURE() << "unexpected capability type " << entry->GetCapabilityType();
        }
    }
}

// The built-in tables agree with what the analysis expects of each feature. Two kinds of feature
// lack one expected capability, by design: semantic context features (they only carry the
// capabilities of their collection's members, so no "features" list of their own), and string
// features whose only capability is their length range, listed under "-supported".
TEST(CapabilityVocabularyTest, AnalysisFindsNoSyntaxMismatch) {
    CapabilityDictionary dictionary;
    int contexts = 0;
    int lengthOnlyStrings = 0;
    for (const FeatureDictionaryEntry* feature : GetFeatureDictionaryInstance().GetAllEntries()) {
        const FeatureId id(feature->GetFeatureEnum());
        SCOPED_TRACE(feature->GetUniqueName().c_str());
        const CapabilityAnalysisReport report =
            dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(id, false);
        // The streamed message, and so front(), is evaluated only when the expectation fails,
        // which is exactly when the list is not empty.
        EXPECT_TRUE(report.syntaxMismatches.empty()) << report.syntaxMismatches.front().c_str();
        EXPECT_TRUE(report.suggestedNewContextFeatures.empty());
        const std::string keyword = feature->GetUniqueName().c_str();
        if (id.IsSemaContextFeature()) {
            ++contexts;
            // A context feature is missing exactly one entry, its supported-features list, and it
            // has no capability entries at all.
            ASSERT_EQ(report.missingEntries.size(), 1u);
            EXPECT_NE(report.missingEntries[0].Find("CAPTYPE_SUPPORTED_FEATURES"), CKString::npos);
            EXPECT_FALSE(dictionary.AnyExist(id.GetFeatureEnum()));
        } else if (feature->GetSyntax() == AVTE_STRING &&
                   !dictionary.Exists(id.GetFeatureEnum(), CAPTYPE_IS_SUPPORTED)) {
            ++lengthOnlyStrings;
            ASSERT_EQ(report.missingEntries.size(), 1u);
            EXPECT_NE(report.missingEntries[0].Find("CAPTYPE_IS_SUPPORTED"), CKString::npos);
            // The integer range carries the "-supported" name, the name an is-supported entry
            // would otherwise take.
            EXPECT_EQ(dictionary.GetCapabilityEntryRef(id.GetFeatureEnum(), CAPTYPE_INT_RANGE).GetName(),
                      CKString(keyword + "-supported"));
        } else {
            // As above, front() is reached only when the list is not empty.
            EXPECT_TRUE(report.missingEntries.empty()) << report.missingEntries.front().c_str();
        }
        // Only booleans need no capability at all.
        EXPECT_EQ(report.others.empty(), feature->GetSyntax() != AVTE_BOOLEAN);
    }
    // Exact counts for the built-in vocabulary: 62 context features and 33 strings that have only
    // a length range.
    EXPECT_EQ(contexts, 62);
    EXPECT_EQ(lengthOnlyStrings, 33);
}

TEST(CapabilityVocabularyTest, ListOfRangesOnlyForTheThreeCountFeatures) {
    CapabilityDictionary dictionary;
    std::set<int> features;
    for (const CapabilityDictionaryEntry* entry : dictionary.GetAllEntries()) {
        // Collected in a set, so a feature with several such entries counts once.
        if (entry->GetCapabilityType() == CAPTYPE_LIST_OF_RANGES) features.insert(entry->GetFeatureEnum());
    }
    EXPECT_EQ(features, (std::set<int>{176, 179, 540}));
}

TEST(CapabilityVocabularyTest, ExamplesOfEachKind) {
    CapabilityDictionary dictionary;
    struct Example {
        const char* name;
        int feature;
        CapabilityTypeEnum type;
        AttributeValueEnum syntax;
        SemaSyntaxEnum sema;
    };
    const Example examples[] = {
        {"copies-supported", 43, CAPTYPE_INT_RANGE, AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {"job-name-supported", 78, CAPTYPE_IS_SUPPORTED, AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {"job-name-length", 78, CAPTYPE_INT_RANGE, AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {"page-ranges-range", 60, CAPTYPE_INT_RANGE, AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {"page-ranges-supported", 60, CAPTYPE_IS_SUPPORTED, AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {"media-length", 162, CAPTYPE_INT_RANGE, AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {"media", 162, CAPTYPE_SUPPORTED_VALUES, AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {"sides", 46, CAPTYPE_SUPPORTED_VALUES, AVTE_OPTION, ESEMA_KEYWORD},
        {"printer-resolution", 94, CAPTYPE_SUPPORTED_VALUES, AVTE_RESOLUTION, ESEMA_1SETOF_RESOLUTION},
        {"media-col", 210, CAPTYPE_SUPPORTED_FEATURES, AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {"vndr-dev-custom-size-margin-left-supported", 422, CAPTYPE_DIMENSION_RANGE, AVTE_RANGEOFDIMENSION,
         ESEMA_RANGEOFDIMENSION},
        {"finishings", 144, CAPTYPE_SUPPORTED_VALUES, AVTE_OPTION, ESEMA_ENUM},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        // Each example is looked up by its full name and must match on feature, type, syntax and
        // semantic syntax. Names without a suffix, such as sides or media-col, are found under
        // their bare keyword.
        const CapabilityDictionaryEntry& entry = dictionary.GetCapabilityEntryRef(CKString(example.name));
        EXPECT_EQ(entry.GetFeatureEnum(), example.feature);
        EXPECT_EQ(entry.GetCapabilityType(), example.type);
        EXPECT_EQ(entry.GetSyntax(), example.syntax);
        EXPECT_EQ(entry.GetSemaSyntax(), example.sema);
    }
}

TEST(CapabilityVocabularyTest, CreationNeverReusesATakenName) {
    // vndr-passcode's length range is called "vndr-passcode-supported", the name the analysis
    // would give the missing "is supported" entry: it is reported, not created.
    CapabilityDictionary dictionary;
    const FeatureId passcode(CKString("vndr-passcode"));
    const CapabilityAnalysisReport report =
        dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(passcode, true);
    // The name clash shows up as exactly one message in others, and that message quotes the taken
    // name followed by a comma.
    ASSERT_EQ(report.others.size(), 1u);
    EXPECT_NE(report.others[0].Find("\"vndr-passcode-supported\","), CKString::npos);
    // Nothing is created: the feature keeps its single entry, the integer range that already holds
    // the name.
    EXPECT_FALSE(dictionary.Exists(passcode.GetFeatureEnum(), CAPTYPE_IS_SUPPORTED));
    EXPECT_EQ(dictionary.NumberOfEntries(passcode.GetFeatureEnum()), 1u);
    EXPECT_EQ(dictionary.GetCapabilityEntryRef(CKString("vndr-passcode-supported")).GetCapabilityType(),
              CAPTYPE_INT_RANGE);
}
