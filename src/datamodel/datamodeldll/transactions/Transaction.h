#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class FeatureChangeObserverManager;
class Transactor;

// The changes of one transaction: the transactors whose state was backed up, in the order of
// their changes, and the transactors that were re-parented. Transactors are not owned: a
// transactor that is destroyed tells its manager, and every transaction drops it.
//
// A savepoint marks how far the transaction had come; rolling back to it undoes only what was
// recorded after it (a failed write inside a longer transaction).
class Transaction {
public:
    // How far the transaction had come: recorded entries and re-parentings.
    struct Mark {
        std::size_t entries = 0;
        std::size_t parentChanges = 0;
    };

    // Restored values are reported through the feature-change observer manager.
    explicit Transaction(FeatureChangeObserverManager& featureChanges)
        : m_featureChanges(featureChanges), m_live(&m_nodes), m_parentChanges(&m_nodes), m_previousParents(&m_nodes) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Backs the transactor's state up. Only attributes are recorded; a list value at every
    // call (each backup holds what one change did), any other value once per transaction (once
    // more after a savepoint, so that a rollback to it finds the value as it was there).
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
    bool IsEmpty() const noexcept { return m_live.IsEmpty() && m_parentChanges.empty(); }

    // Forgets everything recorded, keeping the containers' storage; for reuse of an empty one.
    void Clear() noexcept;

    Mark SetSavepoint();
    // Undoes what was recorded after the mark, as RestoreTransactorStates does for the whole.
    void RollBackTo(const Mark& mark);

    // Recorded entries, including those of transactors destroyed since (null).
    std::vector<Transactor*> GetRecordedTransactors() const;
    std::size_t GetNumberOfParentChanges() const noexcept { return m_parentChanges.size(); }
    CKString GetDumpDisplayString() const;

private:
    struct Entry {
        Transactor* transactor;
        std::uint32_t transactorId;  // tells a destroyed transactor from a new one at its address
    };
    struct Live {
        std::size_t count = 0;         // entries of this transactor
        std::size_t lastPosition = 0;  // its newest entry
    };
    // The live recorded transactors. Most transactions record one or two: a short list searched
    // in order, a hash table beyond.
    class LiveTable {
    public:
        explicit LiveTable(std::pmr::memory_resource* nodes) : m_many(nodes) {}
        Live* Find(const Transactor* transactor);
        Live& Get(const Transactor* transactor);  // adds it when missing
        bool Erase(const Transactor* transactor);
        bool IsEmpty() const noexcept { return m_hashed ? m_many.empty() : m_few.empty(); }
        std::size_t GetSize() const noexcept { return m_hashed ? m_many.size() : m_few.size(); }
        void Clear() noexcept;
        template <typename Visit>
        void ForEach(Visit&& visit) const {
            if (m_hashed) {
                for (const auto& [transactor, live] : m_many) visit(transactor, live);
            } else {
                for (const auto& [transactor, live] : m_few) visit(transactor, live);
            }
        }

    private:
        std::vector<std::pair<const Transactor*, Live>> m_few;  // storage kept for reuse
        std::pmr::unordered_map<const Transactor*, Live> m_many;
        bool m_hashed = false;
    };

    void Record(Transactor* transactor);
    bool IsLive(const Entry& entry) const;
    void RestoreFrom(const Mark& mark);

    FeatureChangeObserverManager& m_featureChanges;
    // The nodes of the hash tables below: a transaction of N changes records N of them, and pooled
    // they sit together instead of wherever the heap's free lists happen to point.
    std::pmr::unsynchronized_pool_resource m_nodes;
    std::vector<Entry> m_entries;
    LiveTable m_live;
    std::unordered_set<std::uint32_t> m_destroyedIds;
    std::size_t m_savepoint = 0;  // entries before it do not count as "recorded once"
    // Child -> its parent before this transaction re-parented it; children in order of recording.
    std::pmr::unordered_map<const Transactor*, Transactor*> m_parentChanges;
    std::vector<Transactor*> m_parentChangeOrder;
    // How many records name a transactor as the previous parent.
    std::pmr::unordered_map<const Transactor*, std::size_t> m_previousParents;
    // A backup this transaction discarded, kept (through Clear) to be made again for the next
    // change recorded: most transactions back one scalar up and discard one.
    std::shared_ptr<Transactor> m_spareBackup;
};

}  // namespace pdcore
