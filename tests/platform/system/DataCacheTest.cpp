/*
 * Tests for a cache of named byte buffers with lifetimes, kept in an SQLite file and timed by a
 * clock the fixture controls. They check expiry at stored time plus lifetime, deletion of expired
 * entries rather than hiding them, replacement, removal and lifetime checks, and sharing through
 * the file. Other tests cover a reader while another connection holds a write transaction, a
 * read-only file, the path taken from the environment, and a file that cannot be opened.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/DataCache.h"
#include "pdcore/platform/system/SqliteConnection.h"

namespace pdcore {
namespace {

class DataCacheTest : public ::testing::Test {
protected:
    test::TempDirectory m_folder;
    // Built from m_folder, which is declared first and so exists by then.
    CKString m_database = CKString(m_folder.File("cache.db"));
    std::int64_t m_now = 1'700'000'000;
    // The clock reads m_now on every call, so tests move time by changing m_now. It captures this,
    // so no cache may outlive the fixture.
    DataCache::Clock Clock() {
        return [this] { return m_now; };
    }
};

TEST_F(DataCacheTest, EntriesLiveForTheirLifetime) {
    DataCache cache(m_database, Clock());
    const char raw[] = {'\0', 'x', '\0'};
    const ByteBuffer bytes(raw, sizeof raw);
    cache.Store("DeviceStatus", bytes, 60);
    EXPECT_EQ(cache.Retrieve("DeviceStatus"), bytes);
    // Stored at T with lifetime 60: it is still there at T+59 and gone at T+60.
    m_now += 59;
    EXPECT_EQ(cache.Retrieve("DeviceStatus"), bytes);
    m_now += 1;
    EXPECT_FALSE(cache.Retrieve("DeviceStatus").has_value());
    // The expired entry is gone, not just hidden.
    m_now -= 30;
    EXPECT_FALSE(cache.Retrieve("DeviceStatus").has_value());
}

TEST_F(DataCacheTest, StoreReplacesAndRestartsTheLifetime) {
    DataCache cache(m_database, Clock());
    cache.Store("Jobs", ByteBuffer::FromString("old"), 10);
    m_now += 8;
    cache.Store("Jobs", ByteBuffer::FromString("new"), 10);
    m_now += 8;
    EXPECT_EQ(cache.Retrieve("Jobs"), ByteBuffer::FromString("new"));
    EXPECT_FALSE(cache.Retrieve("jobs").has_value());  // names are exact
    // An empty buffer is stored and returned as a value, unlike a missing entry.
    cache.Store("Empty", ByteBuffer(), 10);
    EXPECT_EQ(cache.Retrieve("Empty"), ByteBuffer());
}

// Short expires at T+5, so storing Other at T+10 purges it. At T+1000 both Long (T+500) and Other
// (T+15) have expired, giving 2, and a second purge finds nothing.
TEST_F(DataCacheTest, StoringPurgesExpiredEntries) {
    DataCache cache(m_database, Clock());
    cache.Store("Short", ByteBuffer::FromString("a"), 5);
    cache.Store("Long", ByteBuffer::FromString("b"), 500);
    m_now += 10;
    cache.Store("Other", ByteBuffer::FromString("c"), 5);
    m_now -= 10;  // had "Short" only been hidden, it would be back now
    EXPECT_FALSE(cache.Retrieve("Short").has_value());
    EXPECT_EQ(cache.Retrieve("Long"), ByteBuffer::FromString("b"));
    m_now += 1000;
    EXPECT_EQ(cache.PurgeExpired(), 2);
    EXPECT_EQ(cache.PurgeExpired(), 0);
}

TEST_F(DataCacheTest, RemoveAndBadLifetimes) {
    DataCache cache(m_database, Clock());
    cache.Store("Entry", ByteBuffer::FromString("x"), 100);
    EXPECT_TRUE(cache.Remove("Entry"));
    EXPECT_FALSE(cache.Remove("Entry"));
    EXPECT_FALSE(cache.Retrieve("Entry").has_value());
    // Lifetimes of zero or below throw ExceptionInvalidArgument.
    EXPECT_THROW(cache.Store("Entry", ByteBuffer(), 0), ExceptionInvalidArgument);
    EXPECT_THROW(cache.Store("Entry", ByteBuffer(), -5), ExceptionInvalidArgument);
    cache.Store("Forever", ByteBuffer::FromString("y"), INT64_MAX);  // saturates instead of wrapping
    m_now += 1'000'000'000;
    EXPECT_EQ(cache.Retrieve("Forever"), ByteBuffer::FromString("y"));
}

TEST_F(DataCacheTest, EntriesAreSharedThroughTheFile) {
    // The temporary cache is gone before reader opens, so the entry can only reach reader through
    // the file.
    DataCache(m_database, Clock()).Store("Tray", ByteBuffer::FromString("full"), 30);
    DataCache reader(m_database, Clock());
    EXPECT_EQ(reader.Retrieve("Tray"), ByteBuffer::FromString("full"));
    EXPECT_EQ(reader.GetDatabasePath(), m_database);
}

TEST_F(DataCacheTest, ReadersReadWhileAWriterHoldsTheFile) {
    DataCache(m_database, Clock()).Store("Tray", ByteBuffer::FromString("full"), 30);
    // BEGIN IMMEDIATE plus an insert holds the write lock while a child process reads. If the read
    // blocked, alarm would end the child, so status 0 shows the read went through. ROLLBACK
    // afterwards releases the lock and drops the test row.
    SqliteConnection holder(m_database, SqliteConnection::FailureKind::OperatingSystem);
    holder.Execute("BEGIN IMMEDIATE");
    holder.Execute("INSERT INTO cache_entries (name, data, stored_at, expires_at) VALUES ('x', x'00', 0, 1)");
    const CKString database = m_database;
    const std::int64_t now = m_now;
    const int status = test::RunInChild([&] {
        alarm(10);  // far below the writers' busy timeout
        DataCache reader(database, [now] { return now; });
        return reader.Retrieve("Tray") == ByteBuffer::FromString("full") ? 0 : 2;
    });
    holder.Execute("ROLLBACK");
    EXPECT_EQ(status, 0);
}

TEST_F(DataCacheTest, AReadOnlyFileOpensForReadingAndOnlyWritesFail) {
    DataCache(m_database, Clock()).Store("Tray", ByteBuffer::FromString("full"), 30);
    // The folder is opened to all and the file made read-only. The child then drops to an ordinary
    // user (status 3 if it can't), since the superuser ignores file permissions. Statuses 4, 5 and
    // 6 tell which later step failed.
    ASSERT_EQ(chmod(m_folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(m_database.c_str(), 0444), 0);
    const CKString database = m_database;
    const std::int64_t now = m_now;
    const int status = test::RunInChild([&] {
        if (!test::BecomeAnOrdinaryUser()) return 3;
        DataCache reader(database, [now] { return now; });
        if (reader.Retrieve("Tray") != ByteBuffer::FromString("full")) return 4;
        try {
            reader.Store("Tray", ByteBuffer::FromString("empty"), 30);
            return 5;
        } catch (const ExceptionOperatingSystemFailure&) {
        }
        return reader.Retrieve("Tray") == ByteBuffer::FromString("full") ? 0 : 6;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(DataCacheTest, DefaultDatabaseComesFromTheEnvironment) {
    // The default constructor reads PDCORE_CACHE_DB, which ScopedEnvironment sets only for this
    // scope.
    test::ScopedEnvironment database("PDCORE_CACHE_DB", m_database.GetAsMultiByte());
    EXPECT_EQ(DataCache().GetDatabasePath(), m_database);
}

TEST_F(DataCacheTest, UnopenableDatabaseRaisesOperatingSystemFailure) {
    // The folder does not exist, so opening the file fails with ExceptionOperatingSystemFailure.
    EXPECT_THROW(DataCache(CKString(m_folder.File("no/such/folder/cache.db"))), ExceptionOperatingSystemFailure);
}

}  // namespace
}  // namespace pdcore
