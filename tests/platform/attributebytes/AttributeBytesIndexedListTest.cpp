/*
 * Tests for AttributeBytesIndexedList, which looks up the top-level items of a raw list by id. The
 * tests build lists with the shared helpers in AttributeBytesTestItems.h. They check that an
 * indexed list keeps its raw list's items and order, and that an id matches only when its kind and
 * content both match. They also cover which item wins when ids repeat, that nested items are not
 * indexed, and that the index still works after construction from bytes, after copying and after a
 * later import.
 */
#include <gtest/gtest.h>

#include "AttributeBytesTestItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {
namespace {

// Dereferences without checking, so callers pass only pointers that a lookup has already found; a
// null pointer or a non-integer value would fail here rather than in an EXPECT.
const AttributeBytesIntegerValue& IntegerOf(const AttributeBytes* item) {
    return *item->GetAttributeBytesValue().GetAs<AttributeBytesIntegerValue>();
}

// Walks every item of the mixed list and looks it up by its own id. Each case appears twice in
// that list under one id, so this checks only that something with an equal id comes back, not
// which copy.
TEST(AttributeBytesIndexedListTest, FindsEveryTopLevelItemByItsId) {
    const AttributeBytesRawList raw = test::MakeMixedList();
    const AttributeBytesIndexedList indexed(raw);
    EXPECT_EQ(indexed, raw);  // same items, same order
    for (const AttributeBytes& item : raw) {
        // The streamed dump string names the item that went missing when the assertion fails.
        const AttributeBytes* found = indexed.GetAttributeBytesPtr(item.GetAttributeBytesId());
        ASSERT_NE(found, nullptr) << item.GetDumpString();
        EXPECT_EQ(found->GetAttributeBytesId(), item.GetAttributeBytesId());
    }
}

TEST(AttributeBytesIndexedListTest, MatchesByKindAndContentOnly) {
    const AttributeBytesIndexedList indexed(test::MakeList({
        AttributeBytes(AttributeBytesFeatureId(0), AttributeBytesIntegerValue(1, true)),
        AttributeBytes(AttributeBytesCapabilityId(0, 24005), AttributeBytesIntegerValue(2, true)),
        AttributeBytes(AttributeBytesNewFeatureId("Duplex"), AttributeBytesIntegerValue(3, true)),
        AttributeBytes(AttributeBytesListOfValuesItemId(0), AttributeBytesIntegerValue(4, true)),
    }));
    // A fresh id object with the same content finds the item.
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(0))).GetValue(), 1);
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesCapabilityId(0, 24005))).GetValue(), 2);
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesNewFeatureId("Duplex"))).GetValue(), 3);
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesListOfValuesItemId(0))).GetValue(), 4);
    // Same numbers or text under another kind, or other content, find nothing.
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesValueId(0)), nullptr);
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesCapabilityId(0, 24004)), nullptr);
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesNewValueId("Duplex")), nullptr);
    // Keyword matching is case-sensitive: the lowercase spelling misses.
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesNewFeatureId("duplex")), nullptr);
    // A default-constructed list is empty and returns null instead of throwing.
    EXPECT_EQ(AttributeBytesIndexedList().GetAttributeBytesPtr(AttributeBytesFeatureId(0)), nullptr);
}

// i % 2 alternates FeatureId 0 and 1 across 20 items, so each id appears ten times. The first item
// with id 0 holds value 0 (i = 0), and the first with id 1 holds value 1 (i = 1).
TEST(AttributeBytesIndexedListTest, FirstOfDuplicateIdsWins) {
    AttributeBytesRawList raw;
    for (int i = 0; i < 20; ++i) {
        raw.AddAttributeBytes(AttributeBytesFeatureId(i % 2), AttributeBytesIntegerValue(i, true));
    }
    const AttributeBytesIndexedList indexed(raw);
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(0))).GetValue(), 0);
    EXPECT_EQ(IntegerOf(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(1))).GetValue(), 1);
}

// With depth 3 the outermost item is FeatureId(2), and FeatureId(0) sits two list levels down.
// Only the outermost id is found.
TEST(AttributeBytesIndexedListTest, NestedItemsAreNotIndexed) {
    const AttributeBytesIndexedList indexed(test::MakeNestedList(3));
    EXPECT_NE(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(2)), nullptr);
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(0)), nullptr);
}

TEST(AttributeBytesIndexedListTest, BuildsFromBytesAndCopiesKeepWorking) {
    const AttributeBytesRawList raw = test::MakeMixedList();
    AttributeBytesIndexedList copy;
    {
        // Built from serialized bytes rather than from a raw list, and destroyed at the end of the
        // block. Lookups on the assigned copy must therefore not depend on the source object.
        const AttributeBytesIndexedList fromBytes(raw.GetAttributeBytesRawListState());
        copy = fromBytes;
    }
    // Items 2 and 3 of the mixed list are the specified and unspecified forms of the second case
    // and share one id. Looking up item 3's id returns item 2, because the first occurrence wins.
    const AttributeBytes* found = copy.GetAttributeBytesPtr(raw.GetAt(3).GetAttributeBytesId());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, raw.GetAt(2));  // first of the specified / unspecified pair
    EXPECT_EQ(copy.GetAttributeBytesRawListState(), raw.GetAttributeBytesRawListState());
}

TEST(AttributeBytesIndexedListTest, ImportReplacesPreviousContents) {
    AttributeBytesIndexedList indexed(
        test::MakeList({AttributeBytes(AttributeBytesFeatureId(1), AttributeBytesIntegerValue(1, true))}));
    // Importing discards the earlier item and its index entry, so the size stays 1 and the old id
    // no longer resolves.
    indexed.ImportFromRawList(
        test::MakeList({AttributeBytes(AttributeBytesFeatureId(2), AttributeBytesIntegerValue(2, true))}));
    EXPECT_EQ(indexed.GetSize(), 1u);
    EXPECT_EQ(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(1)), nullptr);
    EXPECT_NE(indexed.GetAttributeBytesPtr(AttributeBytesFeatureId(2)), nullptr);
}

}  // namespace
}  // namespace pdcore
