/*
 * Tests for the registry: a tree of named keys holding long, string or bytes values, stored in an
 * SQLite database file given by path. GetUserRoot and GetPrinterRoot open separate hives in the
 * same file, one for the user and one per printer name. Key and value names compare without case,
 * including non-ASCII letters, yet keep the spelling last written. The tests also cover
 * deleted-key handles, concurrent writers, locked and read-only files, and the RegistryPath, User
 * and Printer helpers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/Printer.h"
#include "pdcore/platform/system/RegistryKey.h"
#include "pdcore/platform/system/RegistryPath.h"
#include "pdcore/platform/system/SqliteConnection.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {
namespace {

using test::BecomeAnOrdinaryUser;
using test::RunInChild;
using test::TempDirectory;

class RegistryKeyTest : public ::testing::Test {
protected:
    TempDirectory m_folder;
    // m_folder is declared first, so it exists before this initializer asks it for a file path;
    // each test gets a fresh database in its own folder.
    CKString m_database = CKString(m_folder.File("registry.db"));
    RegistryKey UserRoot() const { return RegistryKey::GetUserRoot(m_database); }
};

// NUL bytes, including two in a row, are placed between ordinary bytes to check that byte values
// are stored by length and not cut at the first NUL.
ByteBuffer BytesWithNuls() {
    const char bytes[] = {'a', '\0', 'b', '\0', '\0', 'c'};
    return ByteBuffer(bytes, sizeof bytes);
}

TEST_F(RegistryKeyTest, ValuesOfEachTypeRoundTrip) {
    RegistryKey key = UserRoot().Create("Software\\Kavon\\PrinterDriver\\UserConfig");
    key.SetLongValue("Number", -1234567890123L);
    key.SetStringValue("Text", "gr\xC3\xBC\xC3\x9F dich");
    key.SetBytesValue("Bytes", BytesWithNuls());
    // An empty bytes value still exists as a value.
    key.SetBytesValue("Empty", ByteBuffer());

    EXPECT_EQ(key.GetLongValue("Number"), -1234567890123L);
    EXPECT_EQ(key.GetStringValue("Text"), CKString("gr\xC3\xBC\xC3\x9F dich"));
    EXPECT_EQ(key.GetBytesValue("Bytes"), BytesWithNuls());
    EXPECT_TRUE(key.DoesValueExist("Empty"));
    // The stored empty value is returned instead of the default, which is used only when the value
    // is missing.
    EXPECT_TRUE(key.GetBytesValue("Empty", ByteBuffer::FromString("default")).IsEmpty());
    EXPECT_EQ(key.GetValueType("Number"), RegistryKey::ValueType::Long);
    EXPECT_EQ(key.GetValueType("Text"), RegistryKey::ValueType::String);
    EXPECT_EQ(key.GetValueType("Bytes"), RegistryKey::ValueType::Bytes);
}

TEST_F(RegistryKeyTest, MissingValuesGiveTheDefault) {
    RegistryKey key = UserRoot().Create("Empty");
    EXPECT_FALSE(key.DoesValueExist("Nothing"));
    EXPECT_EQ(key.GetLongValue("Nothing", 42), 42);
    EXPECT_EQ(key.GetStringValue("Nothing", "fallback"), CKString("fallback"));
    EXPECT_EQ(key.GetBytesValue("Nothing", ByteBuffer::FromString("x")), ByteBuffer::FromString("x"));
    EXPECT_FALSE(key.GetValueType("Nothing").has_value());
    // DeleteValue reports false when there was nothing to delete.
    EXPECT_FALSE(key.DeleteValue("Nothing"));
}

TEST_F(RegistryKeyTest, ReadingAValueAsAnotherTypeFails) {
    RegistryKey key = UserRoot().Create("Typed");
    key.SetStringValue("Text", "12");
    // A string holding digits is still a string, so reading it as another type throws instead of
    // converting.
    EXPECT_THROW(key.GetLongValue("Text"), ExceptionRegistryFailure);
    EXPECT_THROW(key.GetBytesValue("Text"), ExceptionRegistryFailure);
    key.SetLongValue("Text", 12);  // a write replaces the type as well
    EXPECT_EQ(key.GetLongValue("Text"), 12);
    EXPECT_THROW(key.GetStringValue("Text"), ExceptionRegistryFailure);
}

TEST_F(RegistryKeyTest, NamesCompareWithoutCaseAndKeepTheirSpelling) {
    RegistryKey root = UserRoot();
    RegistryKey key = root.Create("Software\\LANFax");
    key.SetStringValue("QLDAPAttribEmail", "mail");
    EXPECT_EQ(key.GetStringValue("QLDAPAttribEMail"), CKString("mail"));
    // Subkey paths fold each component, so a path in different case finds the key.
    EXPECT_TRUE(root.DoesSubkeyExist("SOFTWARE\\lanfax"));
    // GetPath returns the spelling used when the key was created, not the one used to open it.
    EXPECT_EQ(root.Open("software\\LANFAX").GetPath(), CKString("Software\\LANFax"));
    EXPECT_EQ(key.EnumerateValues(), std::vector<CKString>{"QLDAPAttribEmail"});

    // Non-ASCII names fold too.
    key.SetLongValue("\xC3\x84nderung", 1);             // "Änderung"
    EXPECT_EQ(key.GetLongValue("\xC3\xA4NDERUNG"), 1);  // "äNDERUNG"

    // Writing under another spelling replaces the value and takes the new spelling.
    key.SetStringValue("qldapattribemail", "other");
    EXPECT_EQ(key.GetStringValue("QLDAPATTRIBEMAIL"), CKString("other"));
    // The rewrite replaced the existing value rather than adding one, so only two names remain.
    EXPECT_EQ(key.EnumerateValues().size(), 2U);
    EXPECT_TRUE(key.DeleteValue("QLDAPAttribEMAIL"));
    EXPECT_FALSE(key.DoesValueExist("qldapattribemail"));
}

TEST_F(RegistryKeyTest, CreateOpenAndEnumerateSubkeys) {
    RegistryKey root = UserRoot();
    // TryOpen returns an empty optional where Open throws.
    EXPECT_FALSE(root.TryOpen("A\\B").has_value());
    EXPECT_THROW(root.Open("A\\B"), ExceptionRegistryFailure);
    RegistryKey b = root.Create("A\\B");
    // The "a" folds to the existing A, so c becomes a sibling of B.
    root.Create("a\\c");        // same parent under another spelling
    root.Create("\\A\\\\D\\");  // empty names are ignored
    EXPECT_EQ(b.GetPath(), CKString("A\\B"));
    // D comes from the path with empty components, and c keeps its own spelling.
    EXPECT_EQ(root.Open("A").EnumerateSubkeys(), (std::vector<CKString>{"B", "c", "D"}));
    EXPECT_EQ(root.EnumerateSubkeys(), std::vector<CKString>{"A"});
    // Create on an existing key opens it.
    root.Create("A\\B").SetLongValue("V", 7);
    EXPECT_EQ(b.GetLongValue("V"), 7);
}

TEST_F(RegistryKeyTest, DeleteSubkeyRemovesEverythingBelowIt) {
    RegistryKey root = UserRoot();
    // Create makes every missing key along the path.
    root.Create("Kavon Custom Paper Sizes\\Size One\\Deeper").SetLongValue("X", 1);
    RegistryKey one = root.Open("Kavon Custom Paper Sizes\\Size One");
    one.SetLongValue("WidthInThousandthsOfAMillimeter", 210000);
    root.Create("Kavon Custom Paper Sizes\\Size Two").SetLongValue("WidthInThousandthsOfAMillimeter", 100000);

    // The name is matched without case, and the whole subtree is removed, including Deeper and its
    // value.
    EXPECT_TRUE(root.Open("Kavon Custom Paper Sizes").DeleteSubkey("SIZE ONE"));
    EXPECT_FALSE(root.DoesSubkeyExist("Kavon Custom Paper Sizes\\Size One"));
    EXPECT_FALSE(root.DoesSubkeyExist("Kavon Custom Paper Sizes\\Size One\\Deeper"));
    EXPECT_EQ(root.Open("Kavon Custom Paper Sizes").EnumerateSubkeys(), std::vector<CKString>{"Size Two"});
    EXPECT_EQ(root.Open("Kavon Custom Paper Sizes\\Size Two").GetLongValue("WidthInThousandthsOfAMillimeter"), 100000);
    // Deleting a key that is already gone returns false.
    EXPECT_FALSE(root.DeleteSubkey("Kavon Custom Paper Sizes\\Size One"));

    // A handle to a deleted key reads nothing and refuses writes.
    EXPECT_FALSE(one.DoesValueExist("WidthInThousandthsOfAMillimeter"));
    // The old handle does not reattach to a later key of the same name; writes and child creation
    // through it throw.
    EXPECT_THROW(one.SetLongValue("X", 1), ExceptionRegistryFailure);
    EXPECT_THROW(one.Create("Child"), ExceptionRegistryFailure);
    // Recreating the name gives a new, empty key.
    EXPECT_TRUE(root.Create("Kavon Custom Paper Sizes\\Size One").EnumerateValues().empty());
}

TEST_F(RegistryKeyTest, HivesAreSeparate) {
    RegistryKey user = UserRoot();
    // Printer roots are chosen by printer name, which may contain backslashes and spaces, and they
    // add no keys under the user root.
    RegistryKey printer = RegistryKey::GetPrinterRoot("\\\\server\\Office Printer", m_database);
    RegistryKey otherPrinter = RegistryKey::GetPrinterRoot("Lab Printer", m_database);
    user.SetLongValue("Value", 1);
    printer.SetLongValue("Value", 2);
    EXPECT_EQ(user.GetLongValue("Value"), 1);
    EXPECT_EQ(printer.GetLongValue("Value"), 2);
    EXPECT_FALSE(otherPrinter.DoesValueExist("Value"));
    EXPECT_TRUE(user.EnumerateSubkeys().empty());
    // Printer names compare without case, like every key name.
    EXPECT_EQ(RegistryKey::GetPrinterRoot("\\\\SERVER\\office printer", m_database).GetLongValue("Value"), 2);
}

TEST_F(RegistryKeyTest, ValuesSurviveAProcessKilledAfterItsWrites) {
    // StartSelf returns a child's pid, and these entries tell the child which action to run and
    // which database to use.
    const pid_t child = test::StartSelf(
        {"PDCORE_TEST_CHILD_ACTION=write-then-kill", "PDCORE_TEST_CHILD_DB=" + m_database.GetAsMultiByte()});
    ASSERT_GT(child, 0);
    const int status = test::WaitFor(child);
    // The child must have ended by SIGKILL, so nothing had a chance to close the database cleanly;
    // the reads below check that its values are still there.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The path is opened in lower case, which also checks case folding on data written by another
    // process.
    RegistryKey key = UserRoot().Open("software\\kavon\\printerdriver\\userconfig");
    EXPECT_EQ(key.GetLongValue("IsProgrammaticInfoButtonMessageOn"), 1);
    EXPECT_EQ(key.GetStringValue("Greeting"), CKString("gr\xC3\xBC\xC3\x9F dich"));
    EXPECT_EQ(key.GetBytesValue("State"), BytesWithNuls());
    EXPECT_EQ(UserRoot().Open("Kavon Custom Paper Sizes\\My Size").GetLongValue("WidthInThousandthsOfAMillimeter"),
              100000);
}

TEST_F(RegistryKeyTest, ConcurrentWritersFromThreadsAndProcessesLoseNothing) {
    // Three child processes and two threads each write 25 values, and each updates one subkey of
    // its own, all under the same key at the same time.
    constexpr int kPerWriter = 25;
    std::vector<pid_t> children;
    for (const char* writer : {"p1", "p2", "p3"}) {
        children.push_back(test::StartSelf({"PDCORE_TEST_CHILD_ACTION=write-concurrently",
                                            "PDCORE_TEST_CHILD_DB=" + m_database.GetAsMultiByte(),
                                            std::string("PDCORE_TEST_CHILD_WRITER=") + writer,
                                            "PDCORE_TEST_CHILD_COUNT=" + std::to_string(kPerWriter)}));
        ASSERT_GT(children.back(), 0);
    }
    std::vector<std::thread> threads;
    // Each thread's lambda captures its writer name by copy, so the name outlives the loop
    // variable.
    for (const std::string writer : {"t1", "t2"}) {
        threads.emplace_back([this, writer] {
            // Each thread opens its own handle, and Create on the shared path must succeed even
            // when another writer created it first.
            RegistryKey key = UserRoot().Create("Shared\\Writers");
            for (int i = 0; i < kPerWriter; ++i) {
                key.SetLongValue(("writer-" + writer + "-" + std::to_string(i)).c_str(), i);
                // Count is rewritten on each pass, so its final value is kPerWriter only if no
                // write was lost.
                key.Create(("Sub-" + writer).c_str()).SetLongValue("Count", i + 1);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const pid_t child : children) {
        const int status = test::WaitFor(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    RegistryKey key = UserRoot().Open("Shared\\Writers");
    // Five writers times 25 values gives 125 names; any lost or merged write lowers this count.
    EXPECT_EQ(key.EnumerateValues().size(), 5U * kPerWriter);
    EXPECT_EQ(key.EnumerateSubkeys().size(), 5U);
    for (const char* writer : {"p1", "p2", "p3", "t1", "t2"}) {
        EXPECT_EQ(key.GetLongValue(("writer-" + std::string(writer) + "-" + std::to_string(kPerWriter - 1)).c_str()),
                  kPerWriter - 1);
        EXPECT_EQ(key.Open((std::string("Sub-") + writer).c_str()).GetLongValue("Count"), kPerWriter);
    }
}

TEST_F(RegistryKeyTest, ReadersReadWhileAnotherProcessHoldsTheWriteLock) {
    const CKString database = m_database;
    // The key is written in a child first, so the value is committed before the lock is taken.
    ASSERT_EQ(RunInChild([&] {
                  RegistryKey::GetUserRoot(database).Create("Held").SetLongValue("Value", 7);
                  return 0;
              }),
              0);
    SqliteConnection holder(database, SqliteConnection::FailureKind::Registry);
    // BEGIN IMMEDIATE takes the database write lock, and the uncommitted insert keeps that lock
    // held while the reader runs.
    holder.Execute("BEGIN IMMEDIATE");
    holder.Execute("INSERT INTO registry_keys (parent_id, name, folded_name) VALUES (0, 'busy', 'busy')");
    const int status = RunInChild([&] {
        alarm(10);  // far below the writers' busy timeout
        const RegistryKey key = RegistryKey::GetUserRoot(database).Open("Held");
        // A blocked reader would be ended by the alarm signal, so a status of 0 shows the read did
        // not wait for the lock; 2 marks a wrong value.
        return key.GetLongValue("Value") == 7 ? 0 : 2;
    });
    // Rolling back releases the lock and discards the inserted row.
    holder.Execute("ROLLBACK");
    EXPECT_EQ(status, 0);
}

TEST_F(RegistryKeyTest, AReadOnlyFileOpensForReadingAndOnlyWritesFail) {
    const CKString database = m_database;
    ASSERT_EQ(
        RunInChild([&] {
            // The value is written in a child, so the writer's process has ended before the
            // permissions change.
            RegistryKey::GetPrinterRoot("Shared Printer", database).Create("Settings").SetStringValue("Name", "kept");
            return 0;
        }),
        0);
    {
        // The writer left without closing: the last connection to close folds its journal in.
        SqliteConnection settle(database, SqliteConnection::FailureKind::Registry);
    }
    // The folder becomes writable by everyone and the file read-only for everyone, so the ordinary
    // user below can read the file but not change it.
    ASSERT_EQ(chmod(m_folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(m_database.c_str(), 0444), 0);
    const int status = RunInChild([&] {
        // Each failure returns its own code, so the status tells which step went wrong; 3 means
        // the child could not become an ordinary user.
        if (!BecomeAnOrdinaryUser()) return 3;
        // A printer's hive: the same for every user.
        RegistryKey root = RegistryKey::GetPrinterRoot("Shared Printer", database);
        if (root.Open("Settings").GetStringValue("Name") != CKString("kept")) return 4;
        // Changing an existing value must throw ExceptionRegistryFailure; reaching the return
        // means the write was accepted.
        try {
            root.Open("Settings").SetStringValue("Name", "changed");
            return 5;
        } catch (const ExceptionRegistryFailure&) {
        }
        try {
            root.Create("New");
            return 6;
        } catch (const ExceptionRegistryFailure&) {
        }
        // The failed writes must have left the stored value unchanged.
        return root.Open("Settings").GetStringValue("Name") == CKString("kept") ? 0 : 7;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(RegistryKeyTest, ASubtreeDeletesWhateverItsDepth) {
    RegistryKey root = UserRoot();
    std::string path = "Deep";
    // This builds well over a thousand nested keys, each named k.
    for (int level = 0; level < 1100; ++level) path += "\\k";
    root.Create(path.c_str()).SetLongValue("Bottom", 1);
    // The sibling's name starts with "Deep", so the deletion must match whole names, not prefixes.
    root.Create("Deep Sibling").SetLongValue("Kept", 2);
    EXPECT_TRUE(root.DeleteSubkey("Deep"));
    EXPECT_FALSE(root.DoesSubkeyExist("Deep"));
    EXPECT_EQ(root.EnumerateSubkeys(), std::vector<CKString>{"Deep Sibling"});
    EXPECT_EQ(root.Open("Deep Sibling").GetLongValue("Kept"), 2);
    // The name can be used again.
    EXPECT_TRUE(root.Create("Deep\\k").EnumerateValues().empty());
}

TEST_F(RegistryKeyTest, ValueNamesAreDataNotSql) {
    // Quote marks and SQL text in key and value names are stored as written and do not change what
    // other lookups find.
    RegistryKey key = UserRoot().Create("Robert'); DROP TABLE registry_values;--");
    key.SetStringValue("x' OR '1'='1", "value");
    EXPECT_EQ(key.EnumerateValues(), std::vector<CKString>{"x' OR '1'='1"});
    EXPECT_FALSE(key.DoesValueExist("anything"));
    // Enumeration still works and lists the odd name unchanged.
    EXPECT_EQ(UserRoot().EnumerateSubkeys(), std::vector<CKString>{"Robert'); DROP TABLE registry_values;--"});
}

TEST_F(RegistryKeyTest, DefaultDatabaseComesFromTheEnvironment) {
    test::ScopedEnvironment database("PDCORE_REGISTRY_DB", m_database.GetAsMultiByte());
    // With PDCORE_REGISTRY_DB set, both the default path and a root opened without a path use that
    // file.
    EXPECT_EQ(RegistryKey::GetDefaultDatabasePath(), m_database);
    EXPECT_EQ(RegistryKey::GetUserRoot().GetDatabasePath(), m_database);
}

TEST_F(RegistryKeyTest, UnopenableDatabaseRaisesRegistryFailure) {
    // The database is opened when the root is obtained, so a path in a missing folder fails there
    // rather than at the first read.
    EXPECT_THROW(RegistryKey::GetUserRoot(CKString(m_folder.File("missing-folder/registry.db"))),
                 ExceptionRegistryFailure);
}

TEST_F(RegistryKeyTest, UserDataHelpersUseTheUsersHive) {
    test::ScopedEnvironment database("PDCORE_REGISTRY_DB", m_database.GetAsMultiByte());
    // The User helpers take this combined printer-and-port path and work in the user hive of the
    // default database.
    const CKString key = KavonUtilities::CombinePrinterNameAndPortIntoRegistryKey("Office", "IP_10.0.0.5");
    EXPECT_FALSE(User::DoesUserDataExistInRegistry(key, "QLDAPPriPort"));
    EXPECT_EQ(User::GetUserDataLongFromRegistry(key, "QLDAPPriPort", 389), 389);
    User::StoreUserDataLongInRegistry(key, "QLDAPPriPort", 636);
    User::StoreUserDataStringInRegistry(key, "QLDAPAttribEmail", "mail");
    // The helpers fold the case of value names, as RegistryKey does.
    EXPECT_EQ(User::GetUserDataLongFromRegistry(key, "qldappriport"), 636);
    EXPECT_EQ(User::GetUserDataStringFromRegistry(key, "QLDAPAttribEMail"), CKString("mail"));
    // The helpers' value sits at exactly this path under the user root.
    EXPECT_EQ(UserRoot().Open(key).GetLongValue("QLDAPPriPort"), 636);
}

TEST(RegistryPathTest, PrinterAndPortKeysAreDistinctForDistinctPairs) {
    using KavonUtilities::CombinePrinterNameAndPortIntoRegistryKey;
    EXPECT_EQ(CombinePrinterNameAndPortIntoRegistryKey("Office", "IP_10.0.0.5"),
              CKString("Software\\Kavon\\PrinterDriver\\Printers\\Office,IP_10.0.0.5"));
    // Different printer-and-port pairs must give different keys. Joined as they are, "a,b" with
    // "c" and "a" with "b,c" would both read a,b,c.
    EXPECT_NE(CombinePrinterNameAndPortIntoRegistryKey("a,b", "c"),
              CombinePrinterNameAndPortIntoRegistryKey("a", "b,c"));
    // A name with separators stays one key name.
    const CKString key = CombinePrinterNameAndPortIntoRegistryKey("\\\\server\\queue", "");
    EXPECT_EQ(RegistryPath::Split(key).size(), 5U);
    EXPECT_EQ(RegistryPath::Split(key).back(), CKString("%5C%5Cserver%5Cqueue,"));
}

TEST(RegistryPathTest, SplitAndFold) {
    // Leading, doubled and trailing separators produce no empty names.
    EXPECT_EQ(RegistryPath::Split("\\A\\\\B\\"), (std::vector<CKString>{"A", "B"}));
    EXPECT_TRUE(RegistryPath::Split("").empty());
    EXPECT_EQ(RegistryPath::Join({"A", "B"}), CKString("A\\B"));
    EXPECT_EQ(RegistryPath::FoldName("MiXeD"), CKString("mixed"));
    // Non-ASCII upper and lower forms fold to the same name.
    EXPECT_EQ(RegistryPath::FoldName("\xC3\x84\xC3\x96"), RegistryPath::FoldName("\xC3\xA4\xC3\xB6"));
}

TEST_F(RegistryKeyTest, PrinterDataLivesInThePrintersHive) {
    // The Printer helper keeps its data in the hive named by the printer name, inside the given
    // database.
    Printer printer("Office Color", "IP_10.0.0.5", m_database);
    EXPECT_FALSE(printer.DoesPrinterDataExist("AutoConfigHasRun"));
    EXPECT_EQ(printer.GetPrinterDataLong("AutoConfigHasRun", 0), 0);
    printer.SetPrinterDataLong("AutoConfigHasRun", 1);
    printer.SetPrinterDataString("Location", "Floor 2");
    printer.SetPrinterDataBytes("Blob", BytesWithNuls());

    // Only the name chooses the hive, compared without case, so a printer on another port sees the
    // same data.
    Printer sameQueue("OFFICE COLOR", "another port", m_database);
    EXPECT_EQ(sameQueue.GetPrinterDataLong("autoconfighasrun"), 1);
    EXPECT_EQ(sameQueue.GetPrinterDataString("Location"), CKString("Floor 2"));
    EXPECT_EQ(sameQueue.GetPrinterDataBytes("Blob"), BytesWithNuls());
    EXPECT_FALSE(Printer("Other", "", m_database).DoesPrinterDataExist("AutoConfigHasRun"));
    // Printer data is not written into the user hive.
    EXPECT_FALSE(UserRoot().DoesValueExist("AutoConfigHasRun"));

    EXPECT_TRUE(printer.DeletePrinterData("AutoConfigHasRun"));
    EXPECT_FALSE(sameQueue.DoesPrinterDataExist("AutoConfigHasRun"));
    // Unlike the printer data, the user key path depends on the port as well.
    EXPECT_EQ(printer.GetUserRegistryKeyPath(),
              KavonUtilities::CombinePrinterNameAndPortIntoRegistryKey("Office Color", "IP_10.0.0.5"));
    // A printer needs a non-empty name.
    EXPECT_THROW(Printer("", "port"), ExceptionInvalidArgument);
}

}  // namespace
}  // namespace pdcore
