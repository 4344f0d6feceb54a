/*
 * Tests how special pages (inserts, covers and exceptions) are stored in the current settings and
 * kept in step with their list objects. The fixture's Insert and Select helpers pick items by
 * index from the insert list, and the stored form is read back through StoredInserts as "after
 * media" lines. Checks cover ordering by after page, promotion and demotion inside one page's
 * group, selections, the option whose value names which covers exist, cover blanking by cover
 * type, the summary's page order, and filling in a missing paper size.
 */
#include <gtest/gtest.h>

#include "datamodel/specialpages/SpecialPagesTestModel.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/specialpages/SelectedSpecialPageItems.h"
#include "pdcore/datamodel/specialpages/SpecialPagesSummaryItemList.h"

using namespace pdcore;
using namespace pdcore::test;

namespace {

using Lines = std::vector<std::string>;

// Adds to the shared model an index-based way to reach inserts and a reader for the option
// compared against the "cover-…" names.
class InsertsAndCoversTest : public SpecialPagesTestModel {
protected:
    // Indexes the insert list as it stands now, so after a promotion or demotion the same index
    // can name a different item.
    SpecialPageItemPtr Insert(std::uint32_t index) { return Services().GetOrCreateInserts().GetItems().at(index); }

    // Builds a fresh selection from the listed inserts at the given indices, in the order the
    // indices are given.
    SelectedSpecialPageItems Select(std::initializer_list<std::uint32_t> indices) {
        SelectedSpecialPageItems selection;
        for (const std::uint32_t index : indices) selection.AddSelectedItem(Insert(index));
        return selection;
    }

