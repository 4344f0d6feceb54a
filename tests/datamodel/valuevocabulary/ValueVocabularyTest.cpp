/*
 * Checks that a freshly built ValueDictionary holds exactly the built-in vocabulary of the value
 * run tables. Each run gives consecutive value numbers from its first, one per name, all sharing
 * the run's syntax and feature list. The tests compare the dictionary's entry list, its lookups by
 * value number, its lookups by feature and name, and its name index keys against those tables and
 * against fixed counts. F and V only cast raw numbers from the tables to the id enums.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

tagFeatureEnum F(int feature) {
    return static_cast<tagFeatureEnum>(feature);
}
tagValueEnum V(int value) {
    return static_cast<tagValueEnum>(value);
}

// Each name in a run is one value, so a table's value count is the sum of its runs' name list
// sizes.
std::size_t CountValues(std::span<const vocabulary::ValueRun> runs) {
    std::size_t count = 0;
    for (const auto& run : runs) count += run.names.size();
    return count;
}

struct Builder {
    const char* name;
    std::span<const vocabulary::ValueRun> (*runs)();
    // The name is only used in failure messages; the eight expected counts add up to 1565
    // (414+597+15+46+117+94+40+242), the total the first test checks.
    std::size_t values;
};

// In the order the constructor calls them.
const Builder kBuilders[] = {
    {"AddFirstEntries", vocabulary::FirstValueRuns, 414},
    {"AddStockEntries", vocabulary::StockValueRuns, 597},
    {"AddInputTrayEntries", vocabulary::InputTrayValueRuns, 15},
    {"AddMSEntries", vocabulary::MSValueRuns, 46},
    {"AddColorEntries", vocabulary::ColorValueRuns, 117},
    {"AddFinishingEntries", vocabulary::FinishingValueRuns, 94},
    {"AddLANFaxEntries", vocabulary::LANFaxValueRuns, 40},
    {"AddMoreEntries", vocabulary::MoreValueRuns, 242},
};

// The features of a media or tray name, in the order of the value's feature list: media,
// media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
// vndr-msdevcap-input-tray.
const int kMediaNameFeatures[] = {162, 163, 177, 573, 191, 193, 599};

}  // namespace

// The set catches any value number used twice; 1565 values spread over the 4578 numbers from 5001
// to 9578 leave gaps.
TEST(ValueVocabularyTest, HoldsEveryBuiltInValueFrom5001To9578) {
    ValueDictionary dictionary;
    const auto entries = dictionary.GetAllEntries();
    ASSERT_EQ(entries.size(), 1565u);
    std::set<int> numbers;
    for (const ValueDictionaryEntry* entry : entries) numbers.insert(entry->GetValueEnum());
    EXPECT_EQ(numbers.size(), 1565u);
    EXPECT_EQ(*numbers.begin(), 5001);
    EXPECT_EQ(*numbers.rbegin(), 9578);
    // Gaps between runs are unused, and run-time values start right after the table.
    for (const int unused : {5002, 5009, 6410, 6498, 7152, 8726 + 1, 9579}) {
        // Each number tried lies in a gap between runs or just past the last table value, so none
        // may resolve.
        EXPECT_FALSE(dictionary.Exists(V(unused))) << unused;
    }
}

TEST(ValueVocabularyTest, EachBuilderAddsItsShareAndTheDictionaryHoldsExactlyTheTables) {
    ValueDictionary dictionary;
    std::size_t total = 0;
    for (const Builder& builder : kBuilders) {
        const auto runs = builder.runs();
        EXPECT_EQ(CountValues(runs), builder.values) << builder.name;
        total += CountValues(runs);
        for (const auto& run : runs) {
            // Value numbers are not stored per name: they start at run.first and go up by one
            // after each name, the same numbering the dictionary is expected to use.
            std::int32_t value = run.first;
            for (const char* name : run.names) {
                // The trace tags every failure inside this name with its builder and value number.
                SCOPED_TRACE(std::string(builder.name) + " value " + std::to_string(value));
                ASSERT_TRUE(dictionary.Exists(V(value)));
                const ValueDictionaryEntry& entry = dictionary.GetValueEntryRef(V(value));
                EXPECT_EQ(entry.GetName(), CKString(name));
                // Built-in values use the name itself as their display string.
                EXPECT_EQ(entry.GetDisplayString(), CKString(name));
                EXPECT_EQ(static_cast<int>(entry.GetSyntax()), run.syntax);
                const FeatureIdList& features = entry.GetAssociatedFeatures();
                // Asserting the count first keeps the loop below from indexing past a shorter
                // feature list.
                ASSERT_EQ(features.GetNumberOfFeatures(), run.features.size());
                std::size_t position = 0;
                for (const std::int32_t feature : run.features) {
                    EXPECT_EQ(features.GetFeature(position++).GetFeatureEnum(), feature);
                }
                ++value;
            }
        }
    }
    // Equal totals mean the dictionary holds no entry beyond the tables.
    EXPECT_EQ(total, dictionary.GetAllEntries().size());
}

TEST(ValueVocabularyTest, TheUnspecifiedValueComesFirst) {
    const auto first = vocabulary::FirstValueRuns();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().first, 5001);

    ValueDictionary dictionary;
    // The first entry of GetAllEntries is expected to be value 5001, the wildcard with an empty
    // name.
    const ValueDictionaryEntry& any = *dictionary.GetAllEntries().front();
    EXPECT_EQ(any.GetValueEnum(), VALUE_ANY);
    EXPECT_TRUE(any.GetName().IsEmpty());
    ASSERT_EQ(any.GetAssociatedFeatures().GetNumberOfFeatures(), 1u);
    EXPECT_EQ(any.GetAssociatedFeatures().GetFeature(0).GetFeatureEnum(), FEATURE_ANY);
    EXPECT_EQ(any.GetSyntax(), AVTE_OPTION);
    // It is the only value of the wildcard feature.
    EXPECT_EQ(dictionary.NumberOfEntries(FEATURE_ANY), 1u);
    // Looking up the empty name through the wildcard feature must return the very same object,
    // compared by address.
    EXPECT_EQ(&dictionary.GetValueEntryRef(FEATURE_ANY, CKString()), &any);
}

TEST(ValueVocabularyTest, NamesAreDistinctExceptWhereFeaturesReuseThem) {
    ValueDictionary dictionary;
    std::set<std::string> names;
    for (const ValueDictionaryEntry* entry : dictionary.GetAllEntries()) names.insert(entry->GetName().c_str());
    // 1565 entries but 1418 distinct names: 147 entries reuse a name already taken by another
    // feature's value.
    EXPECT_EQ(names.size(), 1418u);

    // "green" is three values, one per feature, each found only through its own feature.
    EXPECT_EQ(dictionary.GetValueEntryRef(F(101), CKString("green")).GetValueEnum(), 5751);  // highlight-colorant
    EXPECT_EQ(dictionary.GetValueEntryRef(F(102), CKString("green")).GetValueEnum(), 5801);  // highlight-map-color
    EXPECT_EQ(dictionary.GetValueEntryRef(F(174), CKString("green")).GetValueEnum(), 6755);  // media-color
    // Exists answers false for a feature without that name, while GetValueEntryRef throws
    // ExceptionUnknownKeyRequest for the same kind of miss.
    EXPECT_FALSE(dictionary.Exists(F(43), CKString("green")));
    EXPECT_THROW(dictionary.GetValueEntryRef(F(46), CKString("green")), ExceptionUnknownKeyRequest);
}

// The loop collects every value whose syntax is not option; only the two hole-count values may be
// found.
TEST(ValueVocabularyTest, OnlyTheTwoHoleCountsAreIntegers) {
    ValueDictionary dictionary;
    std::vector<int> notOptions;
    for (const ValueDictionaryEntry* entry : dictionary.GetAllEntries()) {
        if (entry->GetSyntax() != AVTE_OPTION) notOptions.push_back(entry->GetValueEnum());
    }
    EXPECT_EQ(notOptions, (std::vector<int>{6920, 6921}));
    for (const auto& [value, name] : {std::pair{6920, "W:0"}, std::pair{6921, "W:3"}}) {
        const ValueDictionaryEntry& entry = dictionary.GetValueEntryRef(V(value));
        EXPECT_EQ(entry.GetSyntax(), AVTE_INTEGER);
        EXPECT_EQ(entry.GetName(), CKString(name));
        // Both integer values are also reachable by name through media-hole-count, as the same
        // object.
        EXPECT_EQ(&dictionary.GetValueEntryRef(F(178), CKString(name)), &entry);  // media-hole-count
    }
}

// A value listed under several features is one shared entry, so lookups through any of its
// features return one address; 677 entries are shared.
TEST(ValueVocabularyTest, SharedValuesAreOneEntryEach) {
    ValueDictionary dictionary;
    std::size_t shared = 0;
    for (const ValueDictionaryEntry* entry : dictionary.GetAllEntries()) {
        if (entry->GetAssociatedFeatures().GetNumberOfFeatures() > 1) ++shared;
    }
    EXPECT_EQ(shared, 677u);

    // A tray name belongs to all seven media-name features as one value.
    const ValueDictionaryEntry& tray1 = dictionary.GetValueEntryRef(V(7153));
    EXPECT_EQ(tray1.GetName(), CKString("tray-1"));
    for (const int feature : kMediaNameFeatures) {
        EXPECT_EQ(&dictionary.GetValueEntryRef(F(feature), CKString("tray-1")), &tray1) << feature;
        // Every media-name feature has the same 393 values, so each holds the shared tray names.
        EXPECT_EQ(dictionary.NumberOfEntries(F(feature)), 393u) << feature;
    }
    // collated is one value shared by features 45 and 6.
    EXPECT_EQ(&dictionary.GetValueEntryRef(F(45), CKString("collated")),
              &dictionary.GetValueEntryRef(F(6), CKString("collated")));
}

// Every (feature, name) pair of every entry must resolve back to that entry; keys counts the
// pairs.
TEST(ValueVocabularyTest, EveryValueIsFoundByNameThroughEachOfItsFeatures) {
    ValueDictionary dictionary;
    std::size_t keys = 0;
    std::set<int> features;
    for (const ValueDictionaryEntry* entry : dictionary.GetAllEntries()) {
        for (const FeatureId& feature : entry->GetAssociatedFeatures()) {
            ++keys;
            features.insert(feature.GetFeatureEnum());
            ASSERT_TRUE(dictionary.Exists(feature.GetFeatureEnum(), entry->GetName()))
                << feature.GetFeatureEnum() << " " << entry->GetName().c_str();
            EXPECT_EQ(&dictionary.GetValueEntryRef(feature.GetFeatureEnum(), entry->GetName()), entry);
        }
    }
    // The feature index holds the same keys: each feature's count adds up to all of them.
    std::size_t counted = 0;
    for (const int feature : features) counted += dictionary.NumberOfEntries(F(feature));
    // The per-feature counts summing to the pair count means the feature index has no key beyond
    // those pairs.
    EXPECT_EQ(counted, keys);
}

TEST(ValueVocabularyTest, NameKeysAreFiveDigitFeatureThenNameInFeatureListOrder) {
    // The key pads the feature number to five digits and appends the name: feature 46 with
    // "one-sided" gives "00046one-sided".
    EXPECT_EQ(ValueNameIndex::MakeKey(F(46), CKString("one-sided")), CKString("00046one-sided"));
    ValueDictionary dictionary;
    ValueNameIndex& index = dictionary.GetValueNameIndex();
    EXPECT_EQ(index.GetEntryRef(CKString("00046one-sided")).GetValueEnum(), 5420);

    // color-effects-type (115), vndr-ms-color-mode (9), force-color-pdl (600), in that order.
    const ValueDictionaryEntry& color = dictionary.GetValueEntryRef(V(5970));
    std::vector<std::string> keys;
    bool moreKeys = true;
    // GetKeyFromEntry gives the key for one position in the entry's feature list and clears
    // moreKeys on the last one, so this loop yields one key per feature, in list order.
    for (unsigned keyNumber = 0; moreKeys; ++keyNumber) {
        keys.push_back(index.GetKeyFromEntry(color, keyNumber, moreKeys).c_str());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"00115color", "00009color", "00600color"}));
}

TEST(ValueVocabularyTest, KeywordsAreSpelledLiterally) {
    struct Case {
        int feature;
        const char* name;
        int value;
    };
    // Names with spaces, parentheses, colons, slashes and plus signs must match as written; "W:3"
    // is three different values under finishings, media-hole-count and media.
    const Case cases[] = {
        {470, "200 x 200 x 3", 5020},  // vndr-printer-resolution-option
        {8, "2400 x 2400 x 3", 5028},  // vndr-ms-resolution
        {52, "Standard (Recommended)", 5471},
        {123, "Adobe RGB", 6020},
        {143, "Japan Color 2001 (Type1:Art) CMYK", 6070},  // last feature of the list
        {144, "W:3", 6250},                                // finishings
        {144, "2001", 6286},
        {178, "W:3", 6921},  // media-hole-count
        {162, "W:3", 7122},  // media
        {599, "W:a", 9217},
        {374, "12x17_99", 6515},    // lanfax-coversheet-media-size
        {225, "warming up", 7303},  // vndr-device-status
        {236, "application/vnd.hp-PCL", 8631},
        {619, "16422", 8753},  // operations
        {263, "optional-finisher-hcs+d3", 8892},
        {607, "vndr-printer-company-name-affiliate", 8726},
    };
    ValueDictionary dictionary;
    for (const Case& c : cases) {
        // Asserting existence first stops GetValueEntryRef from throwing on a missing key.
        ASSERT_TRUE(dictionary.Exists(F(c.feature), CKString(c.name))) << c.name;
        EXPECT_EQ(dictionary.GetValueEntryRef(F(c.feature), CKString(c.name)).GetValueEnum(), c.value) << c.name;
    }
}

// GetValueEntryRefs lists a feature's values in the order they were added, which for these
// features is also ascending number, even across distant runs.
TEST(ValueVocabularyTest, AFeaturesValuesComeInTheOrderTheyWereAdded) {
    ValueDictionary dictionary;
    struct Case {
        int feature;
        std::size_t count;
        std::vector<int> firstThenLast;
    };
    const Case cases[] = {
        {139, 34, {6380, 9440}},   // output-bin: three runs, the last far away
        {268, 17, {7837, 9578}},   // vndr-device-optional-memory: four runs
        {162, 393, {7120, 9489}},  // media
        {46, 3, {5420, 5422}},
    };
    for (const Case& c : cases) {
        const auto values = dictionary.GetValueEntryRefs(F(c.feature));
        ASSERT_EQ(values.size(), c.count) << c.feature;
        EXPECT_EQ(values.front()->GetValueEnum(), c.firstThenLast[0]) << c.feature;
        EXPECT_EQ(values.back()->GetValueEnum(), c.firstThenLast[1]) << c.feature;
        for (std::size_t i = 1; i < values.size(); ++i) {
            // A strict increase also shows that no value is listed twice for a feature.
            EXPECT_LT(values[i - 1]->GetValueEnum(), values[i]->GetValueEnum()) << c.feature;
        }
    }
}
