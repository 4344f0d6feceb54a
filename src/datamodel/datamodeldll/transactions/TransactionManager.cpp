/*
 * Stacks levels of transactions: level 0 opens with RecordTransactions, and each group adds a
 * level whose transactions fold into one transaction of the level below when it ends. Begin and
 * end calls go to the top level's TransactionStatus, and only the outermost end decides whether
 * the open transaction is kept or rolled back. While recording is on, transactors report backups
 * and re-parentings, which go to the newest transaction of the top level. Rollbacks and undo run
 * with recording off, so changes made by observers are not recorded. A Transaction no longer held
 * elsewhere is cleared and kept as a spare for the next one.
 */
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"

#include <exception>
#include <utility>

#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

// m_link is a shared cell holding this manager's address, so every transactor that copies it sees
// the null the destructor writes. The root transactor is built last, once the policies and link it
// may use are set.
TransactionManager::TransactionManager(FeatureChangeObserverManager& featureChanges, EventObserverManager& events,
                                       const FeaturePolicies& featurePolicies, std::uint32_t undoLimit)
    : m_featureChanges(featureChanges),
      m_events(events),
      m_featurePolicies(featurePolicies),
      m_link(std::make_shared<TransactionManager*>(this)),
      m_undoLimit(undoLimit) {
    m_rootTransactor = std::make_shared<Transactor>(*this, m_featurePolicies);
}

TransactionManager::~TransactionManager() {
    // Transactors that outlive the manager stop reporting to it.
    *m_link = nullptr;
}

// std::exchange empties the slot, so a spare is handed out once; KeepAsSpare has already cleared
// it.
std::shared_ptr<Transaction> TransactionManager::NewTransaction() {
    // A transaction that went unused comes back: most writes leave one behind.
    if (m_spareTransaction) return std::exchange(m_spareTransaction, nullptr);
    return std::make_shared<Transaction>(m_featureChanges);
}

void TransactionManager::KeepAsSpare(std::shared_ptr<Transaction> transaction) {
    // Any other owner (for example a locked Savepoint) would see the Clear, so only a sole owner
    // is recycled.
    if (transaction.use_count() != 1) return;
    transaction->Clear();
    m_spareTransaction = std::move(transaction);
}

std::size_t TransactionManager::GetNumberOfTransactions() const noexcept {
    return m_levels.empty() ? 0 : m_levels.back().transactions.size();
}

void TransactionManager::RecordTransactions() {
    // Only the first call opens the base level; later calls just re-evaluate the undo state.
    if (m_levels.empty()) {
        m_recording = true;
        m_levels.emplace_back();
    }
    DetermineCanUndo();
}

void TransactionManager::BeginTransaction() {
    if (!m_recording || m_levels.empty()) return;
    Level& top = TopLevel();
    // Only the outermost begin creates a transaction; nested begins only deepen the status.
    if (!top.status.IsOpen()) top.transactions.push_back(NewTransaction());
    top.status.BeginTransactionRequested();
    DetermineCanUndo();
    // Delayed activations run only once a transaction is open, so whatever they change is recorded
    // in it.
    if (!m_levels.empty() && TopLevel().status.IsOpen()) RunDelayedActivations();
}

