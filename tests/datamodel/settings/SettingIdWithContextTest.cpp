/*
 * Unit tests for setting paths, sets of paths and settings instance ids. A local helper builds a
 * path from plain integers, so features and list items can be mixed in one literal through
 * Item(n). The tests check ordering and equality, wildcard matching, path slicing and the
 * insertion of item 0 under parent lists. They also check the capability kind, and how
 * SetOfSettingIds keeps one ordered element per path while sharing elements with sets merged
 * through InsertSettingsAndSyncSource.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Elements are pushed in the given order; for {60, -3, 43} it pushes feature 60, then item 2
// because -1 - (-3) = 2, then feature 43.
FeatureIdWithContext Path(std::initializer_list<int> elements) {
    // Non-negative numbers are features; -1 - n is list item n.
    FeatureIdWithContext path;
    for (const int element : elements) {
        if (element >= 0) {
            path.PushFeature(FeatureId(element));
        } else {
            path.PushItem(static_cast<std::uint32_t>(-1 - element));
        }
    }
    return path;
}

// The inverse of the decoding in Path: Item(0) is -1 and Item(2) is -3, so any non-negative index
// gives a negative number that cannot be read as a feature.
constexpr int Item(int index) {
    return -1 - index;
}

}  // namespace

TEST(SettingIdWithContextTest, OrderingPutsPrefixesFirstAndIgnoresTheKind) {
    // The array is written in the expected order: a path sorts before any path it prefixes, items
    // sort by index, and 43 comes before 46. The double loop checks every pair, so LessThan must
    // be a strict order and IsEqual must hold only on the diagonal.
    const FeatureIdWithContext ordered[] = {Path({43}), Path({43, Item(0)}), Path({43, Item(1)}), Path({46}),
                                            Path({46, 43})};
    for (std::size_t i = 0; i < std::size(ordered); ++i) {
        for (std::size_t j = 0; j < std::size(ordered); ++j) {
            EXPECT_EQ(ordered[i].LessThan(ordered[j]), i < j) << i << " vs " << j;
            EXPECT_EQ(ordered[i].IsEqual(ordered[j]), i == j) << i << " vs " << j;
        }
    }
    // Same elements, different kinds: neither less nor equal.
    SettingIdWithContext capabilityKind(AttributeId::AIDE_CAPABILITY);
    capabilityKind.PushSetting(FeatureId(43));
    EXPECT_FALSE(capabilityKind.LessThan(Path({43})));
    EXPECT_FALSE(Path({43}).LessThan(capabilityKind));
    EXPECT_FALSE(capabilityKind.IsEqual(Path({43})));
}

TEST(SettingIdWithContextTest, WildcardElementStandsForARunOfElements) {
    struct Case {
        FeatureIdWithContext pattern;
        FeatureIdWithContext path;
        bool matches;
    };
    // Feature 1 acts as the wildcard here and matches one or more consecutive elements anywhere in
    // the pattern. A pattern without it must match the whole path, so [210, 164] does not match
    // [210, 164, 172].
    const Case cases[] = {
        {Path({1}), Path({210, 164, 172}), true},
        {Path({210, 1}), Path({210, 164, 172}), true},
        {Path({210, 1, 172}), Path({210, 164, 172}), true},
        {Path({210, 1, 173}), Path({210, 164, 172}), false},
        {Path({1, 172}), Path({210, 164, 172}), true},
        {Path({1, 172}), Path({172}), false},  // the wildcard stands for at least one element
        {Path({210, 164}), Path({210, 164, 172}), false},
        {Path({1}), FeatureIdWithContext(), true},  // an empty path is the root feature
        {Path({43, Item(0)}), Path({43, Item(1)}), false},
    };
    // Each case is checked in both directions, so IsEqualWithWildcards must find the wildcard on
    // whichever side holds it.
    for (const auto& c : cases) {
        EXPECT_EQ(c.pattern.IsEqualWithWildcards(c.path), c.matches)
            << c.pattern.GetDumpDisplayString() << " ~ " << c.path.GetDumpDisplayString();
        EXPECT_EQ(c.path.IsEqualWithWildcards(c.pattern), c.matches) << "symmetric";
    }
}

TEST(SettingIdWithContextTest, PathOperations) {
    // Three features, each followed by its items: 210 with item 2, 164 with none, and 172 with
    // items 0 and 1.
    const FeatureIdWithContext path = Path({210, Item(2), 164, 172, Item(0), Item(1)});
    std::vector<ListOfValuesItemId> items;
    // GetFeatureId returns the last feature and fills items with the item ids after it, here 0 and
    // 1, so items[1] is item 1, which is also the leaf attribute.
    EXPECT_EQ(path.GetFeatureId(items), FeatureId(172));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], ListOfValuesItemId(1));
    EXPECT_TRUE(path.GetLeafAttributeId().IsEqual(ListOfValuesItemId(1)));
    // The context drops the last feature with its items but keeps item 2 of 210; the immediate
    // parent context is only the last feature of that context.
    EXPECT_TRUE(path.GetContext().IsEqual(Path({210, Item(2), 164})));
    EXPECT_TRUE(path.GetImmediateParentContext().IsEqual(Path({164})));
    // Dropping the items gives the plain feature chain, while dropping the first parent removes
    // 210 together with its item and keeps the leaf items.
    EXPECT_TRUE(path.GetCopyWithoutListOfValueItemIds().IsEqual(Path({210, 164, 172})));
    EXPECT_TRUE(path.GetCopyWithoutFirstParentSettingId()->IsEqual(Path({164, 172, Item(0), Item(1)})));
    // All three item ids count, the zero one included; the non-zero check is true because of items
    // 2 and 1.
    EXPECT_EQ(path.GetNumberOfListOfValuesItemIds(), 3u);
    EXPECT_TRUE(path.ContainsNonZeroListOfValuesItemId());
    // StartsWith compares items too, so 210 with item 2 is a prefix and 210 with item 1 is not.
    EXPECT_TRUE(path.StartsWith(Path({210, Item(2)})));
    EXPECT_FALSE(path.StartsWith(Path({210, Item(1)})));
    // Each component is one feature with the items that follow it.
    const auto components = path.GetComponents();
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].items.size(), 1u);
    EXPECT_EQ(components[2].items.size(), 2u);
    // An empty path names the root feature.
    EXPECT_EQ(FeatureIdWithContext().GetFeatureId(), FeatureId(FEATURE_ROOT));
}

TEST(SettingIdWithContextTest, ParentListsOfValuesGetItemZero) {
    FeatureIdWithContext path = Path({60, 43});  // page-ranges is a list of values
    // Item 0 is inserted after a list-valued feature that has more elements after it, so [60, 43]
    // becomes [60, item 0, 43].
    path.EnsureParentListOfValuesHaveItemIds();
    EXPECT_TRUE(path.IsEqual(Path({60, Item(0), 43})));
    FeatureIdWithContext leaf = Path({60});
    leaf.EnsureParentListOfValuesHaveItemIds();  // the last element is left alone
    EXPECT_TRUE(leaf.IsEqual(Path({60})));
}

TEST(SettingIdWithContextTest, CapabilityPathOfAFeature) {
    // The path's parents are kept and the leaf feature 164 becomes a capability id of the given
    // type.
    const CapabilityIdWithContext capability(Path({210, 164}), CAPTYPE_ANY);
    EXPECT_EQ(capability.GetIdKind(), AttributeId::AIDE_CAPABILITY);
    EXPECT_TRUE(capability.GetLeafAttributeId().IsEqual(CapabilityId(static_cast<tagFeatureEnum>(164), CAPTYPE_ANY)));
    EXPECT_TRUE(capability.GetPath()[0]->IsEqual(FeatureId(210)));
}

TEST(SetOfSettingIdsTest, OneElementPerPathAndSharingRules) {
    SetOfSettingIds set;
    set.InsertSetting(Path({43}));
    // An insert equal to a stored path is ignored, so the size stays at two.
    set.InsertSetting(Path({43}));
    set.InsertSetting(Path({210, 164}));
    EXPECT_EQ(set.Size(), 2u);
    EXPECT_TRUE(set.Contains(Path({210, 164})));
    EXPECT_FALSE(set.Contains(Path({210})));

    SetOfSettingIds other;
    other.InsertSetting(Path({43}));
    other.InsertSetting(Path({46}));
    // Only 46 is added, because 43 is already stored, so the size is 3 and not 4.
    set.InsertSettingsAndSyncSource(other);
    EXPECT_EQ(set.Size(), 3u);
    // copies and sides are now shared with the other set; media-size is not.
    set.RemoveUnsharedIds();
    EXPECT_EQ(set.Size(), 2u);
    EXPECT_FALSE(set.Contains(Path({210, 164})));
    // With other emptied nothing is shared any more, so the next RemoveUnsharedIds removes every
    // element.
    other.Clear();
    set.RemoveUnsharedIds();
    EXPECT_TRUE(set.IsEmpty());

    SetOfSettingIds prefixed;
    prefixed.InsertSetting(Path({210, 164}));
    prefixed.InsertSetting(Path({210, 164, 172}));
    prefixed.InsertSetting(Path({43}));
    // Both paths under 210 go, leaving only 43.
    prefixed.RemoveEachThatStartsWith(Path({210}));
    EXPECT_EQ(prefixed.Size(), 1u);
    SetOfSettingIds copy(prefixed);
    copy.RemoveUnsharedIds();  // copies do not share
    EXPECT_TRUE(copy.IsEmpty());
}

// Paths inserted in any order are walked in order, one per path, the first inserted of equal
// paths kept; every way of reading the set sees that, also between further inserts.
TEST(SetOfSettingIdsTest, PathsInsertedOutOfOrderAreReadInOrderAndOnce) {
    SetOfSettingIds set;
    // Held as a pointer so the test can later check that this exact object stays in the set, not
    // the equal one inserted after it.
    auto first = std::make_shared<SettingIdWithContext>(Path({46}));
    set.InsertSetting(Path({210, 164}));
    set.InsertSetting(first);
    set.InsertSetting(Path({43}));
    set.InsertSetting(Path({46}));  // equal to first: first stays
    // Three distinct paths so far: [210, 164], 46 and 43.
    EXPECT_EQ(set.Size(), 3u);
    set.InsertSetting(Path({44}));
    set.InsertSetting(Path({43}));
    EXPECT_TRUE(set.Contains(Path({44})));
    // The iterators must yield the four distinct paths 43, 44, 46 and [210, 164] in ascending
    // order, even though 44 and the second 43 were inserted after Contains had already read the
    // set.
    std::vector<SetOfSettingIds::Element> elements(set.begin(), set.end());
    ASSERT_EQ(elements.size(), 4u);
    for (std::size_t i = 1; i < elements.size(); ++i) EXPECT_TRUE(elements[i - 1]->LessThan(*elements[i])) << i;
    // Elements compare as pointers here, so a count of 1 shows that the first object inserted for
    // 46 survived.
    EXPECT_EQ(std::count(elements.begin(), elements.end(), first), 1);

    // A copy, a merge and removals read the same content.
    SetOfSettingIds other;
    other.InsertSetting(Path({60}));
    other.InsertSetting(Path({44}));
    // 60 is new and 44 is already present, so the size goes from 4 to 5, and the copy sees the
    // same 5.
    set.InsertSettingsAndSyncSource(other);
    EXPECT_EQ(set.Size(), 5u);
    EXPECT_EQ(SetOfSettingIds(set).Size(), 5u);
    // Each path that other holds, here 44 and 60, is removed from set, which leaves three.
    set.RemoveSettingsIfInThisSet(other);
    EXPECT_EQ(set.Size(), 3u);
    EXPECT_FALSE(set.Contains(Path({44})));
}

TEST(SettingsInstanceIdTest, AnyMatchesEverything) {
    // The loop walks every enum value from SETTINGS_ANY through SETTINGS_CBRS as plain integers.
    for (int instance = SETTINGS_ANY; instance <= SETTINGS_CBRS; ++instance) {
        const SettingsInstanceId id(static_cast<SettingsEnum>(instance));
        // SETTINGS_ANY matches in either position, and a default-constructed id matches every
        // instance, while two concrete instances such as CURRENT and DEFAULT do not match. Only
        // ANY has no parent.
        EXPECT_TRUE(SettingsInstanceId(SETTINGS_ANY).IsEqualWithWildcards(id));
        EXPECT_TRUE(id.IsEqualWithWildcards(SettingsInstanceId()));
        EXPECT_EQ(id.HasParent(), instance != SETTINGS_ANY);
    }
    EXPECT_FALSE(SettingsInstanceId(SETTINGS_CURRENT).IsEqualWithWildcards(SETTINGS_DEFAULT));
    // A number with no known name gets the fixed fallback string.
    EXPECT_STREQ(SettingsInstanceId::GetDebugDisplayString(23008), "UNKNOWN!");
    EXPECT_STREQ(GetDebugDisplayString(DEFAULT_SETTINGS_PRINTER), "DEFAULT_SETTINGS_PRINTER");
}

TEST(SetOfSettingIdsTest, FixingPathsLeavesASetThatSharesThemInOrder) {
    SetOfSettingIds mine;
    // mine holds [60, 43] without the item 0 that the list-valued 60 needs; theirs holds the
    // corrected form.
    mine.InsertSetting(Path({60, 43}));
    SetOfSettingIds theirs;
    theirs.InsertSetting(Path({60, Item(0), 43}));
    theirs.InsertSetting(Path({46}));
    // After the merge theirs has three elements, one of them the element that mine also holds.
    theirs.InsertSettingsAndSyncSource(mine);  // the two sets now share the path [60, 43]
    ASSERT_EQ(theirs.Size(), 3u);

    // Rewriting the shared path in mine must not change the element that theirs holds.
    mine.EnsureParentListOfValuesHaveItemIds();
    EXPECT_TRUE(mine.Contains(Path({60, Item(0), 43})));
    EXPECT_FALSE(mine.Contains(Path({60, 43})));

    // The other set still holds what it held, one element per path, in order.
    EXPECT_EQ(theirs.Size(), 3u);
    EXPECT_TRUE(theirs.Contains(Path({60, 43})));
    EXPECT_TRUE(theirs.Contains(Path({60, Item(0), 43})));
    std::vector<SetOfSettingIds::Element> elements;
    // PopulateVector must still give strictly ascending order after the rewrite in mine.
    theirs.PopulateVector(elements);
    for (std::size_t i = 1; i < elements.size(); ++i) {
        EXPECT_TRUE(elements[i - 1]->LessThan(*elements[i])) << i;
    }
}
