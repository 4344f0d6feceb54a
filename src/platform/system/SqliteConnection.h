#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pdcore {

class SqliteStatement;

// One connection to a database file, set up the way every store of the library needs it:
// write-ahead journal (readers read while a writer writes), synchronous=FULL (a commit survives
// a crash), foreign keys on and a busy timeout so that writers sharing the file wait for each
// other. A file that may be read but not written opens for reading; its writes fail.
// Failures raise ExceptionRegistryFailure or ExceptionOperatingSystemFailure, by the owner's kind.
class SqliteConnection {
public:
    enum class FailureKind { Registry, OperatingSystem };

    SqliteConnection(const CKString& path, FailureKind failureKind);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const char* sql);
    SqliteStatement Prepare(const char* sql);
    std::int64_t GetLastInsertRowId() const;
    int GetChangeCount() const;
    bool IsInTransaction() const;
    // True when the file could only be opened for reading: reads work, every write fails.
    bool IsReadOnly() const noexcept { return m_readOnly; }
    // Whether the database holds a table (or index) of that name; a read that takes no write lock.
    bool HasSchemaObject(const char* name);
    const CKString& GetPath() const noexcept { return m_path; }
    // Held by callers around each statement or transaction: a connection runs one at a time.
    std::recursive_mutex& GetMutex() noexcept { return m_mutex; }

    [[noreturn]] void Fail(const CKString& what) const;
    [[noreturn]] void FailWithCode(const char* what, int code) const;

private:
    CKString m_path;
    FailureKind m_failureKind;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    std::recursive_mutex m_mutex;
};

// A prepared statement; parameters are 1-based, columns 0-based.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement) noexcept
        : m_connection(&connection), m_statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, const CKString& text);
    SqliteStatement& BindBlob(int index, const void* data, std::size_t size);

    // Runs to the next row; false when the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    bool IsColumnNull(int column) const;
    std::int64_t GetInt64(int column) const;
    CKString GetText(int column) const;
    ByteBuffer GetBlob(int column) const;

private:
    SqliteConnection* m_connection;
    sqlite3_stmt* m_statement;
};

// Holds the connection's lock and one transaction; rolls back unless committed.
class SqliteTransaction {
public:
    enum class Mode { Read, Write };

    SqliteTransaction(SqliteConnection& connection, Mode mode);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteConnection& m_connection;
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_open = false;
};

}  // namespace pdcore
