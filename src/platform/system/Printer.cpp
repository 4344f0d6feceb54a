/*
 * Wraps one print queue. The name and port stay in memory, while each printer data call opens the
 * printer's hive afresh through RegistryKey::GetPrinterRoot and passes the read, write or delete
 * to that root key. Nothing is cached between calls, so other Printer objects on the same database
 * file see a change at once.
 */
#include "pdcore/platform/system/Printer.h"

#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/RegistryPath.h"

namespace pdcore {

Printer::Printer(CKString name, CKString port, CKString databasePath)
    : m_name(std::move(name)), m_port(std::move(port)), m_databasePath(std::move(databasePath)) {
    // The name chooses the hive, and GetPrinterRoot also refuses an empty one; rejecting it here
    // means no unusable object is ever built.
    if (m_name.IsEmpty()) PDCORE_THROW(ExceptionInvalidArgument, "A printer needs a name");
}

CKString Printer::GetUserRegistryKeyPath() const {
    return KavonUtilities::CombinePrinterNameAndPortIntoRegistryKey(m_name, m_port);
}

RegistryKey Printer::GetRegistryRoot() const {
    // An empty m_databasePath makes OpenHive fall back to the default database file.
    return RegistryKey::GetPrinterRoot(m_name, m_databasePath);
}

bool Printer::DoesPrinterDataExist(const CKString& valueName) const {
    return GetRegistryRoot().DoesValueExist(valueName);
}

long Printer::GetPrinterDataLong(const CKString& valueName, long defaultValue) const {
    // A value stored with another type raises ExceptionRegistryFailure instead of giving the
    // default.
    return GetRegistryRoot().GetLongValue(valueName, defaultValue);
}

CKString Printer::GetPrinterDataString(const CKString& valueName, const CKString& defaultValue) const {
    return GetRegistryRoot().GetStringValue(valueName, defaultValue);
}

ByteBuffer Printer::GetPrinterDataBytes(const CKString& valueName, const ByteBuffer& defaultValue) const {
    return GetRegistryRoot().GetBytesValue(valueName, defaultValue);
}

void Printer::SetPrinterDataLong(const CKString& valueName, long value) {
    GetRegistryRoot().SetLongValue(valueName, value);
}

void Printer::SetPrinterDataString(const CKString& valueName, const CKString& value) {
    GetRegistryRoot().SetStringValue(valueName, value);
}

void Printer::SetPrinterDataBytes(const CKString& valueName, const ByteBuffer& value) {
    GetRegistryRoot().SetBytesValue(valueName, value);
}

bool Printer::DeletePrinterData(const CKString& valueName) {
    // True only when a value of that name existed and was removed.
    return GetRegistryRoot().DeleteValue(valueName);
}

}  // namespace pdcore
