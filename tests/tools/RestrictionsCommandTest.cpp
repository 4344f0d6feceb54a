/*
 * Runs "restrictions", "explain" and "ticket" with an example file that restricts colour output at
 * certain times. The restriction applies on a Monday at 10:00 and not on a Sunday at 23:00. While
 * it applies, explain shows colour disabled with the administrator's message, and the ticket falls
 * back to monochrome.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;

// A path built from PDCORE_SOURCE_DATA_DIR, which the build must define.
const std::string kExample = std::string(PDCORE_SOURCE_DATA_DIR) + "/examples/restrictions/colour-on-workdays.xml";

Outcome RunPdcore(const std::string& command, std::vector<std::string> args) {
    return tooltest::RunCommand(command, std::move(args));
}

}  // namespace

TEST(RestrictionsCommandTest, TheExampleRestrictsColourDuringWorkingHoursOnly) {
    // --at fixes the evaluation time, so the result does not depend on the clock when the test
    // runs.
    const Outcome monday = RunPdcore("restrictions", {kExample, "--at", "2026-12-14 10:00", "--user", "alice"});
    ASSERT_EQ(monday.status, 0) << monday.err;
    // With no application given, the job's application is shown as unknown-application.
    EXPECT_TRUE(HasLine(monday.out, "Job: user alice, application unknown-application, Monday 2026-12-14 10:00"))
        << monday.out;
    EXPECT_TRUE(HasLine(monday.out, "Entry 1: applies now")) << monday.out;
    EXPECT_TRUE(HasLine(monday.out, "  Restricts: color-effects-type not color")) << monday.out;
    EXPECT_NE(monday.out.find("  Message: Restricted by your administrator: Color Output: Color is not allowed"),
              std::string::npos)
        << monday.out;

    // This run gives no --user. The entry is still evaluated, and at this time it does not apply.
    const Outcome sunday = RunPdcore("restrictions", {kExample, "--at", "2026-12-13 23:00"});
    ASSERT_EQ(sunday.status, 0) << sunday.err;
    EXPECT_TRUE(HasLine(sunday.out, "Entry 1: does not apply now")) << sunday.out;
}

TEST(RestrictionsCommandTest, BadInputIsRefusedWithAMessage) {
    // A missing --at value or an unknown option is a usage error (2). A date in another format, a
    // day that does not exist or a missing file fails with 3.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{kExample, "--at"}, 2},
        {{kExample, "--at", "14.12.2026 10:00"}, 3},
        {{kExample, "--at", "2026-02-30 10:00"}, 3},
        {{"/nonexistent/restrictions.xml"}, 3},
        {{kExample, "--frobnicate"}, 2},
    };
    for (const auto& test : cases) {
        const Outcome result = RunPdcore("restrictions", test.args);
        EXPECT_EQ(result.status, test.status) << (test.args.empty() ? "" : test.args.back());
        EXPECT_FALSE(result.err.empty());
    }
    // An XML document cut off inside a tag is refused with 3.
    const std::string broken = ::testing::TempDir() + "broken-restrictions.xml";
    std::ofstream(broken) << "<GetPrintContextBasedRestrictionsResponse><context-based-restrictions";
    EXPECT_EQ(RunPdcore("restrictions", {broken}).status, 3);
}

TEST(RestrictionsCommandTest, ExplainShowsTheRestrictionMessageWhileItApplies) {
    const Outcome result = RunPdcore("explain", {"color-effects-type", "--restrictions", kExample, "--at",
                                                 "2026-12-14 10:00", "--set", "color-effects-type=color"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(HasLine(result.out, "Current value: monochrome-grayscale")) << result.out;
    EXPECT_NE(result.out.find("  color                 disabled"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Restricted by your administrator"), std::string::npos) << result.out;

    const Outcome evening = RunPdcore("explain", {"color-effects-type", "--restrictions", kExample, "--at",
                                                  "2026-12-13 23:00", "--set", "color-effects-type=color"});
    ASSERT_EQ(evening.status, 0) << evening.err;
    EXPECT_TRUE(HasLine(evening.out, "Current value: color")) << evening.out;
    // Outside the restricted time, the set value stays and no restriction text appears at all.
    EXPECT_EQ(evening.out.find("Restricted"), std::string::npos) << evening.out;
}

TEST(RestrictionsCommandTest, TheTicketOfARestrictedJobCarriesNoColour) {
    const Outcome monday = RunPdcore(
        "ticket", {"--restrictions", kExample, "--at", "2026-12-14 10:00", "--set", "color-effects-type=color"});
    ASSERT_EQ(monday.status, 0) << monday.err;
    // The ticket is XML, so the value is matched together with its closing tag.
    EXPECT_NE(monday.out.find(">monochrome-grayscale</color-effects-type>"), std::string::npos) << monday.out;

    const Outcome sunday = RunPdcore(
        "ticket", {"--restrictions", kExample, "--at", "2026-12-13 23:00", "--set", "color-effects-type=color"});
    ASSERT_EQ(sunday.status, 0) << sunday.err;
    EXPECT_NE(sunday.out.find(">color</color-effects-type>"), std::string::npos) << sunday.out;
}
