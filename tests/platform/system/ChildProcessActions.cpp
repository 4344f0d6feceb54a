// Work done by copies of this test program that the tests start as separate processes. The copy
// does its work while the program initialises and ends before any test runs.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/RegistryKey.h"

namespace {

using pdcore::ByteBuffer;
using pdcore::RegistryKey;

// Writes a known set of values, then dies without any cleanup.
void WriteThenKill(const std::string& database) {
    RegistryKey root = RegistryKey::GetUserRoot(database.c_str());
    RegistryKey key = root.Create("Software\\Kavon\\PrinterDriver\\UserConfig");
    key.SetLongValue("IsProgrammaticInfoButtonMessageOn", 1);
    key.SetStringValue("Greeting", "gr\xC3\xBC\xC3\x9F dich");
    const char bytes[] = {'a', '\0', 'b', '\0', '\0', 'c'};
    key.SetBytesValue("State", ByteBuffer(bytes, sizeof bytes));
    root.Create("Kavon Custom Paper Sizes\\My Size").SetLongValue("WidthInThousandthsOfAMillimeter", 100000);
    std::raise(SIGKILL);
}

// Writes its share of values into one key that other writers use at the same time.
void WriteConcurrently(const std::string& database, const std::string& writer, int count) {
    RegistryKey key = RegistryKey::GetUserRoot(database.c_str()).Create("Shared\\Writers");
    for (int i = 0; i < count; ++i) {
        key.SetLongValue(("writer-" + writer + "-" + std::to_string(i)).c_str(), i);
        key.Create(("Sub-" + writer).c_str()).SetLongValue("Count", i + 1);
    }
}

int RunChildAction(const char* action) {
    const char* database = std::getenv("PDCORE_TEST_CHILD_DB");
    if (database == nullptr) return 2;
    try {
        const std::string name(action);
        if (name == "write-then-kill") WriteThenKill(database);
        if (name == "write-concurrently") {
            const char* writer = std::getenv("PDCORE_TEST_CHILD_WRITER");
            const char* count = std::getenv("PDCORE_TEST_CHILD_COUNT");
            if (writer == nullptr || count == nullptr) return 2;
            WriteConcurrently(database, writer, std::atoi(count));
            return 0;
        }
    } catch (const pdcore::KavonException& error) {
        std::fprintf(stderr, "child action %s failed: %s\n", action, error.GetMessage().c_str());
        return 1;
    }
    return 2;
}

[[maybe_unused]] const bool g_childActionDone = [] {
    const char* action = std::getenv("PDCORE_TEST_CHILD_ACTION");
    if (action != nullptr) _exit(RunChildAction(action));
    return false;
}();

}  // namespace