void TransactionManager::EndTransaction(bool keepChanges) {
    if (!m_recording || m_levels.empty() || !TopLevel().status.IsOpen()) return;
    Level& top = TopLevel();
    top.status.EndTransactionRequested(keepChanges);
    if (top.status.IsOpen()) return;  // an inner end

    auto& transactions = top.transactions;
    // An empty transaction becomes the spare and is not an undo step.
    if (transactions.empty()) {
        top.status.Reset();
    } else if (transactions.back()->IsEmpty()) {
        KeepAsSpare(std::move(transactions.back()));
        transactions.pop_back();
        top.status.Reset();
    } else if (top.status.KeepChanges()) {
        // A group level keeps one more: its newest transaction can be undone on its own.
        const std::size_t limit = m_undoLimit + (m_levels.size() > 1 ? 1 : 0);
        // Example with undoLimit 1 in a group level, where the limit is 2 and there are three
        // transactions: [1] is merged into [0] and erased, which leaves the merged [0] and [2].
        while (transactions.size() > limit) {
            if (m_levels.size() == 1) {
                // At the base level the oldest transaction can no longer be undone: its backups
                // are dropped and the object is recycled.
                std::shared_ptr<Transaction> oldest = std::move(transactions.front());
                transactions.erase(transactions.begin());
                oldest->DiscardOldestBackups();
                KeepAsSpare(std::move(oldest));
            } else {
                // In a group nothing is lost: the two oldest merge, because the whole group is
                // undone as one step once it closes.
                transactions[0]->PushTransactionContents(*transactions[1]);
                transactions.erase(transactions.begin() + 1);
            }
        }
        top.status.Reset();
    } else {
        // Rolled back at once, so the undo state does not flicker on and off on the way.
        try {
            // RollBackNewestTransaction removes the transaction and resets the status, even when
            // an observer throws.
            RollBackNewestTransaction();
        } catch (...) {
            DetermineCanUndoWhileFailing();
            throw;
        }
    }
    DetermineCanUndo();
}

void TransactionManager::BeginGroupTransaction() {
    if (!m_recording) return;
    m_levels.emplace_back();
    DetermineCanUndo();
}

void TransactionManager::EndGroupTransaction(bool keepChanges) {
    // The group's transactions are pushed into a transaction of the level below, opening one if
    // needed and adding one begin. EndTransaction then balances that begin, so an already open
    // transaction below stays open and keeps the decision for its own outer end.
    if (m_recording && m_levels.size() > 1 && !TopLevel().status.IsOpen()) {
        Level group = std::move(m_levels.back());
        m_levels.pop_back();
        Level& below = TopLevel();
        if (!below.status.IsOpen()) below.transactions.push_back(NewTransaction());
        below.status.BeginTransactionRequested();
        Transaction& target = *below.transactions.back();
        for (const auto& transaction : group.transactions) target.PushTransactionContents(*transaction);
        EndTransaction(keepChanges);
        return;  // EndTransaction has determined the undo state
    }
    DetermineCanUndo();
}

void TransactionManager::UndoLastTransaction() {
    // Delayed activations run on both the normal and the failing path.
    if (m_recording && m_canUndo) {
        try {
            RollBackNewestTransaction();
        } catch (...) {
            DetermineCanUndoWhileFailing();
            RunDelayedActivations();
            throw;
        }
    }
    DetermineCanUndo();
    RunDelayedActivations();
}

TransactionManager::Savepoint TransactionManager::SetSavepoint() {
    // A default Savepoint has an empty weak_ptr, so RollBackToSavepoint returns at its lock.
    if (!m_recording || m_levels.empty() || !TopLevel().status.IsOpen() || TopLevel().transactions.empty()) return {};
    const std::shared_ptr<Transaction>& open = TopLevel().transactions.back();
    return Savepoint{open, open->SetSavepoint()};
}

void TransactionManager::RollBackToSavepoint(const Savepoint& savepoint) {
    const std::shared_ptr<Transaction> transaction = savepoint.transaction.lock();
    if (!transaction || !m_recording || m_levels.empty() || !TopLevel().status.IsOpen() ||
        TopLevel().transactions.empty() || TopLevel().transactions.back() != transaction) {
        return;
    }
    // What the rollback's observers do is not recorded.
    m_recording = false;
    // Resume turns recording back on when the function returns or throws. The earlier check
    // guarantees that recording was on.
    struct Resume {
        bool& recording;
        ~Resume() { recording = true; }
    } resume{m_recording};
    transaction->RollBackTo(savepoint.mark);
}

void TransactionManager::RollBackNewestTransaction() {
    if (m_levels.empty() || TopLevel().transactions.empty()) return;
    // The local copy keeps the transaction alive while Finish erases it from the level.
    const std::shared_ptr<Transaction> newest = TopLevel().transactions.back();
    // Whatever happens while restoring (observers react to the restored values) is not recorded,
    // and the transaction goes even when an observer fails.
    m_recording = false;
    struct Finish {
        TransactionManager& manager;
        const std::shared_ptr<Transaction>& transaction;
        // Finish runs on return and on throw. It turns recording back on, erases the transaction
        // from the top level by identity, and resets the status so the level is closed.
        ~Finish() {
            manager.m_recording = true;
            if (manager.m_levels.empty()) return;
            Level& top = manager.TopLevel();
            for (auto it = top.transactions.begin(); it != top.transactions.end(); ++it) {
                if (*it == transaction) {
                    top.transactions.erase(it);
                    break;
                }
            }
            top.status.Reset();
        }
    } finish{*this, newest};
    newest->RestoreTransactorStates();
}

