#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "pdcore/datamodel/datamodeldll/transactions/Transaction.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionStatus.h"
#include "pdcore/datamodel/datamodeldll/transactions/Transactor.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class EventObserverManager;
class FeatureChangeObserverManager;
class FeaturePolicies;

// Groups the changes of one data model's transactors into transactions that are kept, rolled
// back, or undone later.
//
// Levels: level 0 is the base level (opened by RecordTransactions); each open group transaction
// adds one. A level holds its transactions, oldest first, and the status of its open
// transaction. Begin/end pairs nest; a transaction is kept or rolled back when its outermost end
// arrives. A closed group becomes one transaction of the level below, so it is undone as one step.
// The base level keeps at most `undoLimit` kept transactions: only those can be undone.
//
// Undo reports the restored settings through the feature-change observer manager; a change of
// whether undo is possible is sent as EVENT_SETTINGS_UNDO_STATE_CHANGED through the event observer
// manager. The feature services create one manager per data model and pass their feature-change
// observer manager, event observer manager and feature policies, with an undo limit of 1.
class TransactionManager {
public:
    TransactionManager(FeatureChangeObserverManager& featureChanges, EventObserverManager& events,
                       const FeaturePolicies& featurePolicies, std::uint32_t undoLimit = 1);
    ~TransactionManager();
    TransactionManager(const TransactionManager&) = delete;
    TransactionManager& operator=(const TransactionManager&) = delete;

    // Starts recording (opens the base level the first time). Before it, begin, end and undo
    // do nothing.
    void RecordTransactions();
    bool IsRecording() const noexcept { return m_recording; }

    void BeginTransaction();
    // Ends one begin; the outermost end keeps the transaction or, when any end asked not to keep
    // it, rolls it back. An end without a begin is ignored.
    void EndTransaction(bool keepChanges);
    void BeginGroupTransaction();
    // Ends the top group unless a transaction inside it is still open.
    void EndGroupTransaction(bool keepChanges);

    // Rolls the newest kept transaction of the top level back.
    void UndoLastTransaction();
    // Whether undo is possible now: never while a transaction is open. The undo state event goes
    // out when this differs from what was last announced and no transaction is open, so one write
    // announces at most one change.
    bool CanUndo() const noexcept { return m_canUndo; }

    // Where the open transaction stands, so that a failed part of it can be undone alone.
    struct Savepoint {
        std::weak_ptr<Transaction> transaction;
        Transaction::Mark mark;
    };
    // Empty (rolling back to it does nothing) unless a transaction is open and recording is on.
    Savepoint SetSavepoint();
    // Undoes what the open transaction recorded after the savepoint; the transaction stays open
    // and keepable. Nothing happens when the savepoint's transaction is no longer the open one.
    void RollBackToSavepoint(const Savepoint& savepoint);

    // Called by transactors.
    void RecordTransactorState(Transactor* transactor);
    void TransactorDestroyed(Transactor* transactor);
    // child moved from previousParent to newParent; the newest transaction remembers the parent
    // to restore.
    void TransactorParentChange(Transactor* child, Transactor* previousParent, Transactor* newParent);
    // Kept only while recording; activated when the next transaction begins or an undo ends.
    void PostTransactorForDelayedActivation(Transactor* transactor);

    // The root transactor is made at construction, bound to this manager and the feature policies;
    // the current settings hang their root attribute under it (and keep it alive while they do).
    void SetRootTransactor(std::shared_ptr<Transactor> root) { m_rootTransactor = std::move(root); }
    const std::shared_ptr<Transactor>& GetRootTransactor() const noexcept { return m_rootTransactor; }

    std::uint32_t GetUndoLimit() const noexcept { return m_undoLimit; }
    std::size_t GetNumberOfLevels() const noexcept { return m_levels.size(); }
    // Transactions held by the top level; 0 before recording.
    std::size_t GetNumberOfTransactions() const noexcept;
    const FeaturePolicies& GetFeaturePoliciesRef() const noexcept { return m_featurePolicies; }
    FeatureChangeObserverManager& GetFeatureChangeObserverManagerRef() const noexcept { return m_featureChanges; }
    // What transactors hold to reach this manager; cleared when the manager goes.
    const TransactionManagerLink& GetLink() const noexcept { return m_link; }

    CKString GetDumpDisplayString() const;
    void Dump() const;

private:
    struct Level {
        std::vector<std::shared_ptr<Transaction>> transactions;
        TransactionStatus status;
    };

    Level& TopLevel() { return m_levels.back(); }
    std::shared_ptr<Transaction> NewTransaction();
    // A transaction no longer held by any level is kept (emptied) for the next one.
    void KeepAsSpare(std::shared_ptr<Transaction> transaction);
    // Restores the newest transaction of the top level, with recording off, and removes it.
    void RollBackNewestTransaction();
    // Updates the can-undo flag and, outside transactions, announces a change of it. Runs on every
    // exit path; an announcement that fails while another failure is under way is only logged.
    void DetermineCanUndo();
    void DetermineCanUndoWhileFailing() noexcept;
    void RunDelayedActivations();

    FeatureChangeObserverManager& m_featureChanges;
    EventObserverManager& m_events;
    const FeaturePolicies& m_featurePolicies;
    TransactionManagerLink m_link;
    std::vector<Level> m_levels;
    std::uint32_t m_undoLimit;
    bool m_recording = false;
    bool m_canUndo = false;
    bool m_announcedCanUndo = false;
    std::shared_ptr<Transactor> m_rootTransactor;
    std::shared_ptr<Transaction> m_spareTransaction;
    std::set<Transactor*, std::less<>> m_delayedActivations;
};

}  // namespace pdcore
