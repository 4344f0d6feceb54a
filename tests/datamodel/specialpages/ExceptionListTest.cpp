/*
 * Tests of the special-pages exception list through the SpecialPagesTestModel fixture, whose
 * helpers add page ranges with a named media and read the exceptions back in two ways. Most cases
 * compare both readings, so the settings value and the ExceptionList must stay in step. The tests
 * cover merging of touching ranges, cutting and splitting of overlapped ranges, ordering, the
 * entry limit, undo, editing, and changes written straight to the list feature, with its state
 * feature following.
 */
#include <gtest/gtest.h>

#include "datamodel/specialpages/SpecialPagesTestModel.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::test;

namespace {

using Lines = std::vector<std::string>;

class ExceptionListTest : public SpecialPagesTestModel {};

// 1-3 glossy is followed by a second range, and the two merge only when it starts right after page
// 3 and uses the same media.
TEST_F(ExceptionListTest, NeighboursMergeOnlyWhenTheyTouchAndAgree) {
    const struct {
        const char* name;
        PageRange second;
        const char* secondMedia;
        Lines expected;
    } cases[] = {
        {"touching, same media", {4, 6}, "glossy", {"1-6 glossy"}},
        {"touching, other media", {4, 6}, "bond", {"1-3 glossy", "4-6 bond"}},
        {"a page apart", {5, 6}, "glossy", {"1-3 glossy", "5-6 glossy"}},
    };
    for (const auto& test : cases) {
        // Clears the list so each case starts from only the ranges it adds.
        Services().DeleteAllItems();
        ASSERT_TRUE(AddExceptions({PageRange(1, 3)}, "glossy")) << test.name;
        ASSERT_TRUE(AddExceptions({test.second}, test.secondMedia)) << test.name;
        EXPECT_EQ(StoredExceptions(), test.expected) << test.name;
        EXPECT_EQ(ListedExceptions(), test.expected) << test.name;
    }
}

TEST_F(ExceptionListTest, ANewRangeTakesThePagesItSharesWithAnExistingOne) {
    const struct {
        const char* name;
        PageRange added;
        Lines expected;
    } cases[] = {
        {"inside: split in two", {3, 4}, {"1-2 bond", "3-4 glossy", "5-6 bond"}},
        {"over the end: cut, and the rest merged", {5, 9}, {"1-4 bond", "5-9 glossy"}},
        {"over the front", {0, 2}, {"0-2 glossy", "3-6 bond"}},
        {"over all of it", {1, 6}, {"1-6 glossy"}},
        {"around it", {1, 8}, {"1-8 glossy"}},
        {"after it", {9, 9}, {"1-6 bond", "9 glossy"}},
    };
    for (const auto& test : cases) {
        Services().DeleteAllItems();
        // In each case the glossy range overwrites the pages it shares with bond 1-6, and the bond
        // remainder is cut, split or dropped.
        ASSERT_TRUE(AddExceptions({PageRange(1, 6)}, "bond")) << test.name;
        ASSERT_TRUE(AddExceptions({test.added}, "glossy")) << test.name;
        EXPECT_EQ(StoredExceptions(), test.expected) << test.name;
        EXPECT_EQ(ListedExceptions(), test.expected) << test.name;
    }
}

TEST_F(ExceptionListTest, ARangeOverSeveralExceptionsFillsTheGapsBetweenThem) {
    ASSERT_TRUE(AddExceptions({PageRange(2, 3), PageRange(6, 7), PageRange(10, 12)}, "bond"));
    // 3-11 cuts 2-3 down to 2 and 10-12 down to 12, covers 6-7 whole and fills 4-5 and 8-9, which
    // leaves three items.
    ASSERT_TRUE(AddExceptions({PageRange(3, 11)}, "glossy"));
    EXPECT_EQ(StoredExceptions(), (Lines{"2 bond", "3-11 glossy", "12 bond"}));
    EXPECT_EQ(Services().GetOrCreateExceptions().GetSize(), 3u);
}

TEST_F(ExceptionListTest, RangesGivenOutOfOrderAreStoredInPageOrder) {
    ASSERT_TRUE(AddExceptions({PageRange(20, 20), PageRange(5, 6), PageRange(9, 9)}, "bond"));
    EXPECT_EQ(StoredExceptions(), (Lines{"5-6 bond", "9 bond", "20 bond"}));
    // Item i mirrors element i.
    const auto& items = Services().GetOrCreateExceptions().GetItems();
    // The ranges are given as 20, 5-6 and 9, and after sorting each item's settings index equals
    // its position.
    for (std::uint32_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->GetSettingsIndex(), i);
}

TEST_F(ExceptionListTest, TooManyExceptionsChangeNothing) {
    // Runs once with transaction recording on and once with it off, each on a fresh model.
    for (const bool recording : {true, false}) {
        ProductStringLoader strings;
        DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
        std::vector<DataSource*> none;
        model.PopulateFromSourceData(none);
        if (recording) model.RecordTransactions();
        SpecialPagesServices& services = model.GetSpecialPagesServices();
        auto first = services.CreateTemporaryExceptionItem();
        // The limit passed is 3, so two single-page exceptions fit.
        ASSERT_TRUE(services.AddExceptions({PageRange(1, 1), PageRange(5, 5)}, 3, *first));
        // A clone of feature 199's value, so the final check can show that the later successful
        // add changed it.
        const std::unique_ptr<AttributeValue> before =
            model.GetCurrentSettingsRef().GetAttributeValue(FeatureIdWithContext(FeatureId(199)))->Clone();

        auto second = services.CreateTemporaryExceptionItem();
        try {
            // Two more would make four, above the limit of 3, so the call throws and names its
            // method.
            services.AddExceptions({PageRange(8, 8), PageRange(10, 10)}, 3, *second);
            FAIL() << "no exception";
        } catch (const ExceptionMaximumSpecialPageItemsExceeded& failure) {
            EXPECT_EQ(failure.GetFunctionName(), CKString("SpecialPagesServices::AddExceptions"));
        }
        ExceptionList& list = services.GetOrCreateExceptions();
        EXPECT_EQ(list.GetSizeWithoutTemporariesAndDeletedItems(), 2u) << recording;
        // The item being edited is still there, still temporary, and can still be added.
        const AttributeValue* after =
            model.GetCurrentSettingsRef().GetAttributeValue(FeatureIdWithContext(FeatureId(199)));
        ASSERT_NE(after, nullptr);
        // Three stored items against two real exceptions, the extra one being the temporary item.
        EXPECT_EQ(static_cast<const ListOfValues*>(after)->GetNumberOfAttributes(), 3u) << recording;
        const SpecialPageItemPtr temporary = list.GetCorrespondingItem(second->GetLocation());
        ASSERT_NE(temporary, nullptr);
        EXPECT_TRUE(temporary->IsTemporary());
        // A single range now fits within the limit of 3.
        EXPECT_TRUE(services.AddExceptions({PageRange(8, 8)}, 3, *second)) << recording;
        EXPECT_EQ(list.GetSize(), 3u);
        EXPECT_FALSE(
            before->IsEqual(*model.GetCurrentSettingsRef().GetAttributeValue(FeatureIdWithContext(FeatureId(199)))));
    }
}

TEST_F(ExceptionListTest, TheListHoldsAtMost250Exceptions) {
    std::vector<PageRange> ranges;
    // Single pages 1, 3, 5 up to 499, each a page apart, so none touch and none merge.
    for (std::uint32_t page = 1; ranges.size() < 250; page += 2) ranges.emplace_back(page, page);
    // The limit argument of 1000 is above 250, yet the list reports itself full at 250.
    ASSERT_TRUE(AddExceptions(ranges, "bond", 1000));
    ExceptionList& list = Services().GetOrCreateExceptions();
    EXPECT_TRUE(list.MaximumEntriesReached());
    EXPECT_THROW(AddExceptions({PageRange(1000, 1000)}, "bond", 1000), ExceptionMaximumSpecialPageItemsExceeded);
    EXPECT_EQ(list.GetSizeWithoutTemporariesAndDeletedItems(), 250u);
    // Merging into an existing exception adds none and is taken.
    EXPECT_TRUE(AddExceptions({PageRange(2, 2)}, "bond", 1000));
    EXPECT_EQ(list.GetSizeWithoutTemporariesAndDeletedItems(), 249u);
}

TEST_F(ExceptionListTest, UndoOfAnAddRestoresThePreviousListExactly) {
    ASSERT_TRUE(AddExceptions({PageRange(1, 6)}, "bond"));
    ASSERT_TRUE(AddExceptions({PageRange(10, 12)}, "glossy"));
    // A temporary item set to glossy is the template for the new ranges.
    const std::shared_ptr<ExceptionItem> temporary = Services().CreateTemporaryExceptionItem();
    SetMedia(*temporary, "glossy");
    const std::unique_ptr<AttributeValue> before =
        Current().GetAttributeValue(FeatureIdWithContext(FeatureId(199)))->Clone();
    const Lines listedBefore = ListedExceptions();

    // Cuts, a split, a gap filled, merges and a sort: all one step.
    ASSERT_TRUE(Services().AddExceptions({PageRange(3, 4), PageRange(7, 9)}, 250, *temporary));
    ASSERT_EQ(StoredExceptions(), (Lines{"1-2 bond", "3-4 glossy", "5-6 bond", "7-12 glossy"}));
    manager.UndoLastTransaction();

    const AttributeValue* restored = Current().GetAttributeValue(FeatureIdWithContext(FeatureId(199)));
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->IsEqual(*before));
    EXPECT_EQ(ListedExceptions(), listedBefore);
    // The state feature reads true after the undo, since exceptions remain.
    bool any = false;
    manager.GetBooleanFeature(FeatureIdWithContext(FeatureId(CKString("vndr-one-or-more-exceptions")))).GetValue(any);
    EXPECT_TRUE(any);
}

