#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class FeatureChangeObserverManager;
class Transactor;

// The changes of one transaction: the transactors whose state was backed up, in the order of
// their first change, and the transactors that were re-parented. Transactors are not owned:
// a transactor that is destroyed tells its manager, and every transaction drops it.
class Transaction {
public:
    // Restored values are reported through the feature-change observer manager.
    explicit Transaction(FeatureChangeObserverManager& featureChanges) noexcept : m_featureChanges(featureChanges) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Backs the transactor's state up. Only attributes are recorded; a list value at every
    // call, any other value once per transaction.
    void RecordTransactorState(Transactor* transactor);
    // Rolls the transaction back: newest change first, then reverses the re-parenting, then
    // reports every restored setting once as a value change of the current settings, in one
    // bundle.
    void RestoreTransactorStates();
    // The transaction can no longer be undone: its backups, the oldest of every chain, go.
    void DiscardOldestBackups();
    // Appends the other transaction's changes, which are newer than this one's.
    void PushTransactionContents(const Transaction& other);
    void TransactorDestroyed(const Transactor* transactor);
    // Records the parent the child had before its first re-parenting in this transaction.
    void TransactorParentChange(Transactor* child, Transactor* previousParent);
    // No live recorded transactor and no re-parenting.
    bool IsEmpty() const noexcept { return m_recordedCount.empty() && m_parentChanges.empty(); }

    // Recorded entries, including those of transactors destroyed since (null).
    const std::vector<Transactor*>& GetRecordedTransactors() const noexcept { return m_recordedTransactors; }
    std::size_t GetNumberOfParentChanges() const noexcept { return m_parentChanges.size(); }
    CKString GetDumpDisplayString() const;

private:
    void Record(Transactor* transactor);

    FeatureChangeObserverManager& m_featureChanges;
    std::vector<Transactor*> m_recordedTransactors;
    // How often each live transactor appears in m_recordedTransactors.
    std::unordered_map<const Transactor*, std::size_t> m_recordedCount;
    // Child -> its parent before this transaction re-parented it.
    std::map<Transactor*, Transactor*, std::less<>> m_parentChanges;
};

}  // namespace pdcore
