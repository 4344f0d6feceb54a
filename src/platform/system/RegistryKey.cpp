/*
 * Stores a Windows-style registry in an SQLite file. Keys form a tree in registry_keys, linked by
 * parent_id under an invisible top key 0, and typed values live in registry_values under their key
 * and folded name. Hives, one per user id or per printer, are children of the top key; OpenHive
 * opens them through one cached connection per file. Each RegistryKey holds that connection, its
 * row id, its hive name and its display path. Key names keep the spelling they were created with
 * and values the spelling of their last write, but every lookup compares folded names.
 */
#include "pdcore/platform/system/RegistryKey.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/RegistryPath.h"
#include "pdcore/platform/system/SqliteConnection.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {
namespace {

// Key 0 is the invisible parent of every hive root, so that (parent, folded name) is unique
// for hive roots as well.
constexpr std::int64_t kTopKeyId = 0;

// The tables can exist in a file whose top key row was never written, so CreateSchema checks for
// that row too.
bool TopKeyExists(SqliteConnection& connection) {
    SqliteStatement query = connection.Prepare("SELECT 1 FROM registry_keys WHERE id = 0");
    return query.Step();
}

// Creates what is missing; a complete file is only read, so that opening it never waits for a
// writer and works on a file that cannot be written.
void CreateSchema(SqliteConnection& connection) {
    {
        SqliteTransaction reading(connection, SqliteTransaction::Mode::Read);
        const bool complete = connection.HasSchemaObject("registry_keys") &&
                              connection.HasSchemaObject("registry_values") && TopKeyExists(connection);
        reading.Commit();
        if (complete) return;
    }
    // Reached only when something is missing. A read-only connection cannot add it, so opening
    // fails with the file's path in the message.
    if (connection.IsReadOnly()) {
        connection.Fail("Registry database " + connection.GetPath() + " has no registry and cannot be written");
    }
    // Every statement below tolerates work already done (IF NOT EXISTS, OR IGNORE). A file that is
    // only partly set up, or was set up by another process since the check above, is therefore
    // completed without error.
    SqliteTransaction transaction(connection, SqliteTransaction::Mode::Write);
    // UNIQUE (parent_id, folded_name) makes names that fold alike one key under the same parent.
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS registry_keys ("
        " id INTEGER PRIMARY KEY,"
        " parent_id INTEGER REFERENCES registry_keys(id) ON DELETE CASCADE,"
        " name TEXT NOT NULL,"
        " folded_name TEXT NOT NULL,"
        " UNIQUE (parent_id, folded_name))");
    // The primary key (key_id, folded_name) is how a value is found, and it is also the conflict
    // target of the upsert in SetValue.
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS registry_values ("
        " key_id INTEGER NOT NULL REFERENCES registry_keys(id) ON DELETE CASCADE,"
        " name TEXT NOT NULL,"
        " folded_name TEXT NOT NULL,"
        " type INTEGER NOT NULL,"
        " data BLOB,"
        " PRIMARY KEY (key_id, folded_name)) WITHOUT ROWID");
    // Key 0 gets a fixed id; OR IGNORE keeps one that already exists.
    connection.Execute(
        "INSERT OR IGNORE INTO registry_keys (id, parent_id, name, folded_name) VALUES (0, NULL, '', '')");
    transaction.Commit();
}

// One connection per database file, opened on first use and kept for the life of the process, so
// that the many small reads and writes of the driver do not reopen the file each time.
std::shared_ptr<SqliteConnection> ConnectionFor(const CKString& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<SqliteConnection>> connections;
    std::lock_guard lock(mutex);
    // operator[] inserts an empty slot first. If opening or CreateSchema throws, the slot stays
    // empty and the next call for the same path tries again.
    auto& slot = connections[path.GetAsMultiByte()];
    if (!slot) {
        auto connection = std::make_shared<SqliteConnection>(path, SqliteConnection::FailureKind::Registry);
        CreateSchema(*connection);
        slot = std::move(connection);
    }
    return slot;
}

struct FoundKey {
    std::int64_t id;
    CKString name;
};

// Matches on the folded name but returns the stored spelling, so callers build paths from what is
// in the database rather than from what was asked for.
std::optional<FoundKey> FindChild(SqliteConnection& connection, std::int64_t parentId, const CKString& name) {
    SqliteStatement query =
        connection.Prepare("SELECT id, name FROM registry_keys WHERE parent_id = ? AND folded_name = ?");
    query.Bind(1, parentId).Bind(2, RegistryPath::FoldName(name));
    if (!query.Step()) return std::nullopt;
    return FoundKey{query.GetInt64(0), query.GetText(1)};
}

// Called only inside a write transaction (OpenHive, Create), so the lookup and the insert are not
// split by another writer.
FoundKey FindOrCreateChild(SqliteConnection& connection, std::int64_t parentId, const CKString& name) {
    if (auto child = FindChild(connection, parentId, name)) return *child;
    SqliteStatement insert =
        connection.Prepare("INSERT INTO registry_keys (parent_id, name, folded_name) VALUES (?, ?, ?)");
    insert.Bind(1, parentId).Bind(2, name).Bind(3, RegistryPath::FoldName(name)).Run();
    return FoundKey{connection.GetLastInsertRowId(), name};
}

// Lets TryOpen, Create and SetValue notice that the key this object points to has been deleted,
// possibly through another RegistryKey.
bool KeyExists(SqliteConnection& connection, std::int64_t keyId) {
    SqliteStatement query = connection.Prepare("SELECT 1 FROM registry_keys WHERE id = ?");
    query.Bind(1, keyId);
    return query.Step();
}

// Builds display paths: "" and "A" give "A", and "A" and "B" give "A\B".
CKString JoinPath(const CKString& base, const CKString& name) {
    return base.IsEmpty() ? name : base + "\\" + name;
}

}  // namespace

