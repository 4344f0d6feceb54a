#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class SqliteConnection;
class SqliteStatement;

// A key of the registry: a tree of named keys holding named values, kept in one database file
// (PDCORE_REGISTRY_DB when set, else registry.db in the user's data folder). Each user and each
// printer has a hive of its own. Key and value names compare without regard to case and keep
// the spelling they were created with; paths separate key names with "\\".
//
// Every write is one transaction committed with a full sync, so a process that dies never leaves
// half a write behind and loses nothing already committed. Keys are cheap handles: copies refer to
// the same key, and any number of threads and processes may use the same file at once.
// Failures of the store raise ExceptionRegistryFailure.
class RegistryKey {
public:
    enum class ValueType { String = 1, Bytes = 3, Long = 11 };

    // The root of the calling user's hive, or of a printer's hive. An empty database path means
    // the default database.
    static RegistryKey GetUserRoot(const CKString& databasePath = CKString());
    static RegistryKey GetPrinterRoot(const CKString& printerName, const CKString& databasePath = CKString());
    static CKString GetDefaultDatabasePath();
    // The calling user's hive when the database file exists; none otherwise, and then nothing is
    // created: a reader that finds no store takes its defaults without leaving a file behind.
    static std::optional<RegistryKey> TryGetUserRoot(const CKString& databasePath = CKString());

    // Subkeys, by a path relative to this key. Open fails with ExceptionRegistryFailure when the
    // key does not exist; Create makes every missing key on the way.
    RegistryKey Open(const CKString& subkeyPath) const;
    std::optional<RegistryKey> TryOpen(const CKString& subkeyPath) const;
    RegistryKey Create(const CKString& subkeyPath);
    bool DoesSubkeyExist(const CKString& subkeyPath) const;
    // Deletes the subkey with everything below it; false when there was no such key.
    bool DeleteSubkey(const CKString& subkeyPath);
    // Names of the direct subkeys and of the values, in their stored spelling, sorted.
    std::vector<CKString> EnumerateSubkeys() const;
    std::vector<CKString> EnumerateValues() const;

    bool DoesValueExist(const CKString& valueName) const;
    std::optional<ValueType> GetValueType(const CKString& valueName) const;
    // Reads give the default when the value does not exist, and raise ExceptionRegistryFailure
    // when it exists with another type.
    ByteBuffer GetBytesValue(const CKString& valueName, const ByteBuffer& defaultValue = ByteBuffer()) const;
    long GetLongValue(const CKString& valueName, long defaultValue = 0) const;
    CKString GetStringValue(const CKString& valueName, const CKString& defaultValue = CKString()) const;
    // Writes replace any value of the same name, whatever its type; the name keeps the new spelling.
    void SetBytesValue(const CKString& valueName, const ByteBuffer& value);
    void SetLongValue(const CKString& valueName, long value);
    void SetStringValue(const CKString& valueName, const CKString& value);
    // False when there was no such value.
    bool DeleteValue(const CKString& valueName);

    // The path of this key below its hive root ("" for the root), in stored spelling.
    const CKString& GetPath() const noexcept { return m_path; }
    const CKString& GetHiveName() const noexcept { return m_hiveName; }
    const CKString& GetDatabasePath() const;

private:
    RegistryKey(std::shared_ptr<SqliteConnection> connection, std::int64_t keyId, CKString hiveName, CKString path);
    static RegistryKey OpenHive(const CKString& hiveName, const CKString& databasePath);
    CKString Describe(const CKString& valueName) const;
    bool ReadValue(const CKString& valueName, ValueType expectedType,
                   const std::function<void(const SqliteStatement&, int)>& readData) const;
    void SetValue(const CKString& valueName, ValueType type,
                  const std::function<void(SqliteStatement&, int)>& bindData);

    std::shared_ptr<SqliteConnection> m_connection;
    std::int64_t m_keyId;
    CKString m_hiveName;
    CKString m_path;
};

}  // namespace pdcore
