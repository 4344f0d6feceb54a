#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"

namespace pdcore {

class FeatureServices;
class TransactionRef;

// Holds the open transaction of one write. Commit closes it keeping the changes. A scope left
// without Commit (a failed write) undoes the changes made since the scope began (a savepoint:
// a caller's transaction around the write keeps its own changes and stays keepable) and then
// closes the transaction, so a failure never leaves it open. Changes that were not recorded
// (recording off, or settings that are not transacted) cannot be undone that way; the store
// refuses a write it cannot complete before it changes anything.
class ScopedTransaction {
public:
    explicit ScopedTransaction(std::unique_ptr<TransactionRef> transaction);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    void Commit();

private:
    std::unique_ptr<TransactionRef> m_transaction;
    TransactionManager::Savepoint m_savepoint;
};

// Keeps a mass set open from construction until End. A scope left without End (a failure)
// ends the mass set all the same, so feature-change delivery is never left switched off.
class ScopedMassSet {
public:
    explicit ScopedMassSet(FeatureServices& services);
    ~ScopedMassSet();
    ScopedMassSet(const ScopedMassSet&) = delete;
    ScopedMassSet& operator=(const ScopedMassSet&) = delete;

    void End();

private:
    FeatureServices& m_services;
    bool m_open = true;
};

}  // namespace pdcore