RegistryKey::RegistryKey(std::shared_ptr<SqliteConnection> connection, std::int64_t keyId, CKString hiveName,
                         CKString path)
    : m_connection(std::move(connection)), m_keyId(keyId), m_hiveName(std::move(hiveName)), m_path(std::move(path)) {}

namespace {

// A non-empty PDCORE_REGISTRY_DB names the file directly. Otherwise the file is registry.db in the
// user's application data folder, which is created only when createFolder is true.
CKString DefaultDatabasePath(bool createFolder) {
    const char* fromEnvironment = std::getenv("PDCORE_REGISTRY_DB");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return CKString(fromEnvironment);
    return User::GetApplicationDataFolder(createFolder) + "/registry.db";
}

}  // namespace

CKString RegistryKey::GetDefaultDatabasePath() {
    return DefaultDatabasePath(true);
}

std::optional<RegistryKey> RegistryKey::TryGetUserRoot(const CKString& databasePath) {
    // Passes false, so merely asking never creates the data folder.
    const CKString path = databasePath.IsEmpty() ? DefaultDatabasePath(false) : databasePath;
    std::error_code error;
    // Any filesystem error counts as not existing and gives nullopt rather than an exception. Only
    // an existing file is opened, though GetUserRoot may still add the user hive to it.
    if (!std::filesystem::exists(path.GetAsMultiByte(), error)) return std::nullopt;
    return GetUserRoot(path);
}

RegistryKey RegistryKey::OpenHive(const CKString& hiveName, const CKString& databasePath) {
    PDCORE_EXECUTION_CONTEXT("Opening registry hive " + hiveName);
    auto connection = ConnectionFor(databasePath.IsEmpty() ? GetDefaultDatabasePath() : databasePath);
    // The hive name is one key name even when it holds "\\" (printer names may).
    {
        // Fast path: an existing hive is found under the connection mutex alone, without starting
        // a write transaction.
        std::lock_guard lock(connection->GetMutex());
        if (const auto existing = FindChild(*connection, kTopKeyId, hiveName)) {
            return RegistryKey(connection, existing->id, hiveName, CKString());
        }
    }
    // Slow path: the lookup is repeated inside the write transaction, so a hive created elsewhere
    // between the two steps is reused rather than inserted twice.
    SqliteTransaction transaction(*connection, SqliteTransaction::Mode::Write);
    const std::int64_t id = FindOrCreateChild(*connection, kTopKeyId, hiveName).id;
    transaction.Commit();
    return RegistryKey(connection, id, hiveName, CKString());
}

