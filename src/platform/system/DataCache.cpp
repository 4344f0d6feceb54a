/*
 * Keeps named byte entries with an expiry time, in whole seconds, in the SQLite table
 * cache_entries, which is indexed by expires_at. The constructor opens the database and creates
 * the schema only when a piece of it is missing. Store, Remove and PurgeExpired each run in one
 * write transaction. Retrieve reads first and opens a write transaction only to delete an entry it
 * found expired. Every time comes from the injected clock, or else from the system clock.
 */
#include "pdcore/platform/system/DataCache.h"

#include <chrono>
#include <cstdlib>
#include <limits>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/SqliteConnection.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {
namespace {

// Deletes each entry whose expiry is at or before now and returns the number of rows the statement
// changed; both callers run it inside their write transaction.
int DeleteExpired(SqliteConnection& connection, std::int64_t now) {
    connection.Prepare("DELETE FROM cache_entries WHERE expires_at <= ?").Bind(1, now).Run();
    return connection.GetChangeCount();
}

}  // namespace

// The FailureKind argument makes the connection report its failures as operating-system failures.
DataCache::DataCache(const CKString& databasePath, Clock clock) : m_clock(std::move(clock)) {
    m_connection = std::make_shared<SqliteConnection>(databasePath.IsEmpty() ? GetDefaultDatabasePath() : databasePath,
                                                      SqliteConnection::FailureKind::OperatingSystem);
    // A complete file is only read: opening it never waits for a writer and works on a file
    // that cannot be written.
    if (m_connection->HasSchemaObject("cache_entries") && m_connection->HasSchemaObject("cache_entries_by_expiry")) {
        return;
    }
    // Reached only when the table or the index is missing. IF NOT EXISTS keeps both statements
    // harmless when one of them exists already, or when another process created it after the check
    // above.
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    m_connection->Execute(
        "CREATE TABLE IF NOT EXISTS cache_entries ("
        " name TEXT PRIMARY KEY,"
        " data BLOB NOT NULL,"
        " stored_at INTEGER NOT NULL,"
        " expires_at INTEGER NOT NULL)");
    m_connection->Execute("CREATE INDEX IF NOT EXISTS cache_entries_by_expiry ON cache_entries (expires_at)");
    transaction.Commit();
}

DataCache::~DataCache() = default;
DataCache::DataCache(DataCache&&) noexcept = default;
DataCache& DataCache::operator=(DataCache&&) noexcept = default;

// The variable counts only when it is set and not empty; otherwise the file is cache.db in the
// user's application data folder.
CKString DataCache::GetDefaultDatabasePath() {
    const char* fromEnvironment = std::getenv("PDCORE_CACHE_DB");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return CKString(fromEnvironment);
    return User::GetApplicationDataFolder(true) + "/cache.db";
}

const CKString& DataCache::GetDatabasePath() const {
    return m_connection->GetPath();
}

std::int64_t DataCache::CurrentTime() const {
    // An injected clock always wins; otherwise whole seconds since the Unix epoch, truncated by
    // duration_cast.
    if (m_clock) return m_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DataCache::Store(const CKString& name, const ByteBuffer& data, std::int64_t lifetimeSeconds) {
    if (lifetimeSeconds < 1) {
        PDCORE_THROW(ExceptionInvalidArgument, "A cache entry needs a lifetime of at least one second: " + name);
    }
    const std::int64_t now = CurrentTime();
    std::int64_t expiresAt = 0;
    // With now = 1000 and a lifetime of 60, expiresAt is 1060, and Retrieve returns the entry
    // while now is below 1060. A sum past the int64 range is clamped to the maximum rather than
    // wrapped.
    if (__builtin_add_overflow(now, lifetimeSeconds, &expiresAt)) expiresAt = std::numeric_limits<std::int64_t>::max();
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    // Runs in the same transaction as the insert, so expired rows are cleared every time something
    // is stored.
    DeleteExpired(*m_connection, now);
    // The name is the primary key, so a second Store of a name overwrites its data, stored_at and
    // expires_at instead of adding a row.
    m_connection
        ->Prepare(
            "INSERT INTO cache_entries (name, data, stored_at, expires_at) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (name) DO UPDATE SET data = excluded.data, stored_at = excluded.stored_at, "
            "expires_at = excluded.expires_at")
        .Bind(1, name)
        .BindBlob(2, data.GetData(), data.GetSize())
        .Bind(3, now)
        .Bind(4, expiresAt)
        .Run();
    transaction.Commit();
}

std::optional<ByteBuffer> DataCache::Retrieve(const CKString& name) {
    const std::int64_t now = CurrentTime();
    {
        // A read: it neither waits for a writer nor needs a file that can be written.
        SqliteTransaction reading(*m_connection, SqliteTransaction::Mode::Read);
        SqliteStatement query = m_connection->Prepare("SELECT data, expires_at FROM cache_entries WHERE name = ?");
        query.Bind(1, name);
        // No row means a missing entry. Only an expiry strictly after now is alive; expires_at
        // equal to now counts as expired, matching the <= of DeleteExpired.
        if (!query.Step()) return std::nullopt;
        if (query.GetInt64(1) > now) return query.GetBlob(0);
    }
    // The read transaction ended at the closing brace above, so the write transaction below does
    // not start inside it.
    PDCORE_LOG_DEBUG("Cache entry %s has expired", name.c_str());
    // A read-only database cannot delete, so the expired row stays until a writer stores or
    // purges; the caller still gets no value.
    if (m_connection->IsReadOnly()) return std::nullopt;
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    // Only if it has not been stored anew in the meantime.
    m_connection->Prepare("DELETE FROM cache_entries WHERE name = ? AND expires_at <= ?")
        .Bind(1, name)
        .Bind(2, now)
        .Run();
    transaction.Commit();
    return std::nullopt;
}

bool DataCache::Remove(const CKString& name) {
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    m_connection->Prepare("DELETE FROM cache_entries WHERE name = ?").Bind(1, name).Run();
    // The change count of this DELETE tells whether a row of that name existed.
    const bool removed = m_connection->GetChangeCount() > 0;
    transaction.Commit();
    return removed;
}

int DataCache::PurgeExpired() {
    SqliteTransaction transaction(*m_connection, SqliteTransaction::Mode::Write);
    // Every row is judged against a single reading of the clock.
    const int removed = DeleteExpired(*m_connection, CurrentTime());
    transaction.Commit();
    return removed;
}

}  // namespace pdcore
