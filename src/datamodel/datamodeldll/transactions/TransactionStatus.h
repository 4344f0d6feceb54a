#pragma once

#include <cstdint>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// The begin/end count of one transaction level and whether its changes are to be kept. Once
// some end asks not to keep the changes, the whole transaction is rolled back when it closes.
class TransactionStatus {
public:
    TransactionStatus() noexcept = default;
    TransactionStatus(const TransactionStatus&) noexcept = default;
    TransactionStatus& operator=(const TransactionStatus&) noexcept = default;
    virtual ~TransactionStatus() = default;

    void BeginTransactionRequested() noexcept { ++m_openCount; }
    // Ignored when nothing is open.
    void EndTransactionRequested(bool keepChanges) noexcept;
    bool IsOpen() const noexcept { return m_openCount > 0; }
    bool KeepChanges() const noexcept { return m_keepChanges; }
    std::uint32_t GetOpenCount() const noexcept { return m_openCount; }
    void Reset() noexcept;

    CKString GetDumpDisplayString() const;
    virtual void Dump() const;

private:
    std::uint32_t m_openCount = 0;
    bool m_keepChanges = true;
};

}  // namespace pdcore