// For effective user id 1000, the hive is named "user:1000".
RegistryKey RegistryKey::GetUserRoot(const CKString& databasePath) {
    // By user id rather than name: always known, and the same user keeps the same hive when a
    // database file is shared.
    return OpenHive(KavonUtilities::SafeFormatString("user:%lu", static_cast<unsigned long>(geteuid())), databasePath);
}

RegistryKey RegistryKey::GetPrinterRoot(const CKString& printerName, const CKString& databasePath) {
    if (printerName.IsEmpty()) PDCORE_THROW(ExceptionInvalidArgument, "A printer hive needs a printer name");
    // The "printer:" prefix keeps printer hives apart from "user:" hives in the same file.
    return OpenHive("printer:" + printerName, databasePath);
}

const CKString& RegistryKey::GetDatabasePath() const {
    return m_connection->GetPath();
}

CKString RegistryKey::Describe(const CKString& valueName) const {
    return KavonUtilities::SafeFormatString("%s\\%s\\%s", m_hiveName.c_str(), m_path.c_str(), valueName.c_str());
}

std::optional<RegistryKey> RegistryKey::TryOpen(const CKString& subkeyPath) const {
    // The whole walk runs in one read transaction, so every step sees the same state of the file.
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Read);
    // A key deleted since this object was made gives nullopt.
    if (!KeyExists(*m_connection, m_keyId)) return std::nullopt;
    std::int64_t id = m_keyId;
    CKString path = m_path;
    // Each name is matched by its folded form; if the path splits into no names, the key itself is
    // returned.
    for (const auto& name : RegistryPath::Split(subkeyPath)) {
        const auto child = FindChild(*m_connection, id, name);
        if (!child) return std::nullopt;
        id = child->id;
        path = JoinPath(path, child->name);
    }
    transaction.Commit();
    return RegistryKey(m_connection, id, m_hiveName, path);
}

RegistryKey RegistryKey::Open(const CKString& subkeyPath) const {
    auto key = TryOpen(subkeyPath);
    if (!key) {
        PDCORE_THROW(ExceptionRegistryFailure, "Registry key not found: " + Describe(subkeyPath));
    }
    return *std::move(key);
}

bool RegistryKey::DoesSubkeyExist(const CKString& subkeyPath) const {
    return TryOpen(subkeyPath).has_value();
}

// Every missing key along the path is created in one write transaction, and keys that already
// exist are reused with their stored spelling.
RegistryKey RegistryKey::Create(const CKString& subkeyPath) {
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    // Refuses to build below a key that has been deleted, possibly through another handle.
    if (!KeyExists(*m_connection, m_keyId)) {
        PDCORE_THROW(ExceptionRegistryFailure, "Registry key has been deleted: " + Describe(CKString()));
    }
    std::int64_t id = m_keyId;
    CKString path = m_path;
    for (const auto& name : RegistryPath::Split(subkeyPath)) {
        const FoundKey child = FindOrCreateChild(*m_connection, id, name);
        id = child.id;
        path = JoinPath(path, child.name);
    }
    transaction.Commit();
    return RegistryKey(m_connection, id, m_hiveName, path);
}

