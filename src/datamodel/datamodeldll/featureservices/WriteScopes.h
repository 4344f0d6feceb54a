#pragma once

#include <memory>

namespace pdcore {

class FeatureServices;
class TransactionRef;

// Holds the open transaction of one write. Commit closes it keeping the changes. A scope left
// without Commit (a failed write) closes it rolling the changes back, so a failure never leaves
// the transaction open.
class ScopedTransaction {
public:
    explicit ScopedTransaction(std::unique_ptr<TransactionRef> transaction);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    void Commit();

private:
    std::unique_ptr<TransactionRef> m_transaction;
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
