/*
 * Tests for the attribute-bytes id and value classes, the item that pairs one id with one value,
 * and the raw list that holds items. Ids are compared by both kind and content. Values carry a
 * specified flag that counts toward equality. Option and list values reject ids or list kinds they
 * don't accept. Items and lists deep-copy their parts. The dump test routes the logger into a
 * local vector and restores the logger before any assertion can return early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AttributeBytesTestItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

// The list-item index is unsigned: 4000000000 is above the int32 maximum and still reads back
// unchanged.
TEST(AttributeBytesItemsTest, IdsExposeTheirContent) {
    EXPECT_EQ(AttributeBytesFeatureId(-7).GetFeatureId(), -7);
    EXPECT_EQ(AttributeBytesNewFeatureId("punch").GetNewFeatureId(), "punch");
    const AttributeBytesCapabilityId capability(120, 24005);
    EXPECT_EQ(capability.GetFeatureId(), 120);
    EXPECT_EQ(capability.GetCapabilityTypeEnum(), 24005);
    const AttributeBytesNewCapabilityId newCapability("punch", 24004);
    EXPECT_EQ(newCapability.GetNewFeatureId(), "punch");
    EXPECT_EQ(newCapability.GetCapabilityTypeEnum(), 24004);
    EXPECT_EQ(AttributeBytesValueId(5002).GetValueId(), 5002);
    EXPECT_EQ(AttributeBytesNewValueId("two-holes").GetNewValueId(), "two-holes");
    EXPECT_EQ(AttributeBytesListOfValuesItemId(4000000000u).GetIndexValue(), 4000000000u);
}

// Ids are equal only when both their kind and their content match.
TEST(AttributeBytesItemsTest, IdEqualityNeedsSameKindAndContent) {
    EXPECT_EQ(AttributeBytesFeatureId(5), AttributeBytesFeatureId(5));
    EXPECT_NE(AttributeBytesFeatureId(5), AttributeBytesFeatureId(6));
    // Same number, different kind.
    EXPECT_NE(static_cast<const AttributeBytesIdBase&>(AttributeBytesFeatureId(5)),
              static_cast<const AttributeBytesIdBase&>(AttributeBytesValueId(5)));
    EXPECT_NE(static_cast<const AttributeBytesIdBase&>(AttributeBytesNewFeatureId("x")),
              static_cast<const AttributeBytesIdBase&>(AttributeBytesNewValueId("x")));
    // For capability ids both the feature part and the type number take part in equality.
    EXPECT_NE(AttributeBytesCapabilityId(5, 24001), AttributeBytesCapabilityId(5, 24002));
    EXPECT_NE(AttributeBytesNewCapabilityId("a", 24001), AttributeBytesNewCapabilityId("b", 24001));
    // Keywords compare exactly.
    EXPECT_NE(AttributeBytesNewFeatureId("Punch"), AttributeBytesNewFeatureId("punch"));
}

// The getters return exactly what the constructors received, including a false specified flag.
TEST(AttributeBytesItemsTest, ValuesExposeTheirContentAndFlag) {
    const AttributeBytesIntegerValue integer(-3, false);
    EXPECT_EQ(integer.GetValue(), -3);
    EXPECT_FALSE(integer.IsSpecified());

    const AttributeBytesDimensionValue dimension(Dimension(2.5, Dimension::UNITS_CENTIMETERS), true);
    EXPECT_EQ(dimension.GetValue().GetValue(), 2.5);
    EXPECT_EQ(dimension.GetValue().GetUnits(), Dimension::UNITS_CENTIMETERS);
    EXPECT_TRUE(dimension.IsSpecified());

    EXPECT_EQ(AttributeBytesStringValue("abc", true).GetValue(), "abc");
    EXPECT_TRUE(AttributeBytesBooleanValue(true, true).GetValue());

    // The range keeps a lower bound above its upper bound as given; construction neither swaps nor
    // rejects it.
    const AttributeBytesRangeValue range(10, 5, true);
    EXPECT_EQ(range.GetLowerBound(), 10);  // kept as given
    EXPECT_EQ(range.GetUpperBound(), 5);

    const AttributeBytesRangeOfDimensionValue dimensionRange(Dimension(1, Dimension::UNITS_INCHES),
                                                             Dimension(2, Dimension::UNITS_MILLIMETERS), true);
    EXPECT_EQ(dimensionRange.GetLowerBound().GetUnits(), Dimension::UNITS_INCHES);
    EXPECT_EQ(dimensionRange.GetUpperBound().GetValue(), 2.0);

    const AttributeBytesResolutionValue resolution(300, 600, 2, true);
    EXPECT_EQ(resolution.GetCrossFeed(), 300);
    EXPECT_EQ(resolution.GetFeedDirection(), 600);
    EXPECT_EQ(resolution.GetUnits(), 2);
}

// Setting the flag leaves the value untouched. Because the flag counts toward equality, two
// integers of 9 differ when only the flag differs.
TEST(AttributeBytesItemsTest, SetIsSpecifiedChangesOnlyTheFlag) {
    AttributeBytesIntegerValue value(9, false);
    value.SetIsSpecified(true);
    EXPECT_TRUE(value.IsSpecified());
    EXPECT_EQ(value.GetValue(), 9);
    EXPECT_NE(AttributeBytesIntegerValue(9, true), AttributeBytesIntegerValue(9, false));
}

// Dimension values are compared by stored number and units, not by physical length: 1 inch and
// 25.4 mm differ.
TEST(AttributeBytesItemsTest, DimensionsInDifferentUnitsAreDifferentItems) {
    // Equal lengths, but they encode differently, so the items differ.
    EXPECT_NE(AttributeBytesDimensionValue(Dimension(1, Dimension::UNITS_INCHES), true),
              AttributeBytesDimensionValue(Dimension(25.4, Dimension::UNITS_MILLIMETERS), true));
}

// An option value takes either a value-id object or an owning pointer, and accepts both ValueId
// and NewValueId kinds.
TEST(AttributeBytesItemsTest, OptionValueHoldsEitherValueIdKind) {
    const AttributeBytesOptionValue known(AttributeBytesValueId(5010), true);
    ASSERT_NE(known.GetValueId().GetAs<AttributeBytesValueId>(), nullptr);
    EXPECT_EQ(known.GetValueId().GetAs<AttributeBytesValueId>()->GetValueId(), 5010);

    const AttributeBytesOptionValue created(std::make_unique<AttributeBytesNewValueId>("glossy"), false);
    EXPECT_EQ(created.GetValueId().GetIdType(), AttributeBytesIdType::NewValueId);
    EXPECT_FALSE(created.IsSpecified());
}

// Any id kind other than the two value-id kinds, and a null pointer, throw
// ExceptionInappropriateAttributeId.
TEST(AttributeBytesItemsTest, OptionValueRejectsOtherIds) {
    EXPECT_THROW(AttributeBytesOptionValue(std::make_unique<AttributeBytesFeatureId>(1), true),
                 ExceptionInappropriateAttributeId);
    EXPECT_THROW(AttributeBytesOptionValue(std::unique_ptr<AttributeBytesIdBase>(), true),
                 ExceptionInappropriateAttributeId);
}

TEST(AttributeBytesItemsTest, ListValueChecksItsKindAndCopiesItsList) {
    EXPECT_THROW(AttributeBytesListValue(2, AttributeBytesRawList()), ExceptionInvalidArgument);

    const AttributeBytesRawList inner =
        test::MakeList({AttributeBytes(AttributeBytesListOfValuesItemId(0), AttributeBytesIntegerValue(1, true))});
    // With no flag argument the list value comes out specified.
    const AttributeBytesListValue list(AttributeBytesListValue::KIND_LIST_OF_VALUES, inner);
    EXPECT_EQ(list.GetKindOfList(), 0);
    EXPECT_FALSE(list.IsListOfAttributes());
    EXPECT_TRUE(list.IsSpecified());
    AttributeBytesRawList out;
    // The output list is filled with an unrelated item first. Equality with inner afterwards shows
    // that GetValue replaces the list's contents rather than appending to them.
    out.AddAttributeBytes(AttributeBytesFeatureId(1), AttributeBytesBooleanValue(true, true));
    list.GetValue(out);
    EXPECT_EQ(out, inner);
}

// Runs once for each shared item case, labelled by its name. A clone must equal its source, hash
// the same, and for values live at a different address.
TEST(AttributeBytesItemsTest, ClonesAreDeepAndEqual) {
    for (const auto& itemCase : test::AllItemCases()) {
        SCOPED_TRACE(itemCase.name);
        const AttributeBytes item = itemCase.make(true);
        const auto idClone = item.GetAttributeBytesId().Clone();
        const auto valueClone = item.GetAttributeBytesValue().Clone();
        EXPECT_EQ(*idClone, item.GetAttributeBytesId());
        EXPECT_EQ(*valueClone, item.GetAttributeBytesValue());
        EXPECT_NE(valueClone.get(), &item.GetAttributeBytesValue());
        EXPECT_EQ(idClone->GetHash(), item.GetAttributeBytesId().GetHash());
        EXPECT_FALSE(item.GetDumpString().IsEmpty());
    }
}

TEST(AttributeBytesItemsTest, CopiedItemIsIndependent) {
    AttributeBytes original(AttributeBytesFeatureId(1), AttributeBytesIntegerValue(2, true));
    AttributeBytes copy = original;
    // Clearing the flag on the copy leaves the original specified, so copying duplicates the value
    // rather than sharing it. Assigning again restores equality.
    copy.GetAttributeBytesValue().SetIsSpecified(false);
    EXPECT_TRUE(original.GetAttributeBytesValue().IsSpecified());
    EXPECT_NE(copy, original);
    copy = original;
    EXPECT_EQ(copy, original);
}

// An item needs both parts: a null id or a null value throws ExceptionInvalidArgument.
TEST(AttributeBytesItemsTest, ItemNeedsIdAndValue) {
    EXPECT_THROW(AttributeBytes(nullptr, std::make_unique<AttributeBytesIntegerValue>(1, true)),
                 ExceptionInvalidArgument);
    EXPECT_THROW(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(1), nullptr), ExceptionInvalidArgument);
}

TEST(AttributeBytesRawListTest, KeepsInsertionOrder) {
    AttributeBytesRawList list;
    EXPECT_TRUE(list.IsEmpty());
    // Adds FeatureIds 5 down to 1 so that insertion order differs from numeric order.
    for (int i = 5; i > 0; --i) list.AddAttributeBytes(AttributeBytesFeatureId(i), AttributeBytesIntegerValue(i, true));
    ASSERT_EQ(list.GetSize(), 5u);
    std::vector<std::int32_t> seen;
    for (const AttributeBytes& item : list) {
        seen.push_back(item.GetAttributeBytesId().GetAs<AttributeBytesFeatureId>()->GetFeatureId());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    // Five items give valid indexes 0 to 4; index 5 throws instead of reading past the end.
    EXPECT_THROW(list.GetAt(5), ExceptionIndexOutOfBounds);
}

TEST(AttributeBytesRawListTest, DumpWritesItemsAndOptionallyNestedOnes) {
    std::vector<std::string> lines;
    // Saves the global log level and sink so that both can be restored before the assertions
    // below.
    const auto previousLevel = Logger::GetLevel();
    Logger::SetLevel(LogLevel::Debug);
    // The sink appends to the local vector by reference, so it must be removed before the test
    // leaves scope.
    auto previousSink = Logger::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    // Depth 2 gives one top-level item whose value holds a list, whose item holds the innermost
    // integer list.
    const AttributeBytesRawList list = test::MakeNestedList(2);

    list.Dump(false);
    const std::size_t flat = lines.size();
    lines.clear();
    list.Dump(true);
    const std::size_t nested = lines.size();

    Logger::SetSink(previousSink);
    Logger::SetLevel(previousLevel);
    // A flat dump writes a header plus one line for the single top-level item. A nested dump adds
    // a line for each of the two nested levels, giving four.
    EXPECT_EQ(flat, 2u);    // header and the one top-level item
    EXPECT_EQ(nested, 4u);  // plus one line per nested level
    ASSERT_FALSE(lines.empty());
    // The last line of the nested dump is the innermost integer item.
    EXPECT_NE(lines.back().find("Integer(1, specified)"), std::string::npos);
}

}  // namespace
}  // namespace pdcore
