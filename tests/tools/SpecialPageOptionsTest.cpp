/*
 * Drives the settings command through its special-page options (--exception, --insert, --cover)
 * and checks the text it prints. It expects a "#special page" listing in page order, the vendor
 * and page-override feature lines, merging and splitting of exception ranges, undo of one whole
 * option, exit status 3 with empty output for bad values, and a cap of 250 exceptions per job.
 * Each run goes through tooltest::RunCommand, so it uses a registry file of its own in the test's
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;

Outcome RunSettings(std::vector<std::string> args) {
    return tooltest::RunCommand("settings", std::move(args));
}

TEST(SpecialPageOptionsTest, SpecialPagesAreAddedAndListedInPageOrder) {
    // The options are given out of page order, yet the listing must come out as front cover,
    // insert after page 0, the exceptions, then back cover. The exceptions 4-6 and 1-3 carry
    // identical settings, so they are expected to merge into 1-6.
    const Outcome result = RunSettings({"--cover", "back:cover-type=print-none", "--exception",
                                        "4-6:media-type=glossy,sides=one-sided", "--insert", "0:media-type=bond",
                                        "--exception", "1-3:media-type=glossy,sides=one-sided", "--cover", "front"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The listing is cut from its header to the end of the output, so it must be the last thing
    // printed. If the header is missing, find returns npos and substr throws std::out_of_range,
    // which fails the test.
    const std::string listing = result.out.substr(result.out.find("#special page\tsettings\n"));
    // Touching exceptions with the same settings become one.
    EXPECT_EQ(listing,
              "#special page\tsettings\n"
              "front cover\t\n"
              "insert after 0\tmedia-type=bond\n"
              "exception 1-6\tmedia-type=glossy,sides=one-sided\n"
              "back cover\tcover-type=print-none\n");
    // HasLine wants a newline on both sides, so each of these feature lines must come after the
    // first line of output. page-overrides[0] is the first override and must carry glossy.
    EXPECT_TRUE(HasLine(result.out, "vndr-cover-options\tAVTE_OPTION\tcover-both-different\t1")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "vndr-one-or-more-exceptions\tAVTE_BOOLEAN\ttrue\t1")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "page-overrides[0]/media-type\tAVTE_OPTION\tglossy\t1")) << result.out;
}

// A 3-4 glossy exception inside 1-6 bond splits the older range: 1-2 and 5-6 keep bond and 3-4
// takes glossy, giving three rows.
TEST(SpecialPageOptionsTest, ANewRangeWinsOverTheExceptionItLandsIn) {
    const Outcome result = RunSettings({"--exception", "1-6:media-type=bond", "--exception", "3-4:media-type=glossy"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(HasLine(result.out, "exception 1-2\tmedia-type=bond")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "exception 3-4\tmedia-type=glossy")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "exception 5-6\tmedia-type=bond")) << result.out;
}

TEST(SpecialPageOptionsTest, OneUndoTakesBackTheWholeOption) {
    // The exception sets two keywords, yet a single --undo removes both, leaving no listing, no
    // page-overrides and the exceptions flag false.
    const Outcome undone = RunSettings({"--exception", "2:media-type=bond,sides=one-sided", "--undo"});
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.out.find("#special page"), std::string::npos) << undone.out;
    EXPECT_EQ(undone.out.find("page-overrides"), std::string::npos) << undone.out;
    EXPECT_TRUE(HasLine(undone.out, "vndr-one-or-more-exceptions\tAVTE_BOOLEAN\tfalse\t1")) << undone.out;

    // With two options given, --undo takes back only the last one, the insert. The exception on
    // page 2 survives and no insert-sheet feature is left.
    const Outcome second =
        RunSettings({"--exception", "2:media-type=bond", "--insert", "3:media-type=glossy", "--undo"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(HasLine(second.out, "exception 2\tmedia-type=bond")) << second.out;
    EXPECT_EQ(second.out.find("insert after"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("insert-sheet"), std::string::npos) << second.out;
}

// Status 3 marks a bad value and status 2 a bad command line; each case must also print nothing on
// standard output and explain itself on the error stream.
TEST(SpecialPageOptionsTest, BadSpecialPagesExitWithThreeAndPrintNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--exception", "5-3:media-type=bond"},          // ends before it begins
        {"--exception", "0-3:media-type=bond"},          // pages count from 1
        {"--exception", "x:media-type=bond"},            // no page
        {"--exception", "2:media-type=heavyweight"},     // not what the product supports
        {"--exception", "2:media-type"},                 // no value
        {"--exception", "2:no-such-feature=1"},          // unknown keyword
        {"--insert", "-1:media-type=bond"},              // no page
        {"--cover", "middle:cover-type=print-none"},     // no such cover
        {"--cover", "front:cover-type=print-sideways"},  // no such value
        {"--exception", "99999999999:media-type=bond"},  // beyond the page numbers a job holds
    };
    // args.back() is the faulty option value, used to name the failing case in messages.
    for (const auto& args : cases) {
        const Outcome result = RunSettings(args);
        EXPECT_EQ(result.status, 3) << args.back() << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
    // --exception without its value is a command-line mistake, hence status 2 and not 3.
    EXPECT_EQ(RunSettings({"--exception"}).status, 2);
}

TEST(SpecialPageOptionsTest, AJobHoldsAtMost250Exceptions) {
    std::vector<std::string> args;
    // Odd pages 1, 3, ..., 501 give (501 - 1) / 2 + 1 = 251 exceptions. Being two pages apart they
    // never touch, so none of them merge.
    for (int page = 1; page <= 501; page += 2) {
        args.push_back("--exception");
        args.push_back(std::to_string(page) + ":media-type=bond");
    }
    const Outcome result = RunSettings(args);  // 251 apart
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("at most 250 exceptions"), std::string::npos) << result.err;
    // Dropping the last option and its value (page 501) leaves exactly 250, the most a job may
    // hold, which must succeed.
    args.resize(args.size() - 2);
    EXPECT_EQ(RunSettings(args).status, 0);
}

}  // namespace