TEST_F(ExceptionListTest, EditingAnExceptionMovesItsSettingsToTheNewPages) {
    ASSERT_TRUE(AddExceptions({PageRange(1, 2), PageRange(8, 9)}, "bond"));
    // The second item covers 8-9; editing it to 2-4 moves its glossy media there, drops 8-9 and
    // cuts 1-2 down to 1.
    const SpecialPageItemPtr second = Services().GetOrCreateExceptions().GetItems()[1];
    SetMedia(*second, "glossy");
    ASSERT_TRUE(Services().EditAndCreateExceptions({PageRange(2, 4)}, 250, *second));
    EXPECT_EQ(StoredExceptions(), (Lines{"1 bond", "2-4 glossy"}));
}

TEST_F(ExceptionListTest, ATemplateThatIsNoTemporaryItemAddsNothing) {
    ASSERT_TRUE(AddExceptions({PageRange(1, 2)}, "bond"));
    const SpecialPageItemPtr existing = Services().GetOrCreateExceptions().GetItems()[0];
    // An item already in the list is not a temporary item, so the add returns false and stores
    // nothing.
    EXPECT_FALSE(Services().AddExceptions({PageRange(5, 5)}, 250, *existing));
    EXPECT_EQ(StoredExceptions(), (Lines{"1-2 bond"}));
}

