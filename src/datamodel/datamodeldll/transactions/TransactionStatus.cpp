/*
 * Counts the begin and end requests of one transaction level and latches a keep-or-undo decision.
 * The keep flag starts true, and any end that asks to discard turns it false until Reset. The dump
 * methods only format this state for the debug log.
 */
#include "pdcore/datamodel/datamodeldll/transactions/TransactionStatus.h"

#include <cstdint>

#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

void TransactionStatus::EndTransactionRequested(bool keepChanges) noexcept {
    if (m_openCount == 0) return;
    --m_openCount;
    // The flag only ever moves from true to false. Ends of true, false and true leave KeepChanges
    // false, so the whole level is rolled back.
    if (m_keepChanges) m_keepChanges = keepChanges;
}

void TransactionStatus::Reset() noexcept {
    m_openCount = 0;
    m_keepChanges = true;
}

CKString TransactionStatus::GetDumpDisplayString() const {
    return KavonUtilities::SafeFormatString(
        "TransactionStatus(0x%lx): Transaction is %s with %ld BeginTransaction calls still in play. Expecting to %s "
        "changes",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), IsOpen() ? "OPEN" : "CLOSED",
        static_cast<long>(m_openCount), m_keepChanges ? "KEEP" : "UNDO");
}

void TransactionStatus::Dump() const {
    PDCORE_LOG_DEBUG("%s", GetDumpDisplayString().c_str());
}

}  // namespace pdcore