void TransactionManager::DetermineCanUndo() {
    const bool open = !m_levels.empty() && m_levels.back().status.IsOpen();
    // Undo is possible only when the top level holds a transaction and none is open there.
    m_canUndo = !m_levels.empty() && !m_levels.back().transactions.empty() && !open;
    // Inside a transaction the state only flickers: the end of the transaction announces it.
    if (open || m_canUndo == m_announcedCanUndo) return;
    m_announcedCanUndo = m_canUndo;
    m_events.ProcessEventNotification(EventNotification(EventId(DataModelIds::EVENT_SETTINGS_UNDO_STATE_CHANGED)));
}

// Swallows any failure here, so the caller's original exception is the one rethrown.
void TransactionManager::DetermineCanUndoWhileFailing() noexcept {
    try {
        DetermineCanUndo();
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("TransactionManager: announcing the undo state failed: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("TransactionManager: announcing the undo state failed");
    }
}

void TransactionManager::RunDelayedActivations() {
    if (m_delayedActivations.empty()) return;
    // The set is emptied first, so activations posted while these run wait for the next call. They
    // run in pointer order.
    const auto posted = std::exchange(m_delayedActivations, {});
    for (Transactor* transactor : posted) {
        // Re-applies the current parent, activating the transactor where it already hangs.
        transactor->ProcessParentTransactorChange(transactor->GetParentTransactorPtr());
    }
}

void TransactionManager::RecordTransactorState(Transactor* transactor) {
    // Goes to the top level's newest transaction; ignored while not recording or before any
    // transaction exists.
    if (!m_recording || m_levels.empty() || TopLevel().transactions.empty()) return;
    TopLevel().transactions.back()->RecordTransactorState(transactor);
}

void TransactionManager::TransactorDestroyed(Transactor* transactor) {
    // Every transaction at every level forgets the transactor, so none keeps an entry or parent
    // record that dangles.
    m_delayedActivations.erase(transactor);
    for (const Level& level : m_levels) {
        for (const auto& transaction : level.transactions) transaction->TransactorDestroyed(transactor);
    }
}

void TransactionManager::TransactorParentChange(Transactor* child, Transactor* previousParent, Transactor*) {
    // Only the previous parent is stored; newParent is not used.
    if (!m_recording || m_levels.empty() || TopLevel().transactions.empty()) return;
    TopLevel().transactions.back()->TransactorParentChange(child, previousParent);
}

void TransactionManager::PostTransactorForDelayedActivation(Transactor* transactor) {
    // A null transactor, or a post made while not recording, is dropped.
    if (m_recording && transactor != nullptr) m_delayedActivations.insert(transactor);
}

CKString TransactionManager::GetDumpDisplayString() const {
    CKString text = KavonUtilities::SafeFormatString(
        "TransactionManager(0x%lx): recording %s, can undo %s, undo limit %lu, %lu level(s)",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), m_recording ? "on" : "off",
        m_canUndo ? "yes" : "no", static_cast<unsigned long>(m_undoLimit), static_cast<unsigned long>(m_levels.size()));
    // One line per level, with its status, followed by one line per transaction.
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        text += KavonUtilities::SafeFormatString("\n  level %lu: %lu transaction(s); ", static_cast<unsigned long>(i),
                                                 static_cast<unsigned long>(m_levels[i].transactions.size()));
        text += m_levels[i].status.GetDumpDisplayString();
        for (const auto& transaction : m_levels[i].transactions) {
            text += CKString("\n    ");
            text += transaction->GetDumpDisplayString();
        }
    }
    return text;
}

void TransactionManager::Dump() const {
    PDCORE_LOG_DEBUG("%s", GetDumpDisplayString().c_str());
}

}  // namespace pdcore
