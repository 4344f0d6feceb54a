/*
 * Tests the feature, value and capability dictionaries: the lazily built name indexes, lookups by
 * number and by name, refused duplicates, and the zero-padded string keys the indexes use. It also
 * covers sharing one value entry between features and the analysis that reports or creates a
 * feature's missing capabilities. Most tests construct a dictionary of their own. The capability
 * analysis test and the refused-duplicate-on-a-fresh-thread test use the instance from
 * GetCapabilityDictionaryInstance instead.
 */
#include <gtest/gtest.h>

#include <thread>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/DictionaryKeys.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

TEST(FeatureDictionaryTest, NameIndexAddedLateFindsEveryEntryAndDefaultNames) {
    FeatureDictionary dictionary;  // a fresh one: its name index does not exist yet
    // Only one index exists at construction. The by-name Exists calls in the loop cause the name
    // index to be built, so the count is two afterwards.
    EXPECT_EQ(dictionary.GetNumberOfIndexes(), 1u);
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        EXPECT_TRUE(dictionary.Exists(entry->GetUniqueName())) << entry->GetUniqueName();
    }
    EXPECT_EQ(dictionary.GetNumberOfIndexes(), 2u);
    // A default name resolves only where an entry for it exists: media-default does, while
    // job-name-default is not made up from job-name.
    EXPECT_EQ(dictionary.GetFeatureEntryRef(CKString("media-default")).GetFeatureEnum(), 162);
    EXPECT_FALSE(dictionary.Exists(CKString("job-name-default")));
    // A by-number lookup of a number with no entry throws rather than handing back a null
    // reference.
    EXPECT_THROW(dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(730)), ExceptionUnknownKeyRequest);
}

TEST(FeatureDictionaryTest, AddingAnExistingFeatureLeavesTheDictionaryUnchanged) {
    FeatureDictionary dictionary;
    const FeatureDictionaryEntry& copies = dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(43));
    auto duplicate = std::make_unique<FeatureDictionaryEntry>(static_cast<tagFeatureEnum>(43), CKString("copies-2"),
                                                              copies.GetProperties(), FeatureIdList());
    // Reusing number 43 under a new name is refused.
    EXPECT_THROW(dictionary.AddNewEntry(std::move(duplicate)), ExceptionDuplicateDictionaryIndexEntry);
    // The original entry keeps its address and the new name was never indexed, so the refused add
    // left nothing behind.
    EXPECT_EQ(&dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(43)), &copies);
    EXPECT_FALSE(dictionary.Exists(CKString("copies-2")));
}

TEST(ValueDictionaryTest, NameKeysCarryTheFeatureAsFiveDigits) {
    // The key is the feature number padded to five digits, followed by the name: 46 becomes
    // "00046", giving "00046one-sided".
    EXPECT_EQ(ValueNameIndex::MakeKey(static_cast<tagFeatureEnum>(46), CKString("one-sided")),
              CKString("00046one-sided"));
    ValueDictionary dictionary;
    EXPECT_EQ(dictionary.GetValueEntryRef(static_cast<tagFeatureEnum>(46), CKString("one-sided")).GetValueEnum(), 5420);
    // Keys include the feature, so a value name known under 46 is not found under 43.
    EXPECT_FALSE(dictionary.Exists(static_cast<tagFeatureEnum>(43), CKString("one-sided")));
}

TEST(ValueDictionaryTest, FeatureWithoutValuesHasNone) {
    ValueDictionary dictionary;
    // An integer feature has no value entries. All three queries report that without throwing.
    EXPECT_FALSE(dictionary.AnyExist(static_cast<tagFeatureEnum>(43)));
    EXPECT_EQ(dictionary.NumberOfEntries(static_cast<tagFeatureEnum>(43)), 0u);
    EXPECT_TRUE(dictionary.GetValueEntryRefs(static_cast<tagFeatureEnum>(43)).empty());
    // A feature's values come back in dictionary order, which the [0] and [2] checks rely on.
    const auto sides = dictionary.GetValueEntryRefs(static_cast<tagFeatureEnum>(46));
    ASSERT_EQ(sides.size(), 3u);
    EXPECT_EQ(sides[0]->GetName(), CKString("one-sided"));
    EXPECT_EQ(sides[2]->GetName(), CKString("two-sided-short-edge"));
}