bool RegistryKey::DeleteSubkey(const CKString& subkeyPath) {
    const auto names = RegistryPath::Split(subkeyPath);
    // An empty path would name this key itself, which DeleteSubkey never removes.
    if (names.empty()) PDCORE_THROW(ExceptionInvalidArgument, "DeleteSubkey needs a subkey name");
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    std::int64_t id = m_keyId;
    for (const auto& name : names) {
        const auto child = FindChild(*m_connection, id, name);
        // A missing key anywhere along the path gives false, not an exception.
        if (!child) return false;
        id = child->id;
    }
    // Deepest keys first, each with its values through the cascading foreign key: letting the
    // cascade walk the subtree would stop at SQLite's limit of nested triggers.
    std::vector<std::int64_t> subtree;
    {
        // Example: deleting A where A\B\C exists yields C at depth 2, B at depth 1 and A at depth
        // 0, and they are deleted in that order.
        SqliteStatement walk = m_connection->Prepare(
            "WITH RECURSIVE subtree(id, depth) AS (SELECT ?, 0 UNION ALL "
            "SELECT k.id, s.depth + 1 FROM registry_keys k JOIN subtree s ON k.parent_id = s.id) "
            "SELECT id FROM subtree ORDER BY depth DESC");
        walk.Bind(1, id);
        while (walk.Step()) subtree.push_back(walk.GetInt64(0));
    }
    for (const std::int64_t key : subtree) {
        // By the time each row goes, it has no children left, so only its own values cascade away.
        m_connection->Prepare("DELETE FROM registry_keys WHERE id = ?").Bind(1, key).Run();
    }
    transaction.Commit();
    return true;
}

std::vector<CKString> RegistryKey::EnumerateSubkeys() const {
    // Single-query reads take the connection mutex rather than a transaction. Names come back in
    // folded-name order, in their stored spelling.
    std::lock_guard lock(m_connection->GetMutex());
    SqliteStatement query =
        m_connection->Prepare("SELECT name FROM registry_keys WHERE parent_id = ? ORDER BY folded_name");
    query.Bind(1, m_keyId);
    std::vector<CKString> names;
    while (query.Step()) names.push_back(query.GetText(0));
    return names;
}

std::vector<CKString> RegistryKey::EnumerateValues() const {
    std::lock_guard lock(m_connection->GetMutex());
    SqliteStatement query =
        m_connection->Prepare("SELECT name FROM registry_values WHERE key_id = ? ORDER BY folded_name");
    query.Bind(1, m_keyId);
    std::vector<CKString> names;
    while (query.Step()) names.push_back(query.GetText(0));
    return names;
}

std::optional<RegistryKey::ValueType> RegistryKey::GetValueType(const CKString& valueName) const {
    std::lock_guard lock(m_connection->GetMutex());
    SqliteStatement query =
        m_connection->Prepare("SELECT type FROM registry_values WHERE key_id = ? AND folded_name = ?");
    query.Bind(1, m_keyId).Bind(2, RegistryPath::FoldName(valueName));
    if (!query.Step()) return std::nullopt;
    const std::int64_t type = query.GetInt64(0);
    // Only the three known type numbers are returned; any other stored number raises
    // ExceptionRegistryFailure instead of being passed on.
    switch (type) {
        case static_cast<int>(ValueType::String):
        case static_cast<int>(ValueType::Bytes):
        case static_cast<int>(ValueType::Long):
            return static_cast<ValueType>(type);
        default:
            PDCORE_THROW(ExceptionRegistryFailure,
                         KavonUtilities::SafeFormatString("Registry value %s has unknown type %lld",
                                                          Describe(valueName).c_str(), static_cast<long long>(type)));
    }
}

bool RegistryKey::DoesValueExist(const CKString& valueName) const {
    return GetValueType(valueName).has_value();
}

namespace {

const char* TypeName(RegistryKey::ValueType type) {
    switch (type) {
        case RegistryKey::ValueType::String:
            return "string";
        case RegistryKey::ValueType::Bytes:
            return "bytes";
        case RegistryKey::ValueType::Long:
            return "integer";
    }
    return "unknown";
}

}  // namespace