    std::string CoverOptions() {
        ValueId options;
        // An option that was never stored reads as "", which the cover test never expects once a
        // cover exists.
        if (Current().GetOptionValue(FeatureIdWithContext(FeatureId(272)), options) == Settings::READ_NOT_STORED) {
            return "";
        }
        return options.GetValueName().str();
    }
};

TEST_F(InsertsAndCoversTest, InsertsAreStoredByAfterPageKeepingTheOrderGivenWithinAPage) {
    ASSERT_TRUE(AddInserts({7, 2}, "bond"));
    ASSERT_TRUE(AddInserts({2, 0}, "glossy"));
    // Sorted by after page; within page 2 "bond" stays ahead of "glossy" because it was added
    // first.
    EXPECT_EQ(StoredInserts(), (Lines{"0 glossy", "2 bond", "2 glossy", "7 bond"}));
    // An insert after page 0 shows an empty page string; the one after page 7 shows "7".
    EXPECT_EQ(Insert(0)->GetPagesControlString(), CKString(""));
    EXPECT_EQ(Insert(3)->GetPagesControlString(), CKString("7"));
}

TEST_F(InsertsAndCoversTest, PromotionAndDemotionStayWithinTheInsertsAfterOnePage) {
    ASSERT_TRUE(AddInserts({3, 5}, "bond"));
    ASSERT_TRUE(AddInserts({5}, "glossy"));
    ASSERT_TRUE(AddInserts({5}, "stationery"));
    ASSERT_EQ(StoredInserts(), (Lines{"3 bond", "5 bond", "5 glossy", "5 stationery"}));

    // The first after its page cannot go up; the one before it is after another page.
    EXPECT_FALSE(Services().AreSelectedInsertsPromotable(Select({1})));
    // The refused promotion must also leave the stored order unchanged, which the check after the
    // next promotion relies on.
    EXPECT_FALSE(Services().PromoteInserts(Select({1})));
    EXPECT_TRUE(Services().AreSelectedInsertsPromotable(Select({2})));
    EXPECT_TRUE(Services().PromoteInserts(Select({2})));
    // Promoting index 2 swaps it with index 1, the only other insert after page 5 above it.
    EXPECT_EQ(StoredInserts(), (Lines{"3 bond", "5 glossy", "5 bond", "5 stationery"}));

    // Index 3 is last in the list, and index 0 is alone after page 3, so neither can move down.
    EXPECT_FALSE(Services().AreSelectedInsertsDemotable(Select({3})));
    EXPECT_FALSE(Services().AreSelectedInsertsDemotable(Select({0})));
    // Two selected move as one block.
    EXPECT_TRUE(Services().DemoteInserts(Select({1, 2})));
    // The block "5 glossy", "5 bond" moves below "5 stationery" while keeping its inner order.
    EXPECT_EQ(StoredInserts(), (Lines{"3 bond", "5 stationery", "5 glossy", "5 bond"}));
    // Refused because index 3 is already last after page 5; this failed call leaves no undo step.
    EXPECT_FALSE(Services().DemoteInserts(Select({2, 3})));

    // The list objects follow the settings, and a promotion is one step of undo.
    EXPECT_EQ(Insert(1)->GetSettingsIndex(), 1u);
    // Takes back only the block demotion, the last kept step, so the earlier promotion stays in
    // place.
    manager.UndoLastTransaction();
    EXPECT_EQ(StoredInserts(), (Lines{"3 bond", "5 glossy", "5 bond", "5 stationery"}));
    // The list object still holds four items after the undo, matching the four stored entries.
    EXPECT_EQ(Services().GetOrCreateInserts().GetSize(), 4u);
}

TEST_F(InsertsAndCoversTest, ASelectionFollowsTheItemsItHolds) {
    ASSERT_TRUE(AddInserts({5, 5, 9}, "bond"));
    SelectedSpecialPageItems selection = Select({1, 2});
    EXPECT_TRUE(selection.AreItemsOfOneType());
    // The two pages are shown once each, separated by a comma.
    EXPECT_EQ(selection.GetPagesControlString(), CKString("5, 9"));
    // Deselects by settings location, which the item reports itself, not by list index.
    selection.DeselectItem(Insert(2)->GetLocation());
    EXPECT_EQ(selection.GetNumberSelected(), 1u);
    // Only index 1 is selected now, the second insert after page 5, so it can move above the
    // first.
    EXPECT_TRUE(Services().PromoteInserts(selection));
    // The selected item moved up with its settings entry.
    EXPECT_EQ(selection.GetFirstSelectedItem()->GetSettingsIndex(), 0u);
    // Deletes through the same selection object, which still points at the promoted item now at
    // index 0.
    EXPECT_TRUE(Services().DeleteItems(selection));
    EXPECT_EQ(StoredInserts(), (Lines{"5 bond", "9 bond"}));
}

// Each cover added or deleted rewrites the cover option, and writing the option from outside
// changes which covers the list reports.
TEST_F(InsertsAndCoversTest, CoverOptionsSayWhichCoversExist) {
    Covers& covers = Services().GetOrCreateCovers();
    EXPECT_EQ(covers.GetFrontCover(), nullptr);
    ASSERT_NE(Services().AddCover(CoverItem::COVER_BACK), nullptr);
    // With only a back cover the option reads "cover-back-only"; adding the front turns it into
    // "cover-both-different".
    EXPECT_EQ(CoverOptions(), "cover-back-only");
    ASSERT_NE(Services().AddCover(CoverItem::COVER_FRONT), nullptr);
    EXPECT_EQ(CoverOptions(), "cover-both-different");
    EXPECT_TRUE(covers.IsAFrontCover());
    EXPECT_TRUE(covers.IsABackCover());
    // A newly added front cover counts as blank until its type option says otherwise.
    EXPECT_TRUE(covers.GetFrontCover()->IsCoverBlank());

    EXPECT_TRUE(Services().DeleteItem(*covers.GetFrontCover()));
    EXPECT_EQ(CoverOptions(), "cover-back-only");
    // Deleting the front cover removes the stored entry at 197 and leaves the one at 198.
    EXPECT_EQ(Current().GetAttributeValue(FeatureIdWithContext(FeatureId(197))), nullptr);
    EXPECT_NE(Current().GetAttributeValue(FeatureIdWithContext(FeatureId(198))), nullptr);

    // Set from elsewhere, the options are read back.
    manager.GetOptionFeature(FeatureIdWithContext(FeatureId(272)))
        .SetValue(ValueId(FeatureId(272), CKString("cover-front-only")));
    // Covers reads the option back, so "cover-front-only" reports a front cover and no back cover,
    // with no cover call made.
    EXPECT_NE(covers.GetFrontCover(), nullptr);
    EXPECT_EQ(covers.GetBackCover(), nullptr);

    // Deleting everything leaves "cover-none", and the entry at 198 goes as well.
    EXPECT_TRUE(Services().DeleteAllItems());
    EXPECT_EQ(CoverOptions(), "cover-none");
    EXPECT_EQ(Current().GetAttributeValue(FeatureIdWithContext(FeatureId(198))), nullptr);
}

// Loops over cover type values and checks IsCoverBlank after each one; only "print-none" makes the
// cover blank.
TEST_F(InsertsAndCoversTest, ACoverPrintsUnlessItsTypeSaysNone) {
    const std::shared_ptr<CoverItem> front = Services().AddCover(CoverItem::COVER_FRONT);
    const FeatureId type(186);
    const struct {
        const char* value;
        bool blank;
    } cases[] = {{"print-none", true}, {"print-front", false}};
    for (const auto& test : cases) {
        // The option is set through the cover's own feature reference, so the value lands under
        // that cover's entry.
        Services().GetSpecialPageFeatureRef(*front).GetOptionFeature(type).SetValue(
            ValueId(type, CKString(test.value)));
        EXPECT_EQ(front->IsCoverBlank(), test.blank) << test.value;
    }
}

TEST_F(InsertsAndCoversTest, TheSummaryPutsEveryKindInPageOrder) {
    Services().AddCover(CoverItem::COVER_BACK);
    ASSERT_TRUE(AddInserts({0}, "bond"));
    ASSERT_TRUE(AddExceptions({PageRange(1, 1)}, "glossy"));
    Services().AddCover(CoverItem::COVER_FRONT);

    // The covers and the other items are added out of page order; the summary must sort them.
    SpecialPagesSummaryItemList summary;
    summary.PopulateFromSpecialPages(Services());
    std::vector<SpecialPageItem::OrderEnum> kinds;
    for (const SpecialPageItemPtr& item : summary.GetItemList()) kinds.push_back(item->GetSamePageOrderEnum());
    // Front cover first, then the insert after page 0, the exception on page 1, and the back cover
    // last.
    EXPECT_EQ(kinds, (std::vector<SpecialPageItem::OrderEnum>{
                         SpecialPageItem::SPO_FRONT_COVER, SpecialPageItem::SPO_INSERT, SpecialPageItem::SPO_EXCEPTION,
                         SpecialPageItem::SPO_BACK_COVER}));
    // Index 2 is the exception, whose page string is its single page "1".
    EXPECT_EQ(summary.GetItemList()[2]->GetPagesControlString(), CKString("1"));

    bool any = false;
    // Adding an insert also sets this named boolean feature to true.
    manager.GetBooleanFeature(FeatureIdWithContext(FeatureId(CKString("vndr-one-or-more-inserts")))).GetValue(any);
    EXPECT_TRUE(any);
}

}  // namespace

