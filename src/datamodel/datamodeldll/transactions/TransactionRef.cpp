/*
 * Opens a plain or group transaction on a TransactionManager when constructed, and ends it once,
 * either through Close or else in the destructor. The destructor compares the count of uncaught
 * exceptions with the count taken at construction. A higher count means the scope is being left by
 * a throw, so the changes are rolled back; otherwise they are kept. Any failure while ending is
 * logged and never escapes the destructor.
 */
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"

#include <exception>

#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

TransactionRef::TransactionRef(TransactionManager& manager, bool group)
    : m_manager(manager), m_group(group), m_uncaughtExceptions(std::uncaught_exceptions()) {
    if (m_group) {
        m_manager.BeginGroupTransaction();
    } else {
        m_manager.BeginTransaction();
    }
}

TransactionRef::~TransactionRef() {
    if (m_closed) return;
    const bool unwinding = std::uncaught_exceptions() > m_uncaughtExceptions;
    PDCORE_LOG_DEBUG("TransactionRef: %s transaction left open, %s", m_group ? "group" : "plain",
                     unwinding ? "rolling it back" : "keeping it");
    try {
        Close(!unwinding);
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("TransactionRef: ending the transaction failed: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("TransactionRef: ending the transaction failed");
    }
}

void TransactionRef::Close(bool keepChanges) {
    if (m_closed) return;
    // The flag is set before the manager is called, so the destructor does not try to end the
    // transaction again if ending it throws.
    m_closed = true;
    if (m_group) {
        m_manager.EndGroupTransaction(keepChanges);
    } else {
        m_manager.EndTransaction(keepChanges);
    }
}

}  // namespace pdcore
