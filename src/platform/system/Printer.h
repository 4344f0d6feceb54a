#pragma once

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/system/RegistryKey.h"

namespace pdcore {

// A print queue: its name, its port and its printer data values, kept in the printer's own
// registry hive (shared by every user of the database file).
class Printer {
public:
    // An empty name raises ExceptionInvalidArgument; the port may be empty.
    Printer(CKString name, CKString port, CKString databasePath = CKString());

    const CKString& GetName() const noexcept { return m_name; }
    const CKString& GetPort() const noexcept { return m_port; }
    // The per-user key for this queue's settings (see CombinePrinterNameAndPortIntoRegistryKey).
    CKString GetUserRegistryKeyPath() const;

    // Printer data values sit directly in the root of the printer's hive; reads give the default
    // when the value is missing.
    bool DoesPrinterDataExist(const CKString& valueName) const;
    long GetPrinterDataLong(const CKString& valueName, long defaultValue = 0) const;
    CKString GetPrinterDataString(const CKString& valueName, const CKString& defaultValue = CKString()) const;
    ByteBuffer GetPrinterDataBytes(const CKString& valueName, const ByteBuffer& defaultValue = ByteBuffer()) const;
    void SetPrinterDataLong(const CKString& valueName, long value);
    void SetPrinterDataString(const CKString& valueName, const CKString& value);
    void SetPrinterDataBytes(const CKString& valueName, const ByteBuffer& value);
    bool DeletePrinterData(const CKString& valueName);

    // The root of the printer's hive, for keys below it.
    RegistryKey GetRegistryRoot() const;

private:
    CKString m_name;
    CKString m_port;
    CKString m_databasePath;
};

}  // namespace pdcore