TEST(ValueDictionaryTest, WildcardValueIsTheFirstEntry) {
    ValueDictionary dictionary;
    // The wildcard entry has an empty name, belongs to FEATURE_ANY and has option syntax.
    const ValueDictionaryEntry& any = dictionary.GetValueEntryRef(VALUE_ANY);
    EXPECT_TRUE(any.GetName().IsEmpty());
    EXPECT_TRUE(any.GetAssociatedFeatures().IsFeatureInList(FeatureId(FEATURE_ANY)));
    EXPECT_EQ(any.GetSyntax(), AVTE_OPTION);
}

TEST(ValueDictionaryTest, NewAssociatedFeatureKeepsTheEntryAddress) {
    ValueDictionary dictionary;
    const ValueDictionaryEntry& oneSided = dictionary.GetValueEntryRef(static_cast<tagValueEnum>(5420));
    // The copy is extended with the new feature and then handed back, so the dictionary's own
    // entry is rewritten rather than mutated through a const reference.
    ValueDictionaryEntry extended = oneSided;
    extended.AddAssociatedFeature(FeatureId(1500));
    const ValueDictionaryEntry& stored =
        dictionary.ReplaceEntryAndIndexForNewAssociatedFeature(oneSided, extended, FeatureId(1500));
    // The replacement is written into the existing slot, so references taken before the call stay
    // valid.
    EXPECT_EQ(&stored, &oneSided);
    // After the replacement both the new (1500, name) key and the old (46, name) key reach the
    // same entry.
    EXPECT_EQ(&dictionary.GetValueEntryRef(static_cast<tagFeatureEnum>(1500), CKString("one-sided")), &oneSided);
    EXPECT_EQ(&dictionary.GetValueEntryRef(static_cast<tagFeatureEnum>(46), CKString("one-sided")), &oneSided);
    EXPECT_EQ(dictionary.NumberOfEntries(static_cast<tagFeatureEnum>(1500)), 1u);
}

TEST(CapabilityDictionaryTest, PrimaryKeyIsFeatureAndTypeAsFiveDigitsEach) {
    // The key is the feature as five digits, 00043, followed by the capability type as five
    // digits, here 24002.
    EXPECT_EQ(CapabilityEnumAndTypeIndex::MakeKey(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE),
              CKString("0004324002"));
    CapabilityDictionary dictionary;
    EXPECT_EQ(dictionary.GetCapabilityEntryRef(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE).GetName(),
              CKString("copies-supported"));
    // Feature 78 has two capability entries: the -supported and -length pair mentioned below.
    EXPECT_EQ(dictionary.NumberOfEntries(static_cast<tagFeatureEnum>(78)), 2u);
    EXPECT_FALSE(dictionary.AnyExist(static_cast<tagFeatureEnum>(38)));  // a boolean: no capability
}

