#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"

#include <exception>

#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

ScopedTransaction::ScopedTransaction(std::unique_ptr<TransactionRef> transaction)
    : m_transaction(std::move(transaction)) {}

ScopedTransaction::~ScopedTransaction() {
    if (m_transaction == nullptr || m_transaction->IsClosed()) return;
    // Already unwinding: a second failure while rolling back must not escape.
    try {
        m_transaction->Close(false);
    } catch (const std::exception& failure) {
        PDCORE_LOG_ERROR("Rolling back a failed write failed as well: %s", failure.what());
    } catch (...) {
        PDCORE_LOG_ERROR("Rolling back a failed write failed as well");
    }
}

void ScopedTransaction::Commit() {
    if (m_transaction != nullptr) m_transaction->Close(true);
}

ScopedMassSet::ScopedMassSet(FeatureServices& services) : m_services(services) {
    m_services.BeginMassSet();
}

ScopedMassSet::~ScopedMassSet() {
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
    m_open = false;
    m_services.EndMassSet();
}

}  // namespace pdcore
