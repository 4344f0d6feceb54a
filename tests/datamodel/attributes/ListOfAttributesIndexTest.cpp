#include <gtest/gtest.h>

#include <memory>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;

namespace {

constexpr int kCopies = 43;
constexpr int kSides = 46;
constexpr int kJobName = 78;
constexpr int kBookletGutter = 312;

std::shared_ptr<Attribute> Integer(int feature, int value) {
    return std::make_shared<Attribute>(std::make_unique<FeatureId>(feature), std::make_unique<IntegerValue>(value));
}

// A collection finds its members by the identifier they hold now, whatever a caller did to them
// through the references the collection hands out.
TEST(ListOfAttributesIndexTest, MembersAreFoundByTheIdentifierTheyHoldNow) {
    ListOfAttributes collection;
    Attribute& copies = collection.AddAttribute(Integer(kCopies, 1));
    Attribute& sides = collection.AddAttribute(Integer(kSides, 2));

    copies.SetAttributeId(std::make_unique<FeatureId>(kJobName));
    EXPECT_EQ(collection.GetAttribute(FeatureId(kCopies)), nullptr);
    EXPECT_EQ(collection.GetAttribute(FeatureId(kJobName)), &copies);

    // Assignment takes the other attribute's identifier too.
    sides = *Integer(kBookletGutter, 5);
    EXPECT_EQ(collection.GetAttribute(FeatureId(kSides)), nullptr);
    EXPECT_EQ(collection.GetAttribute(FeatureId(kBookletGutter)), &sides);

    // The renamed identifiers count as present; the freed ones can be added again.
    EXPECT_THROW(collection.AddAttribute(Integer(kJobName, 3)), ExceptionDuplicateAttributeId);
    Attribute& again = collection.AddAttribute(Integer(kCopies, 4));
    EXPECT_EQ(collection.GetAttribute(FeatureId(kCopies)), &again);

    EXPECT_TRUE(collection.RemoveAttribute(FeatureId(kJobName)));
    EXPECT_EQ(collection.GetAttribute(FeatureId(kJobName)), nullptr);
    EXPECT_EQ(collection.GetAttribute(FeatureId(kBookletGutter)), &sides);
    EXPECT_EQ(collection.GetNumberOfAttributes(), 2u);
}

// Two members renamed onto one identifier: the first is found; once it goes, the other.
TEST(ListOfAttributesIndexTest, OfTwoMembersWithOneIdentifierTheFirstIsFound) {
    ListOfAttributes collection;
    Attribute& copies = collection.AddAttribute(Integer(kCopies, 1));
    Attribute& sides = collection.AddAttribute(Integer(kSides, 2));
    EXPECT_FALSE(collection.HoldsAnIdentifierTwice());
    sides.SetAttributeId(std::make_unique<FeatureId>(kCopies));
    EXPECT_TRUE(collection.HoldsAnIdentifierTwice());
    EXPECT_EQ(collection.GetAttribute(FeatureId(kCopies)), &copies);
    collection.DeleteAttributeByIndex(0);
    EXPECT_EQ(collection.GetAttribute(FeatureId(kCopies)), &sides);
}

// A list made from elements is indexed as one built by AddAttribute, and refuses what it refuses.
TEST(ListOfAttributesIndexTest, ListMadeFromElementsIsIndexedAndChecked) {
    const ListOfAttributes list(ListValue::Elements{Integer(kCopies, 1), Integer(kSides, 2)});
    ASSERT_NE(list.GetAttribute(FeatureId(kSides)), nullptr);
    EXPECT_EQ(list.GetAttribute(FeatureId(kSides)), list.GetElements()[1].get());
    EXPECT_EQ(list.GetAttribute(FeatureId(kJobName)), nullptr);

    EXPECT_THROW(ListOfAttributes(ListValue::Elements{Integer(kCopies, 1), Integer(kCopies, 2)}),
                 ExceptionDuplicateAttributeId);
    EXPECT_THROW(ListOfAttributes(ListValue::Elements{std::make_shared<Attribute>(
                     std::make_unique<ListOfValuesItemId>(0), std::make_unique<IntegerValue>(1))}),
                 ExceptionInappropriateAttributeId);
    EXPECT_THROW(ListOfAttributes(ListValue::Elements{nullptr}), ExceptionInvalidAttributeOperationParamter);
}

// Taking another list's elements takes its index with them: the taker finds the elements it
// holds now and the emptied list finds none, also where the other index was out of date.
TEST(ListOfAttributesIndexTest, TakingElementsLeavesBothIndexesRight) {
    for (const bool renameFirst : {false, true}) {
        ListOfAttributes taker;
        taker.AddAttribute(Integer(kBookletGutter, 9));
        ListOfAttributes given;
        Attribute& copies = given.AddAttribute(Integer(kCopies, 1));
        Attribute& sides = given.AddAttribute(Integer(kSides, 2));
        if (renameFirst) copies.SetAttributeId(std::make_unique<FeatureId>(kJobName));

        ASSERT_TRUE(taker.AssignByTaking(given));
        EXPECT_EQ(taker.GetAttribute(FeatureId(kBookletGutter)), nullptr);
        EXPECT_EQ(taker.GetAttribute(FeatureId(renameFirst ? kJobName : kCopies)), &copies);
        EXPECT_EQ(taker.GetAttribute(FeatureId(kSides)), &sides);
        EXPECT_EQ(given.GetAttribute(FeatureId(kSides)), nullptr);
        EXPECT_EQ(given.GetNumberOfAttributes(), 0u);
        // Both go on working as lists.
        given.AddAttribute(Integer(kSides, 3));
        EXPECT_NE(given.GetAttribute(FeatureId(kSides)), nullptr);
        EXPECT_THROW(taker.AddAttribute(Integer(kSides, 4)), ExceptionDuplicateAttributeId);
    }
}

}  // namespace
