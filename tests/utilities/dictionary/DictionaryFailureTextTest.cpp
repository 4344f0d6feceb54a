/*
 * Checks the failure text of the dictionary indexes. Each failing call must throw a KavonException
 * whose class name, message, function name and source file match the case, and must log a
 * "*Throwing*" line with the same text at debug level. Capture swaps in a logger sink and debug
 * level around one action and restores both afterwards. Every test builds a TestDictionary with
 * all indexes added, so errors can be provoked through the unique index by id, the unique index by
 * name or the duplicate index by group. Two more tests check that a partly held entry is not
 * removed and that Dump prints every key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "utilities/dictionary/DictionaryTestTypes.h"

using namespace dictionarytest;
using pdcore::KavonException;
using pdcore::Logger;
using pdcore::LogLevel;

namespace {

// What Capture gathers from one thrown exception, plus every line logged while the action ran.
struct Raised {
    std::string className;
    std::string message;
    std::string sourceFile;
    std::string function;
    std::vector<std::string> log;
};

// Runs the action, which must throw a KavonException, and records what was raised and logged.
Raised Capture(const std::function<void()>& action) {
    Raised raised;
    // Level and sink are saved first so both can be put back after the action, whether or not it
    // threw.
    const LogLevel previousLevel = Logger::GetLevel();
    Logger::SetLevel(LogLevel::Debug);
    auto previousSink = Logger::SetSink([&](LogLevel, const std::string& line) { raised.log.push_back(line); });
    try {
        action();
        // Reached only when the action returns normally; the fields then stay empty, so the later
        // comparisons fail too.
        ADD_FAILURE() << "nothing was thrown";
    } catch (const KavonException& error) {
        raised.className = error.GetClassName();
        raised.message = error.GetMessage().str();
        raised.sourceFile = error.GetSourceFile().str();
        raised.function = error.GetFunctionName().str();
    }
    Logger::SetSink(previousSink);
    Logger::SetLevel(previousLevel);
    return raised;
}

// Type names as the failure text spells them, one per index of the test dictionary; each case
// appends a function name to one of them.
const std::string kUniqueById =
    "DictionaryIndexWithUnique<enum DataModelIds::tagDictionaryTestEnum,class DictionaryTestEntry,"
    "struct std::less<enum DataModelIds::tagDictionaryTestEnum> >";
const std::string kUniqueByName =
    "DictionaryIndexWithUnique<class CKString,class DictionaryTestEntry,struct std::less<class CKString> >";
const std::string kDuplicateByGroup =
    "DictionaryIndexWithDuplicate<int,class DictionaryTestEntry,struct std::less<int> >";

}  // namespace

TEST(DictionaryFailureTextTest, FailuresCarryTheirClassFunctionAndSource) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    const Entry& stored = dictionary.Add(1, "one", {1});
    // stranger is never added, so no index holds it.
    const Entry stranger(2, "two", {2});

    struct Case {
        const char* what;
        std::function<void()> action;
        const char* className;
        std::string function;
        const char* source;
        const char* detail;  // what the message says after the function
    };
    // The cases add id 1 or the name "one" a second time, ask for the absent keys 7 and "seven",
    // and remove the never-added stranger from a unique and from a duplicate index.
    const Case cases[] = {
        {"duplicate primary key", [&] { dictionary.Add(1, "other"); }, "ExceptionDuplicateDictionaryIndexEntry",
         kUniqueById + "::AddIndexEntry", "utilities/dictionary/dictionaryindexwithunique",
         "the key '1' is held already"},
        {"duplicate name", [&] { dictionary.Add(3, "one"); }, "ExceptionDuplicateDictionaryIndexEntry",
         kUniqueByName + "::AddIndexEntry", "utilities/dictionary/dictionaryindexwithunique",
         "the key 'one' is held already"},
        {"unknown key", [&] { dictionary.Ids().GetEntryRef(Id(7)); }, "ExceptionUnknownKeyRequest",
         kUniqueById + "::GetEntryRef", "utilities/dictionary/dictionaryindexwithunique", "no entry has the key '7'"},
        {"unknown key, non-const", [&] { dictionary.Names().GetNonConstEntryRef("seven"); },
         "ExceptionUnknownKeyRequest", kUniqueByName + "::GetNonConstEntryRef",
         "utilities/dictionary/dictionaryindexwithunique", "no entry has the key 'seven'"},
        {"removing an entry a unique index does not hold", [&] { dictionary.Names().RemoveIndexEntries(stranger); },
         "ExceptionUnknownKeyRequest", kUniqueByName + "::RemoveIndexEntries",
         "utilities/dictionary/dictionaryindexwithunique", "the entry is not held under the key 'two'"},
        {"removing an entry a duplicate index does not hold", [&] { dictionary.Groups().RemoveIndexEntries(stranger); },
         "ExceptionUnknownKeyRequest", kDuplicateByGroup + "::RemoveIndexEntries",
         "utilities/dictionary/dictionaryindexwithduplicate", "the entry is not held under the key '2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Raised raised = Capture(c.action);
        EXPECT_EQ(raised.className, c.className);
        // A caller's error text (what()) names the function and the key.
        const std::string message = c.function + ": " + c.detail;
        EXPECT_EQ(raised.message, message);
        EXPECT_EQ(raised.function, c.function);
        EXPECT_NE(raised.sourceFile.find(c.source), std::string::npos) << raised.sourceFile;
        ASSERT_FALSE(raised.log.empty());
        // The last logged line is the throw itself: "*Throwing* ", the class name, then the same
        // message.
        EXPECT_EQ(raised.log.back(), std::string("*Throwing* ") + c.className + ": " + message);
    }
    // After every failed call, entry 1 is still found at the same address, so none of the failures
    // changed the dictionary.
    EXPECT_EQ(&dictionary.Ids().GetEntryRef(Id(1)), &stored);
}

TEST(DictionaryFailureTextTest, RemovingAPartlyHeldEntryChangesNothing) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    Entry& stored = dictionary.Add(1, "one", {1, 2});
    dictionary.Groups().RemoveIndexEntry(stored, 1);  // key 2 is gone, key 1 stays

    // Removal is expected to fail because one of the entry's keys is no longer in the group index.
    EXPECT_THROW(dictionary.Groups().RemoveIndexEntries(stored), pdcore::ExceptionUnknownKeyRequest);
    // The key still held keeps its entry, so the failed removal took nothing out.
    EXPECT_EQ(dictionary.Groups().NumberOfEntries(1), 1u);
}

TEST(DictionaryFailureTextTest, DumpListsEveryKey) {
    TestDictionary dictionary;
    dictionary.AddAllIndexes();
    // Entry 4 named "four" in groups 8 and 9; the trailing true is passed through to Add.
    dictionary.Add(4, "four", {8, 9}, true);
    std::vector<std::string> lines;
    const LogLevel previousLevel = Logger::GetLevel();
    Logger::SetLevel(LogLevel::Debug);
    auto previousSink = Logger::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    // Dump writes through the logger, so the sink collects its lines while debug level is on.
    dictionary.Dump();
    Logger::SetSink(previousSink);
    Logger::SetLevel(previousLevel);

    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // The header must count 4 indexes, and each key must appear on its own line as "  key -> ".
    for (const char* expected : {"class Dictionary<class DictionaryTestEntry>: 4 indexes", "  4 -> ", "  four -> ",
                                 "  four-default -> ", "  8 -> ", "  9 -> ", "  00009four -> "}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    }
}