TEST(CapabilityDictionaryTest, AnalysisReportsMissingEntriesAndCreatesThemOnRequest) {
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    // A run-time keyword option like "sides" has no capability until one is created.
    const FeatureId created = FeatureId::CreateNewFeature(CKString("vndr-test-analysis"),
                                                          FeatureId(46).GetEntry().GetProperties(), FeatureIdList());
    const CapabilityAnalysisReport report =
        dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(created, false);
    ASSERT_EQ(report.missingEntries.size(), 1u);
    EXPECT_EQ(report.missingEntries[0].Left(20), CKString("ADD_BASIC_CAP_ENTRY("));
    EXPECT_NE(report.missingEntries[0].Find("\"vndr-test-analysis-supported\","), CKString::npos);
    EXPECT_FALSE(dictionary.Exists(created.GetFeatureEnum(), CAPTYPE_SUPPORTED_VALUES));

    // With creation on, the capability is added and the report comes back empty. Its type, syntax,
    // semantic syntax and vendor scope are checked next.
    EXPECT_TRUE(dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(created, true).IsEmpty());
    const CapabilityDictionaryEntry& entry = dictionary.GetCapabilityEntryRef(CKString("vndr-test-analysis-supported"));
    EXPECT_EQ(entry.GetCapabilityType(), CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(entry.GetSyntax(), AVTE_OPTION);
    EXPECT_EQ(entry.GetSemaSyntax(), ESEMA_KEYWORD);
    EXPECT_EQ(entry.GetSpecScope(), SSE_VENDOR_SCOPE);
    // Once created, the capability is the only type listed for the new feature.
    EXPECT_EQ(CapabilityId::GetCapabilityTypes(created.GetFeatureEnum()),
              std::vector<CapabilityTypeEnum>{CAPTYPE_SUPPORTED_VALUES});
    // A string feature needs "-supported" and "-length"; both exist for job-name.
    EXPECT_TRUE(dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(FeatureId(78), false).IsEmpty());
}

TEST(CapabilityDictionaryTest, AnalysisReportsSyntaxMismatches) {
    CapabilityDictionary dictionary;
    // media-col's table row says SUPPORTED_FEATURES/option/417, which is what a collection needs.
    EXPECT_TRUE(dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(FeatureId(210), false).IsEmpty());
    // sides' supported values are stated with the feature's semantic syntax (403): consistent too.
    EXPECT_TRUE(dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(FeatureId(46), false).IsEmpty());
    // copies is an integer with a range capability of semantic syntax 408.
    EXPECT_TRUE(dictionary.AnalyzeFeatureAndValidateSuggestOrCreateCapability(FeatureId(43), false).IsEmpty());
}

// AppendFiveDigits must match printf's "%.5lld": at least five digits, zero-padded, with longer
// numbers kept whole and a minus sign ahead of the padding, so -42 gives "-00042" and 123456 gives
// "123456".
TEST(DictionaryKeysTest, FiveDigitKeysMatchPrintf) {
    for (const long long number :
         {0LL, 7LL, 46LL, 733LL, 24002LL, 99999LL, 100000LL, 123456LL, -1LL, -42LL, -123456LL}) {
        std::string key;
        dictionarykeys::AppendFiveDigits(key, number);
        EXPECT_EQ(CKString(key), KavonUtilities::SafeFormatString("%.5lld", number)) << number;
    }
}

TEST(ValueDictionaryTest, SharingAValueKeepsTheOrderOfTheFeaturesItBelongedTo) {
    ValueDictionary dictionary;
    const ValueDictionaryEntry& oneSided = dictionary.GetValueEntryRef(static_cast<tagFeatureEnum>(46), "one-sided");
    ValueDictionaryEntry extended = oneSided;
    extended.AddAssociatedFeature(FeatureId(1501));
    // The replaced entry stays in its place: listing 46's values afterwards still gives dictionary
    // order and does not move one-sided to the end.
    dictionary.ReplaceEntryAndIndexForNewAssociatedFeature(oneSided, extended, FeatureId(1501));
    std::vector<CKString> names;
    for (const ValueDictionaryEntry* entry : dictionary.GetValueEntryRefs(static_cast<tagFeatureEnum>(46))) {
        names.push_back(entry->GetName());
    }
    EXPECT_EQ(names, (std::vector<CKString>{"one-sided", "two-sided-long-edge", "two-sided-short-edge"}));
}

TEST(DictionaryDuplicateTest, ADuplicateNameIsRefusedWhetherOrNotTheNameIndexIsBuilt) {
    // Each dictionary is tried twice, once before the name index exists and once after it has been
    // built, since a duplicate name must be caught on both paths.
    for (const bool indexBuilt : {false, true}) {
        SCOPED_TRACE(indexBuilt ? "name index built" : "name index not built yet");
        {
            FeatureDictionary features;
            // The call is made only for its side effect of building the index; its result is
            // discarded.
            if (indexBuilt) features.GetFeatureNameIndex();
            const FeatureDictionaryEntry& copies = features.GetFeatureEntryRef(static_cast<tagFeatureEnum>(43));
            EXPECT_THROW(
                features.AddNewEntry(std::make_unique<FeatureDictionaryEntry>(
                    static_cast<tagFeatureEnum>(1600), CKString("copies"), copies.GetProperties(), FeatureIdList())),
                ExceptionDuplicateDictionaryIndexEntry);
            // The refused number 1600 is not left reachable by number, and the name still leads to
            // the original entry.
            EXPECT_FALSE(features.Exists(static_cast<tagFeatureEnum>(1600)));
            EXPECT_EQ(features.GetFeatureEntryRef(CKString("copies")).GetFeatureEnum(), 43);
        }
        {
            ValueDictionary values;
            if (indexBuilt) values.GetValueNameIndex();
            EXPECT_THROW(values.AddNewEntry(std::make_unique<ValueDictionaryEntry>(
                             static_cast<tagValueEnum>(20000), FeatureIdList{46}, AVTE_OPTION, CKString("one-sided"))),
                         ExceptionDuplicateDictionaryIndexEntry);
            EXPECT_FALSE(values.Exists(static_cast<tagValueEnum>(20000)));
            EXPECT_EQ(values.GetValueEntryRef(static_cast<tagFeatureEnum>(46), "one-sided").GetValueEnum(), 5420);
            // The count for 46 stays three, so no half-added entry is counted.
            EXPECT_EQ(values.NumberOfEntries(static_cast<tagFeatureEnum>(46)), 3u);
        }
        {
            CapabilityDictionary capabilities;
            if (indexBuilt) capabilities.GetCapabilityNameIndex();
            // copies-supported already belongs to feature 43; the new entry differs only in its
            // feature number.
            EXPECT_THROW(capabilities.AddNewEntry(std::make_unique<CapabilityDictionaryEntry>(
                             static_cast<tagFeatureEnum>(1600), CAPTYPE_INT_RANGE, CKString("copies-supported"),
                             AVTE_RANGEOFINTEGER, ESEMA_RANGE, SSE_VENDOR_SCOPE)),
                         ExceptionDuplicateDictionaryIndexEntry);
            EXPECT_FALSE(capabilities.Exists(static_cast<tagFeatureEnum>(1600), CAPTYPE_INT_RANGE));
            EXPECT_EQ(capabilities.GetCapabilityEntryRef(CKString("copies-supported")).GetFeatureEnum(), 43);
        }
    }
}

TEST(DictionaryDuplicateTest, ExistenceQueriesNeverThrowAfterARefusedDuplicate) {
    // A new thread is used so that the refused add meets dictionaries whose name index has not
    // been built.
    std::thread fresh([] {  // a thread of its own: its dictionaries have built no name index yet
        EXPECT_THROW(GetCapabilityDictionaryInstance().AddNewEntry(std::make_unique<CapabilityDictionaryEntry>(
                         static_cast<tagFeatureEnum>(1601), CAPTYPE_INT_RANGE, CKString("copies-supported"),
                         AVTE_RANGEOFINTEGER, ESEMA_RANGE, SSE_VENDOR_SCOPE)),
                     ExceptionDuplicateDictionaryIndexEntry);
        // After the refused add, existence queries must answer true or false without throwing, for
        // a known name, an unknown one and a name in another dictionary.
        EXPECT_NO_THROW(EXPECT_TRUE(CapabilityId::DoesCapabilityIdExist(CKString("copies-supported"))));
        EXPECT_NO_THROW(EXPECT_FALSE(CapabilityId::DoesCapabilityIdExist(CKString("no-such-capability"))));
        EXPECT_NO_THROW(EXPECT_TRUE(FeatureId::DoesFeatureIdExist(CKString("copies"))));
    });
    fresh.join();
}

TEST(FeatureDictionaryTest, AnUnknownKeywordIsNamedInTheErrorText) {
    try {
        // Constructing a FeatureId from a name with no entry throws, so FAIL is reached only if no
        // exception comes.
        FeatureId unknown(CKString("no-such-keyword"));
        FAIL() << "no exception for " << unknown.GetFeatureEnum();
    } catch (const ExceptionUnknownKeyRequest& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("no-such-keyword"), std::string::npos) << text;
        // The message must carry both the keyword and the GetEntryRef function that failed.
        EXPECT_NE(text.find("::GetEntryRef"), std::string::npos) << text;
    }
}
