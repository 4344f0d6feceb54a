/*
 * Tests how attributes act as transactors. Each element should reach its parent transactor, the
 * manager and the policies through the tree, and it becomes transactable only when a manager is
 * above it. Other tests cover moving an element, detaching it, and releasing its collection or its
 * manager first, along with what undo restores and what the dump and TransactionStatus strings
 * report. Most tests use TransactionFixture. The lifetime and basics tests build their own objects
 * so they can control the order of destruction or run with no manager at all.
 */
#include <gtest/gtest.h>

#include <regex>

#include "datamodel/transactions/TransactionTestSupport.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionStatus.h"

using namespace pdcore;
using namespace pdcore::testing;
using namespace pdcore::DataModelIds;

namespace {

using TransactorTest = TransactionFixture;

// Checks that each element's parent is the attribute that holds its list, and that its path is
// that parent's path plus its own step. A list item adds an item index rather than a feature.
TEST_F(TransactorTest, ElementsHaveTheAttributeHoldingTheirListAsParentAndExtendItsPath) {
    Attribute& finishings = AddCollection(features::kFinishingsCol);
    Attribute& gamut = AddInteger(features::kAutomaticGamut, 1, &finishings);
    Attribute& media = AddCollection(features::kMediaCol, &finishings);
    Attribute& inMedia = AddInteger(features::kEnhancedGamut, 1, &media);
    auto list = std::make_unique<ListOfValues>(AVTE_RANGEOFINTEGER);
    list->AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(1, 2)));
    list->AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(5, 9)));
    Attribute& ranges = RootList().AddAttribute(MakeAttribute(features::kPageRanges, std::move(list)));

    struct Case {
        const char* what;
        Attribute* attribute;
        Transactor* parent;
        FeatureIdWithContext path;
    };
    // media's expected path is just kMediaCol, not kFinishingsCol then kMediaCol, and inMedia
    // extends from there. Index 1 is the second range, 5 to 9.
    const Case cases[] = {
        {"root", root.get(), manager.GetRootTransactor().get(), FeatureIdWithContext()},
        {"collection", &finishings, root.get(), Path({features::kFinishingsCol})},
        {"member", &gamut, &finishings, Path({features::kFinishingsCol, features::kAutomaticGamut})},
        // An implied parent stands in for the collection that encloses it.
        {"implied parent", &media, &finishings, Path({features::kMediaCol})},
        {"inside implied parent", &inMedia, &media, Path({features::kMediaCol, features::kEnhancedGamut})},
        {"list item", &AsList(ranges).GetAttributeByIndex(1), &ranges, Path({features::kPageRanges}).PushItem(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.attribute->GetParentTransactorPtr(), c.parent);
        EXPECT_EQ(c.attribute->GetTransactionManagerPtr(), &manager);
        EXPECT_EQ(c.attribute->GetFeaturePoliciesPtr(), &policies);
        // Asserted before the path is read, because a transactor that cannot be transacted has no
        // path (see the basics test below).
        ASSERT_TRUE(c.attribute->CanBeTransacted());
        EXPECT_EQ(FeatureIdWithContext(*c.attribute->GetSettingIdWithContext()), c.path);
    }
}

// gamut already has finishings as its parent before anything is hung, yet it is not transactable.
// Adding finishings to the root list passes the manager down, and the write followed by undo
// brings back 1, so the change was recorded.
TEST_F(TransactorTest, TreeBuiltApartJoinsTransactionsWhenItIsHung) {
    auto finishings = MakeAttribute(features::kFinishingsCol, std::make_unique<ListOfAttributes>());
    Attribute& gamut = static_cast<ListOfAttributes&>(AsList(*finishings))
                           .AddAttribute(MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(1)));
    EXPECT_EQ(gamut.GetParentTransactorPtr(), finishings.get());
    EXPECT_FALSE(gamut.CanBeTransacted());  // no manager above it yet

    RootList().AddAttribute(finishings);
    EXPECT_EQ(gamut.GetTransactionManagerPtr(), &manager);
    ASSERT_TRUE(gamut.CanBeTransacted());
    EXPECT_EQ(FeatureIdWithContext(*gamut.GetSettingIdWithContext()),
              Path({features::kFinishingsCol, features::kAutomaticGamut}));
    Write(gamut, 2);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(gamut).GetValue(), 1);
}

// Removal clears the parent. Write still sets 2 inside a transaction, but nothing is recorded, so
// CanUndo stays false.
TEST_F(TransactorTest, SettingTakenOutOfItsListLeavesItsParent) {
    auto copies = MakeAttribute(features::kCopies, std::make_unique<IntegerValue>(1));
    RootList().AddAttribute(copies);
    ASSERT_TRUE(copies->CanBeTransacted());
    RootList().RemoveAttribute(FeatureId(features::kCopies));
    EXPECT_EQ(copies->GetParentTransactorPtr(), nullptr);
    EXPECT_FALSE(copies->CanBeTransacted());
    Write(*copies, 2);
    EXPECT_FALSE(manager.CanUndo());
}