namespace {

// Only the insert with no paper of its own and the front cover entry get the width given; the
// insert set to "auto" is left alone.
TEST_F(InsertsAndCoversTest, OnlyPagesThatNameNoPaperGetTheSizeGiven) {
    ASSERT_TRUE(AddInserts({1, 2}, "bond"));
    // Setting "media" on Insert(1) is what makes the fill below skip it.
    Services()
        .GetSpecialPageFeatureRef(*Insert(1))
        .GetOptionFeature(FeatureId(CKString("media")))
        .SetValue(ValueId(FeatureId(CKString("media")), CKString("auto")));
    Services().AddCover(CoverItem::COVER_FRONT);
    // Returns true because at least one entry got a size.
    EXPECT_TRUE(Services().EnsurePaperSizeIsSpecified(21000, 29700));
    // Reads the width stored under media-col, media-size, x-dimension of an entry's settings path.
    auto width = [&](const FeatureIdWithContext& entry) {
        FeatureIdWithContext path(entry);
        path.PushFeature(FeatureIdWithContext{FeatureId(CKString("media-col")), FeatureId(CKString("media-size")),
                                              FeatureId(CKString("x-dimension"))});
        // Starts at 0, the value the test expects for an entry that received no width.
        std::int32_t value = 0;
        Current().GetIntegerValue(path, value);
        return value;
    };
    EXPECT_EQ(width(Insert(0)->GetLocation()), 21000);
    EXPECT_EQ(width(Insert(1)->GetLocation()), 0);  // it names its paper
    // The front cover entry at 197 gets the width as well, since covers also take part.
    EXPECT_EQ(width(FeatureIdWithContext(FeatureId(197))), 21000);
    // A second call with other numbers changes nothing and returns false, because every entry that
    // needed a size now has one.
    EXPECT_FALSE(Services().EnsurePaperSizeIsSpecified(1, 1));  // nothing left to do
}

}  // namespace
