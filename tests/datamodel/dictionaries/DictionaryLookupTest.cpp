/*
 * Compares the name indexes' keyless FindEntry, which takes a string_view (and, for values, a
 * feature number), with the keyed and by-number lookups of the same dictionary. Table-driven cases
 * mix built-in entries, entries added at run time, a name longer than 300 characters, prefixes and
 * extensions of existing names, the empty name and a six-digit feature. Each case must be found
 * exactly as the keyed lookup finds it, at the same address, or not at all. Further tests walk
 * every entry, cover run-time feature numbers, and check a renamed value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// F and V only cast plain ints to the enum types, which keeps the case tables short.
tagFeatureEnum F(int feature) {
    return static_cast<tagFeatureEnum>(feature);
}

tagValueEnum V(int value) {
    return static_cast<tagValueEnum>(value);
}

// The name is 310 characters long, well past any short fixed-size key.
const std::string kLongName = "long-name-" + std::string(300, 'n');

TEST(FeatureNameLookupTest, FindsNamesWithoutAKeyAsTheKeyedLookupDoes) {
    FeatureDictionary dictionary;
    const FeatureProperties& properties = dictionary.GetFeatureEntryRef(F(43)).GetProperties();
    dictionary.AddNewEntry(
        std::make_unique<FeatureDictionaryEntry>(F(1700), "run-time-feature", properties, FeatureIdList()));
    // Beyond the numbers found by table: the map answers for it.
    dictionary.AddNewEntry(
        std::make_unique<FeatureDictionaryEntry>(F(50000), CKString(kLongName), properties, FeatureIdList()));

    struct Case {
        std::string_view name;
        int feature;  // 0: not found
    };
    const Case cases[] = {
        {"copies", 43},
        {"media-default", 162},
        {"copie", 0},
        {"copiesx", 0},
        {"", 0},
        {"job-name-default", 0},
        {"run-time-feature", 1700},
        {"run-time", 0},
        {kLongName, 50000},
        {std::string_view(kLongName).substr(1), 0},
    };
    const FeatureNameIndex& index = dictionary.GetFeatureNameIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.substr(0, 40)));
        const FeatureDictionaryEntry* found = index.FindEntry(c.name);
        // ASSERT stops the case on a mismatch, so the dereferences below run only when an entry
        // was found and was expected.
        ASSERT_EQ(found != nullptr, c.feature != 0);
        if (found == nullptr) continue;
        EXPECT_EQ(found->GetFeatureEnum(), c.feature);
        // Whatever the keyless lookup finds must be the same object the keyed name lookup and the
        // number lookup return.
        EXPECT_EQ(found, &dictionary.GetFeatureEntryRef(CKString(c.name)));
        EXPECT_EQ(found, &dictionary.GetFeatureEntryRef(F(c.feature)));
    }
}

TEST(FeatureNameLookupTest, EveryFeatureIsFoundByNameAndByNumber) {
    FeatureDictionary dictionary;
    const FeatureNameIndex& index = dictionary.GetFeatureNameIndex();
    // Every entry must be reachable by its name through the index and by its number, at the same
    // address.
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        EXPECT_EQ(index.FindEntry(std::string_view(entry->GetUniqueName().GetAsMultiByte())), entry)
            << entry->GetUniqueName();
        EXPECT_EQ(&dictionary.GetFeatureEntryRef(entry->GetFeatureEnum()), entry) << entry->GetUniqueName();
    }
}

TEST(FeatureNumberLookupTest, FeaturesAddedAtRunTimeAreFoundByNumberAndRefusedOnesAreNot) {
    FeatureDictionary dictionary;
    const FeatureProperties& properties = dictionary.GetFeatureEntryRef(F(43)).GetProperties();
    // The numbers run from the first dynamic feature numbers up to 1 << 30. Before each is added,
    // none of them exists.
    for (const int feature : {static_cast<int>(FEATURE_FIRST_DYNAMIC), static_cast<int>(FEATURE_FIRST_DYNAMIC_PRIVATE),
                              1990, 8191, 8192, 1 << 30}) {
        SCOPED_TRACE(feature);
        EXPECT_FALSE(dictionary.Exists(F(feature)));
        const std::string name = "run-time-" + std::to_string(feature);
        const FeatureDictionaryEntry& added = dictionary.AddNewEntry(
            std::make_unique<FeatureDictionaryEntry>(F(feature), CKString(name), properties, FeatureIdList()));
        EXPECT_EQ(&dictionary.GetFeatureEntryRef(F(feature)), &added);
        // An entry added at run time is found through the name index right away, without
        // rebuilding.
        EXPECT_EQ(dictionary.GetFeatureNameIndex().FindEntry(std::string_view(name)), &added);
        // A second feature under a taken name leaves its number unused.
        EXPECT_ANY_THROW(dictionary.AddNewEntry(
            std::make_unique<FeatureDictionaryEntry>(F(feature + 1), CKString(name), properties, FeatureIdList())));
        // The number of the refused add is not registered, so no entry is found under it.
        EXPECT_FALSE(dictionary.Exists(F(feature + 1)));
    }
}

TEST(ValueNameLookupTest, FindsValuesWithoutAKeyAsTheKeyedLookupDoes) {
    ValueDictionary dictionary;
    const ValueDictionaryEntry& oneSided = dictionary.GetValueEntryRef(F(46), "one-sided");
    // Shared with a second feature, created at run time, a long name, a feature of six digits.
    ValueDictionaryEntry shared = oneSided;
    shared.AddAssociatedFeature(FeatureId(1500));
    dictionary.ReplaceEntryAndIndexForNewAssociatedFeature(oneSided, shared, FeatureId(1500));
    dictionary.AddNewEntry(
        std::make_unique<ValueDictionaryEntry>(V(20000), FeatureIdList{46}, AVTE_OPTION, CKString("run-time-value")));
    dictionary.AddNewEntry(
        std::make_unique<ValueDictionaryEntry>(V(20001), FeatureIdList{46}, AVTE_OPTION, CKString(kLongName)));
    // 123456 has six digits, so its key prefix is longer than the usual five. Both the keyless and
    // the keyed lookups must handle that.
    dictionary.AddNewEntry(std::make_unique<ValueDictionaryEntry>(V(20002), FeatureIdList{123456}, AVTE_OPTION,
                                                                  CKString("wide-feature-value")));

    struct Case {
        int feature;
        std::string_view name;
        int value;  // -1: not found
    };
    const Case cases[] = {
        {46, "one-sided", 5420},
        {1500, "one-sided", 5420},
        {43, "one-sided", -1},
        {46, "two-sided", -1},  // the start of two names
        {46, "one-sided-x", -1},
        {FEATURE_ANY, "", VALUE_ANY},
        {46, "", -1},
        {46, "run-time-value", 20000},
        {1500, "run-time-value", -1},
        {46, kLongName, 20001},
        {46, std::string_view(kLongName).substr(0, 80), -1},
        {123456, "wide-feature-value", 20002},
        {123456, "wide-feature", -1},
    };
    const ValueNameIndex& index = dictionary.GetValueNameIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + " " + std::string(c.name.substr(0, 40)));
        const ValueDictionaryEntry* found = index.FindEntry(F(c.feature), c.name);
        // For every case, including misses, the keyless lookup must agree with a lookup of the
        // string built by MakeKey.
        EXPECT_EQ(found, index.FindEntry(ValueNameIndex::MakeKey(F(c.feature), CKString(c.name))));
        ASSERT_EQ(found != nullptr, c.value >= 0);
        if (found != nullptr) {
            EXPECT_EQ(found->GetValueEnum(), c.value);
        }
    }
}

TEST(ValueNameLookupTest, ARenamedValueIsFoundOnlyUnderItsNewName) {
    ValueDictionary dictionary;
    const ValueDictionaryEntry& added = dictionary.AddNewEntry(
        std::make_unique<ValueDictionaryEntry>(V(20000), FeatureIdList{46}, AVTE_OPTION, CKString("before")));
    const ValueDictionaryEntry renamed(V(20000), FeatureIdList{46}, AVTE_OPTION, CKString("after"));
    // ReplaceEntryAndReIndex keeps the entry at its address while moving its name key from
    // "before" to "after".
    dictionary.ReplaceEntryAndReIndex(added, renamed);
    EXPECT_EQ(dictionary.GetValueNameIndex().FindEntry(F(46), "before"), nullptr);
    EXPECT_EQ(dictionary.GetValueNameIndex().FindEntry(F(46), "after"), &added);
}

TEST(ValueNameLookupTest, EveryValueIsFoundUnderEachOfItsFeatures) {
    ValueDictionary dictionary;
    const ValueNameIndex& index = dictionary.GetValueNameIndex();
    for (const ValueDictionaryEntry* entry : dictionary.GetAllEntries()) {
        const FeatureIdList& features = entry->GetAssociatedFeatures();
        for (std::size_t i = 0; i < features.GetNumberOfFeatures(); ++i) {
            const tagFeatureEnum feature = features.GetFeature(i).GetFeatureEnum();
            // A value shared by several features is found under each feature in its associated
            // list.
            EXPECT_EQ(index.FindEntry(feature, entry->GetName().GetAsMultiByte()), entry)
                << feature << " " << entry->GetName();
        }
    }
}

}  // namespace
