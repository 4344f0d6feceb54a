/*
 * Tests KavonException and the macros that raise it. PDCORE_EXECUTION_CONTEXT pushes a named step
 * onto the per-thread ExecutionContextStack for the rest of its scope. A thrown exception keeps
 * the trail of steps active at the throw, outermost first. A throw also passes its class name,
 * message and function to a replaceable debug hook, and writes a debug-level line through the
 * Logger sink. Factory functions build exceptions of a named class without throwing them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

using namespace pdcore;

namespace {

void FailDeepInside() {
    PDCORE_EXECUTION_CONTEXT("inner step");
    PDCORE_THROW(ExceptionFeatureNotFound, CKString("no such feature"));
}

}  // namespace

TEST(KavonExceptionTest, CarriesTheTrailActiveWhereRaised) {
    PDCORE_EXECUTION_CONTEXT("outer step");
    try {
        FailDeepInside();
        FAIL() << "no exception";
    } catch (const KavonException& error) {
        EXPECT_STREQ(error.GetClassName(), "ExceptionFeatureNotFound");
        EXPECT_STREQ(error.what(), "no such feature");
        // Two entries are expected: this test's own context and the one inside FailDeepInside, in
        // that order.
        ASSERT_EQ(error.GetContextTrail().size(), 2u);
        EXPECT_NE(error.GetContextTrail()[0].Find("outer step"), CKString::npos);
        EXPECT_NE(error.GetContextTrail()[1].Find("inner step"), CKString::npos);
    }
    // The inner context was popped while unwinding.
    EXPECT_EQ(ExecutionContextStack::Current().GetDepth(), 1u);
}

TEST(KavonExceptionTest, EveryThrowConsultsTheDebugHookAndIsLogged) {
    std::vector<std::string> hookCalls;
    auto previousHook =
        KavonException::SetExceptionDebugHook([&](const char* className, const CKString& message, const char*, int,
                                                  const char* function, const ExecutionContextStack&) {
            hookCalls.push_back(std::string(className) + "|" + message.str() + "|" + function);
            // With false returned the exception is still thrown, as the EXPECT_THROW below
            // requires.
            return false;
        });
    std::vector<std::string> lines;
    const LogLevel previousLevel = Logger::GetLevel();
    // Debug level is needed for the "*Throwing*" line to reach the sink.
    Logger::SetLevel(LogLevel::Debug);
    auto previousSink = Logger::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });

    EXPECT_THROW(PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, "Dictionary::GetEntry", CKString("key 7")),
                 ExceptionUnknownKeyRequest);

    // Hook, sink and level are process-wide, so they are restored before any ASSERT can end the
    // test early.
    Logger::SetSink(previousSink);
    Logger::SetLevel(previousLevel);
    KavonException::SetExceptionDebugHook(previousHook);
    ASSERT_EQ(hookCalls.size(), 1u);
    EXPECT_EQ(hookCalls[0], "ExceptionUnknownKeyRequest|key 7|Dictionary::GetEntry");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "*Throwing* ExceptionUnknownKeyRequest: key 7");
}

TEST(KavonExceptionTest, FactoriesReturnTheirOwnClass) {
    auto error = GetExceptionOutOfMemory("allocation", __FILE__, __LINE__, "Test", ExecutionContextStack::Current());
    EXPECT_STREQ(error.GetClassName(), "ExceptionOutOfMemory");
    auto jtml = GetJtmlParseException("bad ticket", __FILE__, __LINE__, "Test", ExecutionContextStack::Current());
    // Reading through the std::exception base checks that what() gives the message there too.
    const std::exception& asStd = jtml;
    EXPECT_STREQ(asStd.what(), "bad ticket");
    EXPECT_NE(jtml.GetFullDisplayString().Find("JtmlParseException: bad ticket"), CKString::npos);
}
