#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class SqliteConnection;

// Bytes kept by name for a limited time, across processes (for example the last answers of a
// device, so that a new session can show them before it has asked again). Kept in a database file:
// PDCORE_CACHE_DB when set, else cache.db in the user's data folder. An entry stored with a
// lifetime of n seconds is returned for n seconds and then no more; expired entries are removed
// when they are met and whenever something is stored. Failures of the store raise
// ExceptionOperatingSystemFailure.
class DataCache {
public:
    // Seconds since the epoch; injectable so that tests control time.
    using Clock = std::function<std::int64_t()>;

    // An empty path means the default database; an empty clock means the system clock.
    explicit DataCache(const CKString& databasePath = CKString(), Clock clock = Clock());
    ~DataCache();
    DataCache(DataCache&&) noexcept;
    DataCache& operator=(DataCache&&) noexcept;

    static CKString GetDefaultDatabasePath();

    // Replaces any entry of the same name. A lifetime below 1 second raises ExceptionInvalidArgument.
    void Store(const CKString& name, const ByteBuffer& data, std::int64_t lifetimeSeconds);
    // The entry's bytes while it lives; no value when it is missing or expired.
    std::optional<ByteBuffer> Retrieve(const CKString& name);
    // False when there was no such entry.
    bool Remove(const CKString& name);
    // Removes every expired entry; returns how many.
    int PurgeExpired();

    const CKString& GetDatabasePath() const;

private:
    std::int64_t CurrentTime() const;

    std::shared_ptr<SqliteConnection> m_connection;
    Clock m_clock;
};

}  // namespace pdcore