TEST_F(ExceptionListTest, ChangesFromElsewhereAreReadBackAndTheStateFeatureFollows) {
    const FeatureIdWithContext state(FeatureId(CKString("vndr-one-or-more-exceptions")));
    bool any = true;
    // The state feature reads false while no exception is stored.
    manager.GetBooleanFeature(state).GetValue(any);
    EXPECT_FALSE(any);
    ASSERT_TRUE(AddExceptions({PageRange(1, 2), PageRange(5, 5)}, "bond"));
    manager.GetBooleanFeature(state).GetValue(any);
    EXPECT_TRUE(any);

    // Writes go straight to the list feature, and the exception list picks them up.
    ListOfValuesRef list = manager.GetListOfValues(FeatureIdWithContext(FeatureId(199)));
    list.DeleteItem(0u);
    EXPECT_EQ(ListedExceptions(), (Lines{"5 bond"}));
    // Deleting every item empties the exception list and turns the state feature false.
    list.DeleteAllItems();
    EXPECT_TRUE(Services().GetOrCreateExceptions().IsEmpty());
    manager.GetBooleanFeature(state).GetValue(any);
    EXPECT_FALSE(any);
    // Undo reaches the list too.
    manager.UndoLastTransaction();
    EXPECT_EQ(ListedExceptions(), (Lines{"5 bond"}));
    manager.GetBooleanFeature(state).GetValue(any);
    EXPECT_TRUE(any);
}

}  // namespace