// gamut is kept alive by its own shared_ptr. Once the root list is cleared and finishings is
// released, its parent pointer reads null, and the dump says so.
TEST_F(TransactorTest, ElementOutlivingItsCollectionIsDetached) {
    auto finishings = MakeAttribute(features::kFinishingsCol, std::make_unique<ListOfAttributes>());
    auto gamut = MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(1));
    static_cast<ListOfAttributes&>(AsList(*finishings)).AddAttribute(gamut);
    RootList().AddAttribute(finishings);
    RootList().RemoveAllAttributes();
    finishings.reset();
    EXPECT_EQ(gamut->GetParentTransactorPtr(), nullptr);
    EXPECT_FALSE(gamut->CanBeTransacted());
    EXPECT_NE(gamut->GetDumpDisplayString().Find(CKString("Parent Transactor: 0x0 (none)")), CKString::npos);
}

TEST_F(TransactorTest, ReparentingInATransactionIsReversedOnUndo) {
    auto gamut = MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(1));
    Attribute& finishings = AddCollection(features::kFinishingsCol);
    static_cast<ListOfAttributes&>(AsList(finishings)).AddAttribute(gamut);
    Attribute& media = AddCollection(features::kMediaCol);

    // Removal and addition happen in one transaction. Undo reverses both: gamut goes back to
    // finishings, media is emptied and gamut's path is restored.
    manager.BeginTransaction();
    static_cast<ListOfAttributes&>(AsList(finishings)).RemoveAttribute(FeatureId(features::kAutomaticGamut));
    static_cast<ListOfAttributes&>(AsList(media)).AddAttribute(gamut);
    manager.EndTransaction(true);
    EXPECT_EQ(gamut->GetParentTransactorPtr(), &media);

    manager.UndoLastTransaction();
    EXPECT_EQ(gamut->GetParentTransactorPtr(), &finishings);
    EXPECT_EQ(AsList(media).GetNumberOfAttributes(), 0u);
    ASSERT_TRUE(gamut->CanBeTransacted());
    EXPECT_EQ(FeatureIdWithContext(*gamut->GetSettingIdWithContext()),
              Path({features::kFinishingsCol, features::kAutomaticGamut}));
}

// The parent is set at once, but gamut becomes transactable only at the next BeginTransaction. The
// write inside that transaction is recorded, so undo restores 1.
TEST_F(TransactorTest, ParentSetForANewTransactionActivatesWhenTheNextOneBegins) {
    auto late = MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(1));
    ASSERT_TRUE(root->CanBeTransacted());
    late->ProcessParentTransactorChangeOnNewTransaction(root.get());
    EXPECT_EQ(late->GetParentTransactorPtr(), root.get());
    EXPECT_FALSE(late->CanBeTransacted());

    manager.BeginTransaction();
    EXPECT_TRUE(late->CanBeTransacted());
    AsInteger(*late).SetValue(2);
    manager.EndTransaction(true);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(*late).GetValue(), 1);
}

// The count goes 1, 2, 1, 0, and the extra EndChange does not take it below 0. The nesting yields
// one recorded version.
TEST_F(TransactorTest, OnlyTheOutermostChangeOfANestingIsRecorded) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    manager.BeginTransaction();
    copies.BeginChange();
    copies.BeginChange();
    EXPECT_EQ(copies.GetChangeNestingCount(), 2);
    copies.EndChange();
    copies.EndChange();
    copies.EndChange();  // unmatched: the count stays at 0
    EXPECT_EQ(copies.GetChangeNestingCount(), 0);
    manager.EndTransaction(true);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1u);
}

// The manager is held in a unique_ptr so it can go before the settings, while rootTransactor keeps
// the root transactor alive. After the reset, copies reports no manager. The later write and the
// release of root then run with no manager behind them.
TEST(TransactorLifetimeTest, SettingsOutlivingTheirManagerStopReportingToIt) {
    FeatureChangeObserverManager featureChanges{CKString("FeatureChanges")};
    EventObserverManager events{CKString("Events")};
    const FeaturePolicies policies(DM_MODE_DOC_AND_DEVICE);
    auto manager = std::make_unique<TransactionManager>(featureChanges, events, policies);
    const std::shared_ptr<Transactor> rootTransactor = manager->GetRootTransactor();  // the store keeps it
    auto root = MakeAttribute(FEATURE_ROOT, std::make_unique<ListOfAttributes>());
    root->ProcessParentTransactorChange(rootTransactor.get());
    Attribute& copies = static_cast<ListOfAttributes&>(AsList(*root))
                            .AddAttribute(MakeAttribute(features::kCopies, std::make_unique<IntegerValue>(1)));
    manager->RecordTransactions();
    manager->BeginTransaction();
    AsInteger(copies).SetValue(2);
    manager->EndTransaction(true);

    manager.reset();  // the services go before the settings
    EXPECT_EQ(copies.GetTransactionManagerPtr(), nullptr);
    AsInteger(copies).SetValue(3);
    root.reset();
}

