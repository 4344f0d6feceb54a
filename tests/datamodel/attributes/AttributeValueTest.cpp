/*
 * Checks the data model's attribute values through their public behaviour. It covers creation by
 * syntax number, the specified flag, equality and ordering within and across syntaxes, and the
 * Begin and End change calls each mutation sends to a Transactor. The two list kinds are tested as
 * containers. ListOfValues keeps one element syntax and numbers items by position, and
 * ListOfAttributes keys items by identifier and refuses duplicates. Integer builds a ready
 * IntegerValue for the list tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Transactor.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Counts the change brackets a value reports.
class CountingTransactor : public Transactor {
public:
    // Matching begin and end counts show every change was closed.
    void BeginChange() override { ++begins; }
    void EndChange() override { ++ends; }
    int begins = 0;
    int ends = 0;
};

// Specified by default because a freshly built value is unspecified, as the factory and dump tests
// show.
std::unique_ptr<IntegerValue> Integer(int value, bool specified = true) {
    auto result = std::make_unique<IntegerValue>(value);
    result->SetIsSpecified(specified);
    return result;
}

}  // namespace

// Both the constructor and SetRange store the smaller bound first, so (10, 5) holds 5..10;
// ordering compares the lower bound first, so 1..9 sorts before 2..3, and equal lower bounds fall
// back to the upper.
TEST(PlainValuesTest, RangeOfIntegerSwapsBounds) {
    const RangeOfInteger range(10, 5);
    EXPECT_EQ(range.GetLowerBound(), 5);
    EXPECT_EQ(range.GetUpperBound(), 10);
    RangeOfInteger set;
    set.SetRange(3, -3);
    EXPECT_EQ(set, RangeOfInteger(-3, 3));
    EXPECT_TRUE(RangeOfInteger(1, 9) < RangeOfInteger(2, 3));
    EXPECT_TRUE(RangeOfInteger(1, 2) < RangeOfInteger(1, 3));
    EXPECT_TRUE(Resolution(600, 600, 3) < Resolution(600, 1200, 3));
}

TEST(AttributeValueFactoryTest, CreatesEveryKindUnspecifiedAndRejectsOthers) {
    // Walks every syntax number from AVTE_OPTION to AVTE_LISTOFATTRIBUTES; those from
    // AVTE_LISTOFVALUES on are lists.
    for (int syntax = AVTE_OPTION; syntax <= AVTE_LISTOFATTRIBUTES; ++syntax) {
        const auto value = AttributeValueFactory::CreateAttributeValue(syntax);
        EXPECT_EQ(value->GetAttributeValueType(), syntax);
        EXPECT_FALSE(value->IsSpecified());
        EXPECT_EQ(value->IsList(), syntax >= AVTE_LISTOFVALUES);
    }
    // 13 is one past AVTE_LISTOFATTRIBUTES, which is 12, so it throws like the numbers below the
    // range.
    for (const int bad : {0, 1, 13, -2}) {
        EXPECT_THROW(AttributeValueFactory::CreateAttributeValue(bad), ExceptionUnhandledSyntax) << bad;
    }
}

// A default OptionValue holds no value and ignores SetIsSpecified(true), while one holding a
// ValueId takes the flag in both directions.
TEST(OptionValueTest, WildcardValueNeverBecomesSpecified) {
    OptionValue unspecified;
    unspecified.SetIsSpecified(true);
    EXPECT_FALSE(unspecified.IsSpecified());
    OptionValue sides(ValueId(5420));
    sides.SetIsSpecified(true);
    EXPECT_TRUE(sides.IsSpecified());
    sides.SetIsSpecified(false);
    EXPECT_FALSE(sides.IsSpecified());
}

// An option holds either a ValueId or a FeatureId, and the accessor for the other kind throws.
TEST(OptionValueTest, HoldsValueOrFeatureAndRefusesTheWrongAccessor) {
    const OptionValue value(ValueId(5421));
    EXPECT_EQ(value.GetValueIdValue(), ValueId(5421));
    EXPECT_THROW(value.GetFeatureIdValue(), ExceptionInappropriateAttributeId);
    const OptionValue feature(FeatureId(43));
    EXPECT_EQ(feature.GetFeatureIdValue(), FeatureId(43));
    EXPECT_THROW(feature.GetValueIdValue(), ExceptionInappropriateAttributeId);
    EXPECT_EQ(value.GetAsSemaString(), CKString("two-sided-long-edge"));
    EXPECT_TRUE(OptionValue(ValueId(5420)).IsEqual(OptionValue(ValueId(5420))));
    EXPECT_FALSE(OptionValue(ValueId(5420)).IsEqual(OptionValue(ValueId(5421))));
    EXPECT_TRUE(OptionValue(ValueId(5420)).LessThan(OptionValue(ValueId(5421))));
}

TEST(AttributeValueTest, ComparisonAcrossSyntaxesOrdersBySyntaxNumber) {
    const OptionValue option(ValueId(9000));
    const IntegerValue integer(-5);
    const StringValue text(CKString("a"));
    EXPECT_TRUE(option.LessThan(integer));  // 2 < 3
    EXPECT_TRUE(integer.LessThan(text));    // 3 < 5
    EXPECT_FALSE(text.LessThan(option));
    EXPECT_FALSE(integer.IsEqual(IntegerValue(5)));
    EXPECT_TRUE(integer.IsEqual(IntegerValue(-5)));
    EXPECT_FALSE(integer.IsEqual(option));
    // Dimensions compare after unit conversion, so 1 inch equals 25.4 millimetres.
    EXPECT_TRUE(DimensionValue(Dimension(1, Dimension::UNITS_INCHES))
                    .IsEqual(DimensionValue(Dimension(25.4, Dimension::UNITS_MILLIMETERS))));
}

// Assign copies the value and its specified flag only between equal syntaxes; a mismatch returns
// false and leaves 7 in place.
TEST(AttributeValueTest, AssignCopiesContentAndFlagOnlyForTheSameSyntax) {
    IntegerValue target(1);
    EXPECT_TRUE(target.Assign(*Integer(7)));
    EXPECT_EQ(target.GetValue(), 7);
    EXPECT_TRUE(target.IsSpecified());
    EXPECT_FALSE(target.Assign(StringValue(CKString("7"))));
    EXPECT_EQ(target.GetValue(), 7);
}

// Attaching the transactor adds no calls; each of the three mutations then brackets itself once,
// giving 3 begins and 3 ends.
TEST(AttributeValueTest, ChangesAreBracketedForTheTransactor) {
    CountingTransactor transactor;
    IntegerValue value(1);
    value.ProcessTransactorChange(&transactor);
    value.SetValue(2);
    value.SetIsSpecified(true);
    value.Assign(IntegerValue(3));
    EXPECT_EQ(transactor.begins, 3);
    EXPECT_EQ(transactor.ends, 3);
    EXPECT_EQ(value.GetTransactor(), &transactor);
    EXPECT_EQ(value.Clone()->GetTransactor(), nullptr);  // a copy belongs to nobody yet
}

TEST(AttributeValueTest, DumpTexts) {
    // Text format is the syntax name, Specified or Unspecified, then the content: strings in
    // quotes, ranges in parentheses, resolutions as width x height without the third argument.
    EXPECT_EQ(Integer(42)->GetDumpDisplayString(false), CKString("AVTE_INTEGER is Specified: 42"));
    EXPECT_EQ(StringValue(CKString("x")).GetDumpDisplayString(false), CKString("AVTE_STRING is Unspecified: 'x'"));
    EXPECT_EQ(RangeOfIntegerValue(RangeOfInteger(1, 9)).GetDumpDisplayString(false),
              CKString("AVTE_RANGEOFINTEGER is Unspecified: (1, 9)"));
    EXPECT_EQ(ResolutionValue(Resolution(600, 1200, 3)).GetDumpDisplayString(false),
              CKString("AVTE_RESOLUTION is Unspecified: 600x1200"));
    // A list dumps only its item count and element syntax, not the items.
    ListOfValues list;
    list.AddAttributeValue(Integer(1));
    EXPECT_EQ(list.GetDumpDisplayString(false),
              CKString("AVTE_LISTOFVALUES is Unspecified: ListOfValues contains 1 elements of type AVTE_INTEGER. More "
                       "info available from Dump() method."));
}

TEST(AttributeValueTest, ScalarIsNotAList) {
    IntegerValue value(1);
    // GetListValue throws for a scalar and returns the list itself for a list.
    EXPECT_THROW(value.GetListValue(), ExceptionAttributeValueTypeMismatch);
    ListOfAttributes list;
    EXPECT_EQ(&static_cast<AttributeValue&>(list).GetListValue(), &list);
}

// Deleting index 1 from 0, 10, 20, 30 leaves 0, 20, 30, renumbered 0 to 2, so index 1 now holds
// 20.
TEST(ListOfValuesTest, ItemsAreNumberedByPositionAndRenumberedOnDelete) {
    ListOfValues list;
    for (int i = 0; i < 4; ++i) list.AddAttributeValue(Integer(i * 10));
    list.DeleteAttributeByIndex(1);
    ASSERT_EQ(list.GetNumberOfAttributes(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(list.GetAttributeByIndex(i).GetAttributeId().IsEqual(ListOfValuesItemId(i)));
    }
    EXPECT_EQ(static_cast<const IntegerValue&>(list.GetAttributeValueByIndex(1)).GetValue(), 20);
    // An index equal to the count is out of bounds for reads and deletes alike, and a null value
    // is refused.
    EXPECT_THROW(list.GetAttributeByIndex(3), ExceptionIndexOutOfBounds);
    EXPECT_THROW(list.DeleteAttributeByIndex(3), ExceptionIndexOutOfBounds);
    EXPECT_THROW(list.AddAttributeValue(nullptr), ExceptionInvalidAttributeOperationParamter);
}

TEST(ListOfValuesTest, HoldsOneElementSyntax) {
    ListOfValues list;
    // The first item fixes the element syntax; a different syntax then throws, and a list of lists
    // is refused even on an empty list, so the count stays 1.
    list.AddListAttribute(ListOfValuesItemId(), AVTE_RANGEOFINTEGER);
    EXPECT_EQ(list.GetElementSyntax(), AVTE_RANGEOFINTEGER);
    EXPECT_THROW(list.AddListAttribute(ListOfValuesItemId(), AVTE_STRING), ExceptionUnhandledSyntax);
    EXPECT_THROW(ListOfValues().AddListAttribute(ListOfValuesItemId(), AVTE_LISTOFVALUES), ExceptionUnhandledSyntax);
    EXPECT_EQ(list.GetNumberOfAttributes(), 1u);
}

TEST(ListOfValuesTest, AnElementOfAnotherSyntaxIsRefusedAndChangesNothing) {
    ListOfValues list;
    // The first value makes the list integer; a string through AddAttributeValue or a boolean
    // through AddAttribute then throws and leaves one integer item.
    list.AddAttributeValue(std::make_unique<IntegerValue>(2));
    EXPECT_THROW(list.AddAttributeValue(std::make_unique<StringValue>(CKString("two"))), ExceptionUnhandledSyntax);
    EXPECT_THROW(list.AddAttribute(std::make_shared<Attribute>(std::make_unique<ListOfValuesItemId>(),
                                                               std::make_unique<BooleanValue>(true))),
                 ExceptionUnhandledSyntax);
    EXPECT_EQ(list.GetNumberOfAttributes(), 1u);
    EXPECT_EQ(list.GetElementSyntax(), AVTE_INTEGER);
    EXPECT_EQ(list.GetDumpDisplayString(false).Find("elements of type AVTE_INTEGER") != CKString::npos, true);

    // A list constructed with a syntax refuses other syntaxes while still empty.
    ListOfValues typed(AVTE_RANGEOFINTEGER);
    EXPECT_THROW(typed.AddAttributeValue(std::make_unique<IntegerValue>(1)), ExceptionUnhandledSyntax);
    EXPECT_TRUE(typed.IsEmpty());
    typed.AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(1, 3)));
    EXPECT_EQ(typed.GetNumberOfAttributes(), 1u);
}

TEST(ListOfValuesTest, IteratorStopsAtTheEnd) {
    ListOfValues list;
    list.AddAttributeValue(Integer(5));
    auto it = list.GetListOfValuesIterator();
    ASSERT_FALSE(it.IsDone());
    EXPECT_TRUE(it.GetCurrentValue().IsEqual(IntegerValue(5)));
    it.Next();
    EXPECT_TRUE(it.IsDone());
    // Reading past the end throws instead of returning a value.
    EXPECT_THROW(it.GetCurrentValue(), ExceptionIteratorOutOfBounds);
}

// A second FeatureId(43) throws even with another syntax, ValueId and list item identifiers are
// refused, and a CapabilityId built from the same number 43 counts as a distinct key, giving 2
// items.
TEST(ListOfAttributesTest, RejectsDuplicatesAndIdentifiersItCannotHold) {
    ListOfAttributes list;
    list.AddListAttribute(FeatureId(43), AVTE_INTEGER);
    EXPECT_THROW(list.AddListAttribute(FeatureId(43), AVTE_STRING), ExceptionDuplicateAttributeId);
    EXPECT_THROW(list.AddListAttribute(ValueId(5420), AVTE_OPTION), ExceptionInappropriateAttributeId);
    EXPECT_THROW(list.AddListAttribute(ListOfValuesItemId(0), AVTE_OPTION), ExceptionInappropriateAttributeId);
    list.AddListAttribute(CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE), AVTE_RANGEOFINTEGER);
    ASSERT_EQ(list.GetNumberOfAttributes(), 2u);
    EXPECT_EQ(list.GetAttribute(FeatureId(43))->GetAttributeValue().GetAttributeValueType(), AVTE_INTEGER);
    EXPECT_EQ(list.GetAttribute(FeatureId(46)), nullptr);
    // RemoveAttribute reports true when the key was present.
    EXPECT_TRUE(list.RemoveAttribute(FeatureId(43)));
    EXPECT_EQ(list.GetAttribute(FeatureId(43)), nullptr);
    EXPECT_EQ(list.GetNumberOfAttributes(), 1u);
}

// After the original changes to 2, the deep clone keeps 1 and compares unequal, while the shallow
// clone shares the attribute and sees 2.
TEST(ListOfAttributesTest, CloneIsDeepAndShallowCloneShares) {
    ListOfAttributes list;
    list.AddAttribute(std::make_shared<Attribute>(std::make_unique<FeatureId>(43), Integer(1)));
    auto deep = list.Clone();
    auto shallow = list.ShallowClone();
    static_cast<IntegerValue&>(list.GetAttribute(FeatureId(43))->GetAttributeValue()).SetValue(2);
    const auto valueIn = [](const AttributeValue& copy) {
        return static_cast<const IntegerValue&>(
                   static_cast<const ListOfAttributes&>(copy).GetAttribute(FeatureId(43))->GetAttributeValue())
            .GetValue();
    };
    EXPECT_EQ(valueIn(*deep), 1);
    EXPECT_EQ(valueIn(*shallow), 2);
    EXPECT_FALSE(deep->IsEqual(list));
    EXPECT_TRUE(shallow->IsEqual(list));
}

// The owning Attribute is the transactor of its value, and cloning points each copied value at its
// copied Attribute rather than the original.
TEST(ListOfAttributesTest, ElementValuesReportToTheirAttribute) {
    ListOfAttributes list;
    Attribute& copies = list.AddListAttribute(FeatureId(43), AVTE_INTEGER);
    EXPECT_EQ(copies.GetAttributeValue().GetTransactor(), &copies);
    const auto copy = list.Clone();
    const Attribute* copied = static_cast<const ListOfAttributes&>(*copy).GetAttribute(FeatureId(43));
    EXPECT_EQ(copied->GetAttributeValue().GetTransactor(), copied);
}
