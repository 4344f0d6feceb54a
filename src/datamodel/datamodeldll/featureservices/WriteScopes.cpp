/*
 * Implements a transaction scope that rolls back to a savepoint unless committed, and a mass-set
 * scope that ends the mass set on every exit path.
 */
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"

#include <exception>

#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

ScopedTransaction::ScopedTransaction(std::unique_ptr<TransactionRef> transaction)
    : m_transaction(std::move(transaction)) {
    // A group transaction takes no savepoint, so the destructor neither rolls it back nor keeps
    // it.
    if (m_transaction != nullptr && !m_transaction->IsGroup()) {
        m_savepoint = m_transaction->GetManager().SetSavepoint();
    }
}

ScopedTransaction::~ScopedTransaction() {
    // Nothing is left to do after Commit, because the transaction is then already closed, or when
    // no transaction was given.
    if (m_transaction == nullptr || m_transaction->IsClosed()) return;
    // Already unwinding: a second failure while rolling back must not escape.
    bool keep = !m_transaction->IsGroup();
    // A non-group transaction is rolled back to its savepoint and then closed with keep true, so
    // the caller's changes made before the scope survive; a group transaction is closed with keep
    // false.
    if (keep) {
        try {
            m_transaction->GetManager().RollBackToSavepoint(m_savepoint);
        } catch (const std::exception& failure) {
            PDCORE_LOG_ERROR("Reporting the values a failed write restored failed: %s", failure.what());
        } catch (...) {
            PDCORE_LOG_ERROR("Reporting the values a failed write restored failed");
        }
    }
    // Every failure here is logged and swallowed, because a destructor is noexcept by default and
    // an escaping exception would call std::terminate.
    try {
        m_transaction->Close(keep);
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("Closing the transaction of a failed write failed as well: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("Closing the transaction of a failed write failed as well");
    }
}

void ScopedTransaction::Commit() {
    // The pointer is kept after closing, so the destructor can see IsClosed and skip the rollback.
    if (m_transaction != nullptr) m_transaction->Close(true);
}

ScopedMassSet::ScopedMassSet(FeatureServices& services) : m_services(services) {
    m_services.BeginMassSet();
}

ScopedMassSet::~ScopedMassSet() {
    // End clears m_open, so the destructor never ends the same mass set twice.
    if (!m_open) return;
    try {
        m_services.EndMassSet();
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("Ending the mass set of a failed operation failed as well: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("Ending the mass set of a failed operation failed as well");
    }
}

void ScopedMassSet::End() {
    if (!m_open) return;
    // The flag is cleared before EndMassSet runs, so if that call throws, the destructor does not
    // try to end the mass set again.
    m_open = false;
    m_services.EndMassSet();
}

}  // namespace pdcore
