/*
 * Wraps the SQLite C API in three parts. A connection opens and configures the file. Move-only
 * statements send every error back through their connection's Fail, so the exception type follows
 * FailureKind. A transaction holds the connection's recursive mutex from BEGIN until it is
 * destroyed, and rolls back unless Commit succeeded. Prepare takes no lock of its own, so callers
 * hold GetMutex while a statement runs.
 */
#include "pdcore/platform/system/SqliteConnection.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

// Long enough for another process to finish a burst of writes; short enough to surface a stuck lock.
constexpr int kBusyTimeoutMilliseconds = 30000;

}  // namespace

SqliteConnection::SqliteConnection(const CKString& path, FailureKind failureKind)
    : m_path(path), m_failureKind(failureKind) {
    // READWRITE|CREATE makes a missing file and opens a write-protected one for reading only,
    // which m_readOnly then reports. FULLMUTEX has SQLite serialise use of the handle as well.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const CKString message = KavonUtilities::SafeFormatString(
            "cannot open database %s: %s", path.c_str(), m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        Fail(message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A locked database is retried for up to 30 s before a statement fails with a busy error.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMilliseconds);
    m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    try {
        // WAL keeps readers and the writer out of each other's way; if another process holds the
        // file in a way that prevents the switch, the rollback journal is just as safe. A file
        // opened for reading keeps the journal it has.
        if (m_readOnly) {
            PDCORE_LOG_INFO("Database %s can only be read", path.c_str());
        } else {
            SqliteStatement journal = Prepare("PRAGMA journal_mode=WAL");
            if (journal.Step() && journal.GetText(0).CompareNoCase("wal") != 0) {
                PDCORE_LOG_INFO("Database %s keeps journal mode %s", path.c_str(), journal.GetText(0).c_str());
            }
        }
        // These settings hold per connection, so each open applies them again.
        Execute("PRAGMA synchronous=FULL");
        Execute("PRAGMA foreign_keys=ON");
    } catch (...) {
        // A constructor that throws runs no destructor, so the handle is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    if (m_db != nullptr) sqlite3_close(m_db);
}

void SqliteConnection::Fail(const CKString& what) const {
    if (m_failureKind == FailureKind::Registry) {
        PDCORE_THROW(ExceptionRegistryFailure, what);
    }
    PDCORE_THROW(ExceptionOperatingSystemFailure, what);
}

void SqliteConnection::FailWithCode(const char* what, int code) const {
    // Without a handle there is no message to read, so the text for the result code is used.
    Fail(KavonUtilities::SafeFormatString("%s (%s): %s", what, m_path.c_str(),
                                          m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)));
}

void SqliteConnection::Execute(const char* sql) {
    // The mutex is recursive, so Execute called from a thread that already holds it through a
    // SqliteTransaction does not deadlock.
    std::lock_guard lock(m_mutex);
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) FailWithCode(sql, rc);
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        // On failure the statement pointer may be null, and finalizing null does nothing.
        sqlite3_finalize(statement);
        FailWithCode("cannot prepare statement", rc);
    }
    // The statement keeps a pointer to this connection, so the connection must outlive it.
    return SqliteStatement(*this, statement);
}

std::int64_t SqliteConnection::GetLastInsertRowId() const {
    // Reflects the last statement run on this connection, so it is only meaningful while the
    // caller still holds the mutex.
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::GetChangeCount() const {
    return sqlite3_changes(m_db);
}

bool SqliteConnection::HasSchemaObject(const char* name) {
    std::lock_guard lock(m_mutex);
    // The statement is declared after the lock_guard, so it is finalized before the lock is
    // released.
    SqliteStatement query = Prepare("SELECT 1 FROM sqlite_master WHERE name = ?");
    query.Bind(1, CKString(name));
    return query.Step();
}

bool SqliteConnection::IsInTransaction() const {
    // SQLite turns autocommit back on after COMMIT or ROLLBACK, including a rollback it does
    // itself after some errors.
    return sqlite3_get_autocommit(m_db) == 0;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_connection(other.m_connection), m_statement(std::exchange(other.m_statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_connection = other.m_connection;
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(m_statement, index, value);
    if (rc != SQLITE_OK) m_connection->FailWithCode("cannot bind an integer", rc);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const CKString& text) {
    const std::string& bytes = text.GetAsMultiByte();
    // sqlite3_bind_text takes an int length; a longer text would be cut short by the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        m_connection->Fail("text too long for the database");
    }
    const int rc =
        sqlite3_bind_text(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) m_connection->FailWithCode("cannot bind a text", rc);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const void* data, std::size_t size) {
    // A zero-length blob still has to be a blob, not NULL; SQLite wants a non-null pointer for that.
    static const char kEmpty = 0;
    const int rc = sqlite3_bind_blob64(m_statement, index, size == 0 ? &kEmpty : data,
                                       static_cast<sqlite3_uint64>(size), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) m_connection->FailWithCode("cannot bind a blob", rc);
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other code, such as busy after the timeout, a constraint or an I/O error, raises;
    // FailWithCode never returns.
    m_connection->FailWithCode("statement failed", rc);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

bool SqliteStatement::IsColumnNull(int column) const {
    // GetText and GetBlob return empty for NULL as well, so only this tells NULL from an empty
    // value.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::GetInt64(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

CKString SqliteStatement::GetText(int column) const {
    // The text is read before its byte count, so the count matches the UTF-8 form; the pointer is
    // only valid until the next step, hence the copy.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (text == nullptr || size <= 0) return CKString();
    return CKString(std::string(text, static_cast<std::size_t>(size)));
}

ByteBuffer SqliteStatement::GetBlob(int column) const {
    const void* data = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    if (data == nullptr || size <= 0) return ByteBuffer();
    return ByteBuffer(data, static_cast<std::size_t>(size));
}

// m_lock is declared before m_open and locks the mutex before BEGIN runs. If BEGIN throws, the
// lock is released and no rollback is attempted.
SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Mode mode)
    : m_connection(connection), m_lock(connection.GetMutex()) {
    // A writer takes the write lock up front, so two writers never deadlock upgrading read locks.
    m_connection.Execute(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    m_open = true;
}

SqliteTransaction::~SqliteTransaction() {
    // Some failures end the transaction inside SQLite already; then there is nothing to undo.
    if (!m_open || !m_connection.IsInTransaction()) return;
    // A destructor must not throw, so a failed rollback is only logged.
    try {
        m_connection.Execute("ROLLBACK");
    } catch (const KavonException& error) {
        PDCORE_LOG_WARNING("Rollback failed: %s", error.GetMessage().c_str());
    }
}

void SqliteTransaction::Commit() {
    // If COMMIT throws, m_open stays true and the destructor rolls back whatever is still open.
    m_connection.Execute("COMMIT");
    m_open = false;
}

}  // namespace pdcore
