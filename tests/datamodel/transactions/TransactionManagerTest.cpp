/*
 * Tests the transaction manager that records setting changes and undoes the most recent kept step.
 * Nested transactions are decided only at their outermost end, and a group merges its transactions
 * into one undo step. An empty or rolled-back transaction leaves the earlier step undoable. Undo
 * restores each changed setting's first value and specified flag, sends one bundle of change
 * reports (or holds it while notifications are disabled), and sends an undo-state event only when
 * CanUndo changes. Further tests cover settings that are never transacted, transactors destroyed
 * mid-transaction, list items, TransactionRef scopes and observers that throw during delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "datamodel/transactions/TransactionTestSupport.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"

using namespace pdcore;
using namespace pdcore::testing;
using namespace pdcore::DataModelIds;
using ::testing::UnorderedElementsAre;

namespace {

using TransactionManagerTest = TransactionFixture;

// Keeps just the setting path of each recorded change, so tests can match them in any order.
std::vector<FeatureIdWithContext> Settings(const FeatureChangeRecorder& recorder) {
    std::vector<FeatureIdWithContext> settings;
    for (const RecordedChange& change : recorder.changes) settings.push_back(change.setting);
    return settings;
}

// The four cases run one after another on the same setting, each starting from the value the
// previous one left.
TEST_F(TransactionManagerTest, NestedTransactionIsKeptOrRolledBackByItsOutermostEnd) {
    struct Case {
        bool innerKeeps;
        bool outerKeeps;
        bool kept;
    };
    // Only the case where both ends keep is kept; any false at either level rolls back the whole
    // nest.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    // The backup taken for this starting value is what the final undo brings back.
    Attribute& copies = AddInteger(features::kCopies, 1);
    Write(copies, 3);  // an earlier step, undoable until a nested transaction is kept
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inner " << c.innerKeeps << ", outer " << c.outerKeeps);
        // Read per case: 3 at the start, 13 after the first kept case, and still 13 afterwards
        // since later cases roll back.
        const int before = AsInteger(copies).GetValue();
        manager.BeginTransaction();
        manager.BeginTransaction();
        AsInteger(copies).SetValue(before + 10);
        manager.EndTransaction(c.innerKeeps);
        // Nothing is decided before the outermost end.
        EXPECT_EQ(AsInteger(copies).GetValue(), before + 10);
        // An open outer transaction hides every undo step, including the earlier one.
        EXPECT_FALSE(manager.CanUndo());
        manager.EndTransaction(c.outerKeeps);
        EXPECT_EQ(AsInteger(copies).GetValue(), c.kept ? before + 10 : before);
        EXPECT_TRUE(manager.CanUndo());
        // A rolled-back nest does not add a step, so one transaction remains throughout.
        EXPECT_EQ(manager.GetNumberOfTransactions(), 1u);
    }
    // The rollbacks left case one's step in place, so this undo goes from 13 back to 3.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 3);  // the one kept transaction
    EXPECT_FALSE(manager.CanUndo());
}

// Ending a transaction with no writes must not add a step, replace an earlier one or send an
// undo-state event.
TEST_F(TransactionManagerTest, TransactionThatChangesNothingLeavesNoUndoStep) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    manager.BeginTransaction();
    manager.EndTransaction(true);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(manager.GetNumberOfTransactions(), 0u);
    EXPECT_EQ(undoStates.Count(), 0u);

    // This kept write is what the later undo must still reach past the empty transaction.
    Write(copies, 2);
    manager.BeginTransaction();
    manager.EndTransaction(true);
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_EQ(manager.GetNumberOfTransactions(), 1u);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);  // the empty one did not push the real one out
}

// Only one step is kept at a time; a newer write discards the backup of the older one.
TEST_F(TransactionManagerTest, OnlyTheLastKeptTransactionCanBeUndone) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& gamut = AddInteger(features::kAutomaticGamut, 10);
    Write(copies, 2);
    Write(copies, 3);
    // After writes to 2 and then 3 only the second backup remains, so undo reaches 2 and no
    // further.
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1u);  // the first one's backup is gone
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    EXPECT_FALSE(manager.CanUndo());

    // Writes 4 and then 11 to gamut; the second step replaces the first, so copies loses its
    // backup.
    Write(copies, 4);
    Write(gamut, 11);
    EXPECT_EQ(manager.GetNumberOfTransactions(), 1u);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 0u);
    EXPECT_EQ(gamut.GetNumberOfPreviousVersionsRecorded(), 1u);
    // Undoing restores gamut only; copies stays at 4 because its step is gone.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(gamut).GetValue(), 10);
    EXPECT_EQ(AsInteger(copies).GetValue(), 4);
    manager.UndoLastTransaction();  // nothing left to undo
    EXPECT_EQ(AsInteger(copies).GetValue(), 4);
}

// Each write's backup may be made in the storage of one discarded before: every undo still finds
// the value and the specified flag its setting had before the undone write.
TEST_F(TransactionManagerTest, EveryUndoOfALongRunOfWritesRestoresValueAndFlag) {
    // Alternates two settings and both flag values, so a backup can reuse storage freed by a
    // setting's own or the other setting's earlier backup.
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& gamut = AddInteger(features::kAutomaticGamut, 10);
    struct Step {
        Attribute* setting;
        int value;
        bool specified;
    };
    const std::vector<Step> steps = {{&copies, 2, true},  {&copies, 3, false}, {&gamut, 11, true}, {&copies, 4, true},
                                     {&gamut, 12, false}, {&gamut, 13, true},  {&copies, 5, true}, {&copies, 6, false}};
    // Sets the value and then the flag in one kept transaction, so the flag's change is part of
    // the same step.
    auto write = [&](const Step& step) {
        manager.BeginTransaction();
        AsInteger(*step.setting).SetValue(step.value);
        AsInteger(*step.setting).SetIsSpecified(step.specified);
        manager.EndTransaction(true);
    };
    // Each step writes, undoes, checks the value and flag from before, then writes again so the
    // next step starts from the new value.
    for (const Step& step : steps) {
        const int value = AsInteger(*step.setting).GetValue();
        const bool specified = AsInteger(*step.setting).IsSpecified();
        write(step);
        manager.UndoLastTransaction();
        EXPECT_EQ(AsInteger(*step.setting).GetValue(), value) << step.value;
        EXPECT_EQ(AsInteger(*step.setting).IsSpecified(), specified) << step.value;
        write(step);
        EXPECT_EQ(AsInteger(*step.setting).GetValue(), step.value);
    }
    // Takes back the last step, copies 6 not specified, back to 5 specified from the step before
    // it; gamut keeps 13.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 5);
    EXPECT_TRUE(AsInteger(copies).IsSpecified());
    EXPECT_EQ(AsInteger(gamut).GetValue(), 13);
}

// Three writes inside a group become one step, and undo restores all three settings at once.
TEST_F(TransactionManagerTest, GroupOfThreeTransactionsIsUndoneAsOneStep) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& automatic = AddInteger(features::kAutomaticGamut, 10);
    Attribute& enhanced = AddInteger(features::kEnhancedGamut, 20);
    Write(copies, 2);

    // Opening a group adds a level and hides the step written just before it.
    manager.BeginGroupTransaction();
    EXPECT_FALSE(manager.CanUndo());  // nothing in the group yet
    Write(copies, 3);
    Write(automatic, 11);
    Write(enhanced, 21);
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_EQ(manager.GetNumberOfTransactions(), 2u);  // a group keeps its newest apart, the rest merged
    // Keeping the group merges its two held transactions into one and closes its level, leaving
    // the single base level.
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfLevels(), 1u);
    EXPECT_EQ(manager.GetNumberOfTransactions(), 1u);

    // Restores the values from before the group: copies 2, not 1.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    EXPECT_EQ(AsInteger(automatic).GetValue(), 10);
    EXPECT_EQ(AsInteger(enhanced).GetValue(), 20);
    EXPECT_FALSE(manager.CanUndo());  // the step before the group went when the group was kept
}

// Ending a group without keeping rolls back every write in it, and the step before the group stays
// undoable.
TEST_F(TransactionManagerTest, GroupEndedWithoutKeepingRollsBackAllItsTransactions) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& automatic = AddInteger(features::kAutomaticGamut, 10);
    Write(copies, 2);
    manager.BeginGroupTransaction();
    Write(copies, 3);
    Write(automatic, 11);
    Write(copies, 4);
    // Copies goes from 4 back to 2, its value before the group.
    manager.EndGroupTransaction(false);
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    EXPECT_EQ(AsInteger(automatic).GetValue(), 10);
    // Unlike a kept group, a rolled-back one leaves the pre-group step, which undo turns from 2
    // back to 1.
    EXPECT_TRUE(manager.CanUndo());
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

// Ending a group while a transaction inside it is still open is ignored.
TEST_F(TransactionManagerTest, GroupWithAnOpenTransactionIsNotEnded) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    manager.BeginGroupTransaction();
    manager.BeginTransaction();
    AsInteger(copies).SetValue(2);
    // Still two levels: the group stays open until its inner transaction ends.
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfLevels(), 2u);
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    EXPECT_EQ(manager.GetNumberOfLevels(), 1u);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

// Undo inside an open group takes back only the newest transaction there, and the group keeps the
// rest.
TEST_F(TransactionManagerTest, UndoInsideAGroupUndoesItsNewestTransactionOnly) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& automatic = AddInteger(features::kAutomaticGamut, 10);
    manager.BeginGroupTransaction();
    Write(copies, 2);
    Write(automatic, 11);
    // Gamut returns to 10 and copies keeps 2, showing the undo reached only the last write.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(automatic).GetValue(), 10);
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    manager.EndGroupTransaction(true);
    // The kept group now holds only the copies write, so undo takes it from 2 to 1.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

// Two values and a flag change on one setting and a nested setting changes in one transaction;
// undo returns every first value and reports each setting once.
TEST_F(TransactionManagerTest, UndoRestoresTheFirstValueAndReportsEachSettingOnceInOneBundle) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    AsInteger(copies).SetIsSpecified(true);
    Attribute& finishings = AddCollection(features::kFinishingsCol);
    Attribute& gamut = AddInteger(features::kAutomaticGamut, 10, &finishings);
    manager.BeginTransaction();
    AsInteger(copies).SetValue(2);
    AsInteger(copies).SetValue(3);
    AsInteger(copies).SetIsSpecified(false);
    AsInteger(gamut).SetValue(11);
    manager.EndTransaction(true);
    // The backup is taken at the first change, so the values 2 and 3 are never what undo restores.
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 1u);  // one backup however often it changed
    // Clears earlier reports so only the undo's reports are counted.
    changes.Clear();

    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    EXPECT_TRUE(AsInteger(copies).IsSpecified());
    EXPECT_EQ(AsInteger(gamut).GetValue(), 10);
    // One delivery holds both settings; the nested one is reported by its full path under the
    // collection.
    EXPECT_EQ(changes.deliveries, 1);
    EXPECT_THAT(Settings(changes), UnorderedElementsAre(Path({features::kCopies}),
                                                        Path({features::kFinishingsCol, features::kAutomaticGamut})));
    for (const RecordedChange& change : changes.changes) {
        EXPECT_EQ(change.instance, SETTINGS_CURRENT);
        EXPECT_EQ(change.change, FEAT_CHANGE_VALUE_CHANGED);
    }
}

// With notification disabled, undo still restores the value but holds its reports until
// notification is enabled again.
TEST_F(TransactionManagerTest, UndoReportsWaitForAnOpenMassSet) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Write(copies, 2);
    changes.Clear();
    featureChanges.DisableObserverNotification();
    // Copies is back to 1 straight away even though nothing has been delivered yet.
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    EXPECT_EQ(changes.deliveries, 0);
    // Enabling notification delivers the held report for copies.
    featureChanges.EnableObserverNotification();
    EXPECT_THAT(Settings(changes), UnorderedElementsAre(Path({features::kCopies})));
}

// Calls that change no undo state, including unmatched ends, ending a group that was never opened,
// and an empty undo, must send no undo-state event.
TEST_F(TransactionManagerTest, UndoStateEventIsSentOnlyWhenTheStateChanges) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    // Starting to record again while already recording changes nothing observable here.
    manager.RecordTransactions();
    manager.BeginTransaction();
    manager.EndTransaction(true);
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    manager.UndoLastTransaction();
    manager.BeginTransaction();
    AsInteger(copies).SetValue(5);
    manager.EndTransaction(false);  // rolled back: still nothing to undo
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    // The rolled-back write left nothing to undo, so no event has been sent so far.
    EXPECT_EQ(undoStates.Count(), 0u);

    // The first kept write turns CanUndo on, and the event carries true.
    Write(copies, 2);
    EXPECT_EQ(undoStates.canUndoAtEvent, std::vector<bool>({true}));
    manager.UndoLastTransaction();
    EXPECT_EQ(undoStates.canUndoAtEvent, std::vector<bool>({true, false}));
    // Nothing is left to undo, so no third event follows.
    manager.UndoLastTransaction();
    EXPECT_EQ(undoStates.Count(), 2u);
}

// Status, code-driven and capability settings keep their changes but get no backup and make no
// undo step; an ordinary setting does both.
TEST_F(TransactionManagerTest, SettingsThatAreNotTransactedAreNotRecorded) {
    struct Case {
        const char* what;
        std::shared_ptr<Attribute> setting;
        bool transacted;
    };
    const Case cases[] = {
        {"status", MakeAttribute(features::kTrayLevel, std::make_unique<IntegerValue>(1)), false},
        {"code-driven", MakeAttribute(features::kApplicationName, std::make_unique<StringValue>(CKString("app"))),
         false},
        {"capability",
         std::make_shared<Attribute>(
             std::make_unique<CapabilityId>(static_cast<tagFeatureEnum>(features::kCopies), CAPTYPE_INT_RANGE),
             std::make_unique<RangeOfIntegerValue>(RangeOfInteger(1, 9))),
         false},
        {"ordinary", MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(1)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's setting is added to the same root list, so all four sit side by side by the
        // last case.
        RootList().AddAttribute(c.setting);
        manager.BeginTransaction();
        c.setting->GetAttributeValue().SetIsSpecified(true);
        manager.EndTransaction(true);
        // Whether a setting can be transacted is decided by the setting itself; the row states
        // which of them can.
        EXPECT_EQ(c.setting->CanBeTransacted(), c.transacted);
        EXPECT_EQ(c.setting->GetNumberOfPreviousVersionsRecorded(), c.transacted ? 1u : 0u);
        EXPECT_EQ(manager.CanUndo(), c.transacted);
        // The change stays in effect whether or not it was recorded.
        EXPECT_TRUE(c.setting->GetAttributeValue().IsSpecified());
    }
}

// Destroying a recorded tree mid-transaction must not disturb rollback, keep or undo of the
// settings still alive, nor leave a step for the destroyed one alone.
TEST_F(TransactionManagerTest, TransactorDestroyedDuringATransactionIsLeftAlone) {
    enum class End { RollBack, KeepThenUndo, OnlyTheDestroyedOne };
    for (End end : {End::RollBack, End::KeepThenUndo, End::OnlyTheDestroyedOne}) {
        SCOPED_TRACE(static_cast<int>(end));
        Attribute& copies = AddInteger(features::kCopies, 1);
        // A second tree under the same root transactor, as a temporary settings store hangs.
        auto other = MakeAttribute(FEATURE_ROOT, std::make_unique<ListOfAttributes>());
        // Hangs the second tree under the manager's root transactor, so its writes join the same
        // transaction.
        other->ProcessParentTransactorChange(manager.GetRootTransactor().get());
        Attribute& gamut =
            static_cast<ListOfAttributes&>(AsList(*other))
                .AddAttribute(MakeAttribute(features::kAutomaticGamut, std::make_unique<IntegerValue>(10)));
        changes.Clear();

        manager.BeginTransaction();
        AsInteger(gamut).SetValue(11);
        if (end != End::OnlyTheDestroyedOne) AsInteger(copies).SetValue(2);
        // Destroying the tree here removes its gamut change from what the transaction will restore
        // or report.
        other.reset();  // takes the recorded gamut with it
        if (end == End::RollBack) {
            manager.EndTransaction(false);
        } else {
            manager.EndTransaction(true);
            // With only the destroyed setting changed, keeping leaves no step, so the undo that
            // follows does nothing.
            EXPECT_EQ(manager.CanUndo(), end == End::KeepThenUndo);
            manager.UndoLastTransaction();
        }
        EXPECT_EQ(AsInteger(copies).GetValue(), 1);
        if (end == End::OnlyTheDestroyedOne) {
            // With no live setting changed, no reports are sent.
            EXPECT_TRUE(changes.changes.empty());
        } else {
            EXPECT_THAT(Settings(changes), UnorderedElementsAre(Path({features::kCopies})));
        }
        EXPECT_FALSE(manager.CanUndo());
        // Empties the root so the next case's AddInteger starts from an empty root list.
        RootList().RemoveAllAttributes();
    }
}

// Removing and adding settings is undone as a change to the root collection, and the removed
// object is put back as it was.
TEST_F(TransactionManagerTest, UndoTakesBackAddedAndRemovedSettings) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    manager.BeginTransaction();
    RootList().RemoveAttribute(FeatureId(features::kCopies));
    AddInteger(features::kAutomaticGamut, 10);
    manager.EndTransaction(true);
    // A removed setting is detached from its transactor while it is out of the tree.
    EXPECT_EQ(copies.GetParentTransactorPtr(), nullptr);
    changes.Clear();

    manager.UndoLastTransaction();
    // The same Attribute object is back, not a copy, and the added gamut is gone.
    EXPECT_EQ(RootList().GetAttribute(FeatureId(features::kCopies)), &copies);
    EXPECT_EQ(RootList().GetAttribute(FeatureId(features::kAutomaticGamut)), nullptr);
    // The empty path names the root collection, which is the only change reported.
    EXPECT_THAT(Settings(changes), UnorderedElementsAre(FeatureIdWithContext()));  // the root collection
    // The setting taken back is recorded again.
    EXPECT_EQ(copies.GetParentTransactorPtr(), root.get());
    Write(copies, 5);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

TEST_F(TransactionManagerTest, UndoGivesAListBackItsItemsInTheirPlaces) {
    auto list = std::make_unique<ListOfValues>(AVTE_RANGEOFINTEGER);
    // The three items are ranges 0-10, 1-11 and 2-12, so item i's lower bound equals i.
    for (int i = 0; i < 3; ++i)
        list->AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(i, i + 10)));
    Attribute& ranges = RootList().AddAttribute(MakeAttribute(features::kPageRanges, std::move(list)));
    auto& values = static_cast<ListOfValues&>(AsList(ranges));
    std::vector<Attribute*> items;
    for (std::size_t i = 0; i < 3; ++i) items.push_back(&values.GetAttributeByIndex(i));

    manager.BeginTransaction();
    // Deleting index 0 shifts the other items down, and the added 7-8 goes at the end.
    values.DeleteAttributeByIndex(0);
    values.AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(7, 8)));
    manager.EndTransaction(true);
    // Two backups for two changes, unlike a plain setting, which is backed up once per
    // transaction.
    EXPECT_EQ(ranges.GetNumberOfPreviousVersionsRecorded(), 2u);  // a list is backed up at every change
    changes.Clear();

    manager.UndoLastTransaction();
    ASSERT_EQ(values.GetNumberOfAttributes(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Attribute& item = values.GetAttributeByIndex(i);
        // Undo restores the original item objects, their item indices, their parent and their
        // paths, not just equal values.
        EXPECT_EQ(&item, items[i]);
        EXPECT_EQ(static_cast<const ListOfValuesItemId&>(item.GetAttributeId()).GetItemIndex(), i);
        EXPECT_EQ(static_cast<const RangeOfIntegerValue&>(item.GetAttributeValue()).GetValue().GetLowerBound(),
                  static_cast<int>(i));
        EXPECT_EQ(item.GetParentTransactorPtr(), &ranges);
        ASSERT_TRUE(item.CanBeTransacted());
        EXPECT_EQ(FeatureIdWithContext(*item.GetSettingIdWithContext()), Path({features::kPageRanges}).PushItem(i));
    }
    EXPECT_THAT(Settings(changes), UnorderedElementsAre(Path({features::kPageRanges})));
}

// With recording never turned on, begin, end and undo change nothing recorded, and no level
// exists.
TEST(TransactionManagerWithoutRecordingTest, BeginEndAndUndoDoNothing) {
    FeatureChangeObserverManager featureChanges{CKString("FeatureChanges")};
    EventObserverManager events{CKString("Events")};
    const FeaturePolicies policies(DM_MODE_DOC_AND_DEVICE);
    TransactionManager manager(featureChanges, events, policies);
    // The undo limit is already one before any recording starts.
    EXPECT_EQ(manager.GetUndoLimit(), 1u);
    auto root = MakeAttribute(FEATURE_ROOT, std::make_unique<ListOfAttributes>());
    root->ProcessParentTransactorChange(manager.GetRootTransactor().get());
    Attribute& copies = static_cast<ListOfAttributes&>(AsList(*root))
                            .AddAttribute(MakeAttribute(features::kCopies, std::make_unique<IntegerValue>(1)));

    manager.BeginGroupTransaction();
    manager.BeginTransaction();
    AsInteger(copies).SetValue(2);
    manager.EndTransaction(true);
    manager.EndGroupTransaction(true);
    manager.UndoLastTransaction();
    // The write took effect and stays, since there was no backup to undo it with.
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(manager.GetNumberOfLevels(), 0u);
    EXPECT_EQ(copies.GetNumberOfPreviousVersionsRecorded(), 0u);

    // Turning recording on creates the base level but no step yet.
    manager.RecordTransactions();
    EXPECT_TRUE(manager.IsRecording());
    EXPECT_EQ(manager.GetNumberOfLevels(), 1u);
    EXPECT_FALSE(manager.CanUndo());
}

// A TransactionRef opened inside an outer transaction is nested, and closing it twice must not end
// the outer one.
TEST_F(TransactionManagerTest, TransactionRefEndsItsTransactionOnce) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    manager.BeginTransaction();
    {
        TransactionRef ref(manager, false);
        AsInteger(copies).SetValue(2);
        ref.Close(true);
        // The second close finds the ref already closed and does nothing.
        ref.Close(true);  // must not end the outer transaction
        EXPECT_TRUE(ref.IsClosed());
    }
    // The outer transaction is still open, so no step is visible until it ends.
    EXPECT_FALSE(manager.CanUndo());
    manager.EndTransaction(true);
    EXPECT_TRUE(manager.CanUndo());
}

TEST_F(TransactionManagerTest, GroupTransactionRefMakesOneStep) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    Attribute& gamut = AddInteger(features::kAutomaticGamut, 10);
    // A group ref collects the two writes into a single step when closed with true.
    TransactionRef group(manager, true);
    EXPECT_TRUE(group.IsGroup());
    Write(copies, 2);
    Write(gamut, 11);
    group.Close(true);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    EXPECT_EQ(AsInteger(gamut).GetValue(), 10);
}

// A TransactionRef left open rolls back when it goes out of scope during an exception and keeps
// when it goes out of scope normally.
TEST_F(TransactionManagerTest, TransactionRefLeftOpenIsEndedWhenItGoes) {
    Attribute& copies = AddInteger(features::kCopies, 1);
    try {
        TransactionRef ref(manager, false);
        AsInteger(copies).SetValue(2);
        // The throw unwinds the ref while it is still open.
        throw std::runtime_error("a write failed half way");
    } catch (const std::runtime_error&) {
    }
    // The rollback also left no undo step behind.
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);  // rolled back
    EXPECT_FALSE(manager.CanUndo());
    {
        TransactionRef ref(manager, false);
        AsInteger(copies).SetValue(3);
    }
    // Ending normally, the ref keeps the write and makes the step that the undo below reverses
    // from 3 to 1.
    EXPECT_EQ(AsInteger(copies).GetValue(), 3);  // kept: no failure
    EXPECT_TRUE(manager.CanUndo());
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

}  // namespace

namespace {

// Fails on every feature change it receives while armed.
class FailingObserver : public IObserver {
public:
    // Throws from inside delivery, so the manager's reporting call sees an exception partway
    // through.
    void ProcessNotification(const INotification&, unsigned int) override {
        if (armed) throw std::runtime_error("observer failed");
    }
    // Off by default, so setup writes are delivered without failing.
    bool armed = false;
};

class FailingDeliveryTest : public TransactionFixture {
protected:
    // Registers for every settings instance, feature and change kind, so any delivery reaches the
    // failing observer.
    FailingDeliveryTest() {
        featureChanges.RegisterObserver(failing, SettingsInstanceId(DataModelIds::SETTINGS_ANY),
                                        FeatureIdWithContext(FeatureId(DataModelIds::FEATURE_ANY)),
                                        FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY), 2);
    }
    // Unregisters with the same arguments it registered with, before the member `failing` is
    // destroyed.
    ~FailingDeliveryTest() override {
        featureChanges.UnregisterObserver(failing, SettingsInstanceId(DataModelIds::SETTINGS_ANY),
                                          FeatureIdWithContext(FeatureId(DataModelIds::FEATURE_ANY)),
                                          FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY), 2);
    }
    FailingObserver failing;
};

// The values are restored and the undo step is gone even when an observer of the restored values
// fails; CanUndo and the undo state event say so.
TEST_F(FailingDeliveryTest, AnUndoWhoseDeliveryFailsStillEndsUndoable) {
    // Even when delivery throws during undo, the value is restored, the step is gone and the
    // undo-state event reports the change.
    Attribute& copies = AddInteger(features::kCopies, 1);
    Write(copies, 2);
    ASSERT_TRUE(manager.CanUndo());
    // Arming after the write lets the write's own delivery succeed, so only the undo's delivery
    // fails.
    failing.armed = true;
    EXPECT_THROW(manager.UndoLastTransaction(), std::runtime_error);
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    EXPECT_FALSE(manager.CanUndo());
    // The events are true from the write and then false from the undo, even though the undo threw.
    EXPECT_EQ(undoStates.canUndoAtEvent, std::vector<bool>({true, false}));
    failing.armed = false;
    manager.UndoLastTransaction();  // nothing left to undo
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
}

// A transaction rolled back at its end, whose delivery fails, leaves the step before undoable.
TEST_F(FailingDeliveryTest, ARollbackWhoseDeliveryFailsKeepsTheStepBeforeUndoable) {
    // A rollback whose delivery throws must still restore the value and leave the earlier kept
    // step undoable.
    Attribute& copies = AddInteger(features::kCopies, 1);
    Write(copies, 2);
    manager.BeginTransaction();
    AsInteger(copies).SetValue(5);
    failing.armed = true;
    // The rollback restores 2 before delivery throws.
    EXPECT_THROW(manager.EndTransaction(false), std::runtime_error);
    failing.armed = false;
    EXPECT_EQ(AsInteger(copies).GetValue(), 2);
    // The failed rollback did not remove or replace the step from the write of 2.
    EXPECT_TRUE(manager.CanUndo());
    EXPECT_EQ(undoStates.canUndoAtEvent.back(), true);
    manager.UndoLastTransaction();
    EXPECT_EQ(AsInteger(copies).GetValue(), 1);
    EXPECT_FALSE(manager.CanUndo());
}

// Undo of many changes of one list in one transaction takes the list back item by item.
TEST_F(TransactionManagerTest, UndoTakesAListBackThroughManyChanges) {
    // The list begins with the single item 100 before the transaction opens.
    Attribute& ranges = RootList().AddAttribute(MakeAttribute(features::kPageRanges, std::make_unique<ListOfValues>()));
    auto& list = static_cast<ListOfValues&>(AsList(ranges));
    list.AddAttributeValue(std::make_unique<IntegerValue>(100));
    manager.BeginTransaction();
    // Adds 50 items, deletes some one at a time and some several at once, changes one value,
    // empties the list and adds 7, all in one transaction.
    for (int i = 0; i < 50; ++i) list.AddAttributeValue(std::make_unique<IntegerValue>(i));
    list.DeleteAttributeByIndex(10);
    list.DeleteAttributesByIndexes({0, 5, 7});
    AsInteger(list.GetAttributeByIndex(2)).SetValue(-1);
    list.RemoveAllAttributes();
    list.AddAttributeValue(std::make_unique<IntegerValue>(7));
    manager.EndTransaction(true);
    ASSERT_EQ(list.GetNumberOfAttributes(), 1u);

    // Undo must work back through every change to the one-item list with 100.
    manager.UndoLastTransaction();
    ASSERT_EQ(list.GetNumberOfAttributes(), 1u);
    // The restored item is the value 100 again, at item index 0 and with the list setting as its
    // parent.
    EXPECT_EQ(AsInteger(list.GetAttributeByIndex(0)).GetValue(), 100);
    EXPECT_EQ(static_cast<const ListOfValuesItemId&>(list.GetAttributeByIndex(0).GetAttributeId()).GetItemIndex(), 0u);
    EXPECT_EQ(list.GetAttributeByIndex(0).GetParentTransactorPtr(), &ranges);
}

}  // namespace
