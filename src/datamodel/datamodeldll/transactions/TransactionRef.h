#pragma once

namespace pdcore {

class TransactionManager;

// Holds one transaction (or group transaction) open from construction until Close. Every write
// through the feature services holds one for its duration and closes it explicitly.
//
// A reference that is destroyed while still open ends its transaction all the same, so that a
// write that fails half way cannot leave the manager open forever: the changes are rolled back
// when the scope is left by an exception and kept otherwise.
class TransactionRef {
public:
    TransactionRef(TransactionManager& manager, bool group);
    ~TransactionRef();
    TransactionRef(const TransactionRef&) = delete;
    TransactionRef& operator=(const TransactionRef&) = delete;

    // Ends the transaction the first time; later calls do nothing.
    void Close(bool keepChanges);
    bool IsClosed() const noexcept { return m_closed; }
    bool IsGroup() const noexcept { return m_group; }
    TransactionManager& GetManager() const noexcept { return m_manager; }

private:
    TransactionManager& m_manager;
    bool m_closed = false;
    bool m_group;
    int m_uncaughtExceptions;
};

}  // namespace pdcore