// Returns false when the value is missing, so callers keep their default; a value of another type
// throws instead. The callback reads column 1, the data column.
bool RegistryKey::ReadValue(const CKString& valueName, ValueType expectedType,
                            const std::function<void(const SqliteStatement&, int)>& readData) const {
    std::lock_guard lock(m_connection->GetMutex());
    SqliteStatement query =
        m_connection->Prepare("SELECT type, data FROM registry_values WHERE key_id = ? AND folded_name = ?");
    query.Bind(1, m_keyId).Bind(2, RegistryPath::FoldName(valueName));
    if (!query.Step()) return false;
    if (query.GetInt64(0) != static_cast<int>(expectedType)) {
        PDCORE_THROW(ExceptionRegistryFailure,
                     KavonUtilities::SafeFormatString("Registry value %s is not of type %s",
                                                      Describe(valueName).c_str(), TypeName(expectedType)));
    }
    readData(query, 1);
    return true;
}

ByteBuffer RegistryKey::GetBytesValue(const CKString& valueName, const ByteBuffer& defaultValue) const {
    // Starts from the default, which the callback overwrites only when a Bytes value of that name
    // exists.
    ByteBuffer result = defaultValue;
    ReadValue(valueName, ValueType::Bytes,
              [&](const SqliteStatement& row, int column) { result = row.GetBlob(column); });
    return result;
}

long RegistryKey::GetLongValue(const CKString& valueName, long defaultValue) const {
    long result = defaultValue;
    ReadValue(valueName, ValueType::Long,
              [&](const SqliteStatement& row, int column) { result = static_cast<long>(row.GetInt64(column)); });
    return result;
}

CKString RegistryKey::GetStringValue(const CKString& valueName, const CKString& defaultValue) const {
    CKString result = defaultValue;
    ReadValue(valueName, ValueType::String,
              [&](const SqliteStatement& row, int column) { result = row.GetText(column); });
    return result;
}

void RegistryKey::SetValue(const CKString& valueName, ValueType type,
                           const std::function<void(SqliteStatement&, int)>& bindData) {
    // The key check and the upsert share one write transaction.
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    if (!KeyExists(*m_connection, m_keyId)) {
        PDCORE_THROW(ExceptionRegistryFailure, "Registry key has been deleted: " + Describe(valueName));
    }
    // Writing "Foo" where "foo" exists updates that same row, which takes on the new spelling,
    // type and data.
    SqliteStatement upsert = m_connection->Prepare(
        "INSERT INTO registry_values (key_id, name, folded_name, type, data) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (key_id, folded_name) DO UPDATE SET name = excluded.name, type = excluded.type, "
        "data = excluded.data");
    upsert.Bind(1, m_keyId).Bind(2, valueName).Bind(3, RegistryPath::FoldName(valueName));
    upsert.Bind(4, static_cast<std::int64_t>(type));
    // Index 5 is the data placeholder; each typed setter binds its own kind of value there.
    bindData(upsert, 5);
    upsert.Run();
    transaction.Commit();
}

void RegistryKey::SetBytesValue(const CKString& valueName, const ByteBuffer& value) {
    SetValue(valueName, ValueType::Bytes, [&](SqliteStatement& statement, int index) {
        statement.BindBlob(index, value.GetData(), value.GetSize());
    });
}

void RegistryKey::SetLongValue(const CKString& valueName, long value) {
    SetValue(valueName, ValueType::Long,
             [&](SqliteStatement& statement, int index) { statement.Bind(index, static_cast<std::int64_t>(value)); });
}

void RegistryKey::SetStringValue(const CKString& valueName, const CKString& value) {
    SetValue(valueName, ValueType::String,
             [&](SqliteStatement& statement, int index) { statement.Bind(index, value); });
}

bool RegistryKey::DeleteValue(const CKString& valueName) {
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    m_connection->Prepare("DELETE FROM registry_values WHERE key_id = ? AND folded_name = ?")
        .Bind(1, m_keyId)
        .Bind(2, RegistryPath::FoldName(valueName))
        .Run();
    // The change count of the DELETE just run is 0 when no value of that name existed, so the
    // result is false.
    const bool deleted = m_connection->GetChangeCount() > 0;
    transaction.Commit();
    return deleted;
}

}  // namespace pdcore