// Each construction takes the next id, including copy construction, so a copy compares unequal to
// its source. The < comparison orders two distinct transactors one way only.
TEST(TransactorBasicsTest, IdsComeFromOneCounterAndCopiesAreNewTransactors) {
    const Transactor first;
    const Transactor second;
    EXPECT_GT(second.GetTransactorId(), first.GetTransactorId());
    const Transactor copy(first);
    EXPECT_GT(copy.GetTransactorId(), second.GetTransactorId());
    EXPECT_TRUE(first == first);
    EXPECT_FALSE(copy == first);
    EXPECT_NE(first < second, second < first);

    // The copied attribute gets a new id, and its value answers to the copy as its transactor
    // while still holding 4.
    Attribute original(std::make_unique<FeatureId>(features::kCopies), std::make_unique<IntegerValue>(4));
    const Attribute duplicate(original);
    EXPECT_NE(duplicate.GetTransactorId(), original.GetTransactorId());
    EXPECT_EQ(duplicate.GetAttributeValue().GetTransactor(), &duplicate);
    EXPECT_EQ(static_cast<const IntegerValue&>(duplicate.GetAttributeValue()).GetValue(), 4);
}

// The state stays undecided until CanBeTransacted is first asked, which settles it as not
// transactable. With no path, Begin and EndChange record nothing.
TEST(TransactorBasicsTest, WithoutManagerParentOrPoliciesNothingIsTransacted) {
    Transactor alone;
    EXPECT_EQ(alone.GetTransactableEnum(), Transactor::TE_UNDECIDED);
    EXPECT_FALSE(alone.CanBeTransacted());
    EXPECT_EQ(alone.GetTransactableEnum(), Transactor::TE_NOT_TRANSACTABLE);
    EXPECT_EQ(alone.GetSettingIdWithContext(), nullptr);
    alone.BeginChange();
    alone.EndChange();
    EXPECT_EQ(alone.GetNumberOfPreviousVersionsRecorded(), 0u);
}

// After one kept write, the dump reports one stored version. The pattern accepts any addresses and
// names and allows the parent's path to be empty.
TEST_F(TransactorTest, DumpText) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Write(copies, 2);
    const std::string text = copies.GetDumpDisplayString().c_str();
    EXPECT_TRUE(std::regex_match(text, std::regex("Transactor\\(0x[0-9a-f]+\\) \\(.+\\) - Parent Transactor: "
                                                  "0x[0-9a-f]+ \\(.+\\), Transactable enum: 3, # of previous "
                                                  "versions stored: 1, SettingIdWithContext: .+, Parent's "
                                                  "SettingIdWithContext: .*")))
        << text;
}

// Traced: begin and begin leave two calls open, end(false) leaves one, and end(true) closes the
// transaction. A false given at any end marks the changes for undo even though the last end passed
// true. Reset returns the status to keeping changes.
TEST(TransactionStatusTest, CountsBeginsAndRemembersARefusal) {
    TransactionStatus status;
    status.EndTransactionRequested(false);  // nothing open: ignored
    EXPECT_FALSE(status.IsOpen());
    EXPECT_TRUE(status.KeepChanges());

    status.BeginTransactionRequested();
    status.BeginTransactionRequested();
    status.EndTransactionRequested(false);
    EXPECT_TRUE(status.IsOpen());
    status.EndTransactionRequested(true);
    EXPECT_FALSE(status.IsOpen());
    EXPECT_FALSE(status.KeepChanges());
    const std::string text = status.GetDumpDisplayString().c_str();
    EXPECT_TRUE(std::regex_match(text, std::regex("TransactionStatus\\(0x[0-9a-f]+\\): Transaction is CLOSED with 0 "
                                                  "BeginTransaction calls still in play. Expecting to UNDO changes")))
        << text;

    status.Reset();
    EXPECT_TRUE(status.KeepChanges());
    status.BeginTransactionRequested();
    EXPECT_NE(std::string(status.GetDumpDisplayString().c_str())
                  .find("OPEN with 1 BeginTransaction calls still in "
                        "play. Expecting to KEEP"),
              std::string::npos);
}

}  // namespace
