/*
 * Checks how feature and value identifiers are created at run time: the numbers handed out, reuse
 * of a name that already exists, requested numbers that are kept or replaced, value sets shared
 * between features, creation from several threads, and moving from the public range to the private
 * one once public numbers run out. Numbers come from state held for the whole process, so each
 * test's expected numbers depend on what the tests before it created. The assertions rely on the
 * tests running in the order they are defined here, with G last because it uses up every public
 * number.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// The function-local static is built once, from feature 46's dictionary entry, and is shared by
// every creation in this file. C++ makes that first initialization thread-safe, which the
// concurrent test needs. Features created with these properties take on its option syntax, as the
// AVTE_OPTION check shows.
const FeatureProperties& OptionProperties() {
    static const FeatureProperties properties = FeatureId(46).GetEntry().GetProperties();  // like "sides"
    return properties;
}

}  // namespace

// Runs first in this process: the first public request gets 734.
TEST(DynamicIdsTest, A_FirstPublicFeatureIs734AndFirstValueIs9579) {
    // No run-time feature exists yet, so this takes the first public number. Once created, the
    // name resolves to the same identifier through the ordinary by-name constructor.
    const FeatureId created = FeatureId::CreateNewFeature(CKString("vndr-runtime-a"), OptionProperties(), {});
    EXPECT_EQ(created.GetFeatureEnum(), 734);
    EXPECT_TRUE(created.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(FeatureId(CKString("vndr-runtime-a")), created);
    EXPECT_EQ(created.GetSyntax(), AVTE_OPTION);

    // This is the first run-time value in the process. Once created, looking it up by feature and
    // name finds it.
    const ValueId value = ValueId::CreateNewValue(created, CKString("choice-1"));
    EXPECT_EQ(value.GetValueEnum(), 9579);
    EXPECT_TRUE(value.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(ValueId(created, CKString("choice-1")), value);
}

TEST(DynamicIdsTest, B_ExistingNameReturnsTheExistingFeature) {
    // Creation looks the name up first. A name made earlier returns its old number, and a built-in
    // name such as "sides" returns its built-in number, 46, instead of a new one.
    const FeatureId again = FeatureId::CreateNewFeature(CKString("vndr-runtime-a"), OptionProperties(), {});
    EXPECT_EQ(again.GetFeatureEnum(), 734);
    const FeatureId sides = FeatureId::CreateNewFeature(CKString("sides"), OptionProperties(), {});
    EXPECT_EQ(sides.GetFeatureEnum(), 46);
}

TEST(DynamicIdsTest, C_RequestedNumbersAreKeptWhenFreeAndReplacedWhenTaken) {
    // A requested number is used as given only when nothing holds it yet. Here 900 is free, so it
    // is kept.
    const FeatureId free = FeatureId::CreateNewFeature(CKString("vndr-runtime-free"), OptionProperties(), {},
                                                       static_cast<tagFeatureEnum>(900));
    EXPECT_EQ(free.GetFeatureEnum(), 900);
    // Number 43 already belongs to a built-in feature, so the request is ignored and the next
    // number from the public range, 734 up to but not including 1734, is used.
    const FeatureId taken = FeatureId::CreateNewFeature(CKString("vndr-runtime-taken"), OptionProperties(), {},
                                                        static_cast<tagFeatureEnum>(43));
    EXPECT_GE(taken.GetFeatureEnum(), 734);
    EXPECT_LT(taken.GetFeatureEnum(), 1734);
    // 900 was taken by the "free" feature just above, so this request falls back to the public
    // range as well.
    const FeatureId takenPrivate = FeatureId::CreateNewFeature(
        CKString("vndr-runtime-taken-private"), OptionProperties(), {}, static_cast<tagFeatureEnum>(900));
    EXPECT_GE(takenPrivate.GetFeatureEnum(), 734);
    EXPECT_LT(takenPrivate.GetFeatureEnum(), 1734);  // 900 is below 1734: served from the public range
}

TEST(DynamicIdsTest, D_ValuesOfFeaturesSharingValuesAreShared) {
    const FeatureId media(162);
    // Feature 162 has no value by this name, so the lookup creates a run-time value. Asking again
    // returns that value instead of creating another.
    const ValueId created = ValueId::GetValueIdForStringValue(media, CKString("my-tray"));
    EXPECT_TRUE(created.IsDynamicallyGeneratedAttributeId());
    EXPECT_EQ(ValueId::GetValueIdForStringValue(media, CKString("my-tray")), created);
    // media-key (163) shares media's values: asking it for the same name gives the same value.
    const ValueId shared = ValueId::CreateNewValue(FeatureId(163), CKString("my-tray"));
    EXPECT_EQ(shared, created);
    EXPECT_TRUE(shared.IsAssociatedWithThisFeature(FeatureId(163)));
    EXPECT_TRUE(shared.IsAssociatedWithThisFeature(media));
}

TEST(DynamicIdsTest, E_ShareValuesBetweenFeatures) {
    const FeatureId a = FeatureId::CreateNewFeature(CKString("vndr-runtime-share-a"), OptionProperties(), {});
    const FeatureId b = FeatureId::CreateNewFeature(CKString("vndr-runtime-share-b"), OptionProperties(), {});
    const ValueId onA = ValueId::CreateNewValue(a, CKString("x"));
    const ValueId onB = ValueId::CreateNewValue(b, CKString("y"));
    // After sharing, a value made on either feature can be found by name through the other.
    // Feature a's dictionary entry then counts both x and y, which gives 2.
    ValueId::ShareValuesBetweenTheseFeatures(a, b);
    EXPECT_EQ(ValueId(b, CKString("x")), onA);
    EXPECT_EQ(ValueId(a, CKString("y")), onB);
    EXPECT_EQ(GetValueDictionaryInstance().NumberOfEntries(a.GetFeatureEnum()), 2u);
}

// Four threads each create 50 differently named features. That gives 200 distinct numbers only if
// no number is handed out twice. Each thread writes only to its own inner vector, so the vectors
// are never written concurrently.
TEST(DynamicIdsTest, F_ConcurrentCreationHandsOutDistinctNumbers) {
    std::vector<std::vector<int>> numbers(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &numbers] {
            for (int i = 0; i < 50; ++i) {
                const CKString name("vndr-thread-" + std::to_string(t) + "-" + std::to_string(i));
                numbers[t].push_back(FeatureId::CreateNewFeature(name, OptionProperties(), {}).GetFeatureEnum());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<int> distinct;
    for (const auto& list : numbers) distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), 200u);
}

// The empty loop draws public numbers until it returns the last one, FEATURE_FIRST_DYNAMIC_PRIVATE
// - 1. The next public request then lands at or above FEATURE_PRIVATE_COUNTER_START. A private
// request straight after it gets next + 1, which shows that both kinds then draw from one private
// counter.
TEST(DynamicIdsTest, G_PublicRequestsMoveToThePrivateRangeWhenPublicNumbersRunOut) {
    tagFeatureEnum last = FEATURE_ANY;
    while ((last = FeatureId::GenerateFeatureEnum(false)) < FEATURE_FIRST_DYNAMIC_PRIVATE - 1) {
    }
    EXPECT_EQ(last, FEATURE_FIRST_DYNAMIC_PRIVATE - 1);
    const tagFeatureEnum next = FeatureId::GenerateFeatureEnum(false);
    EXPECT_GE(next, FEATURE_PRIVATE_COUNTER_START);
    EXPECT_EQ(FeatureId::GenerateFeatureEnum(true), next + 1);
}
