/*
 * Checks "explain", which prints a feature's state, its current value and each option's enabled or
 * disabled state with a reason, after applying the --set changes. Unknown names or values exit
 * with 3 and malformed command lines with 2, each with a message on standard error and nothing on
 * standard output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;

Outcome RunExplain(std::vector<std::string> args) {
    return tooltest::RunCommand("explain", std::move(args));
}

}  // namespace

TEST(ExplainCommandTest, TransparenciesDisableBothTwoSidedOptionsWithTheReason) {
    // sides is set before media-type, yet the current value ends up one-sided, because
    // transparencies disable both two-sided options.
    const Outcome result =
        RunExplain({"sides", "--set", "sides=two-sided-long-edge", "--set", "media-type=transparency"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("Feature: sides\n", 0), 0u);
    EXPECT_TRUE(HasLine(result.out, "State: enabled"));
    EXPECT_TRUE(HasLine(result.out, "Current value: one-sided"));
    EXPECT_TRUE(HasLine(result.out, "  one-sided             enabled"));
    EXPECT_TRUE(HasLine(result.out, "  two-sided-long-edge   disabled - Transparencies print on one side only."));
    EXPECT_TRUE(HasLine(result.out, "  two-sided-short-edge  disabled - Transparencies print on one side only."));
}

TEST(ExplainCommandTest, WithoutChangesEveryOptionIsEnabled) {
    const Outcome result = RunExplain({"output-bin"});
    ASSERT_EQ(result.status, 0) << result.err;
    // With no --set, no line says "disabled". The joined "--set=" form is accepted as well.
    EXPECT_EQ(result.out.find("disabled"), std::string::npos);
    EXPECT_NE(RunExplain({"output-bin", "--set=media-type=labels"}).out.find("stacker-2  disabled - Labels"),
              std::string::npos);
}

TEST(ExplainCommandTest, BadInputExitsWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // A missing feature name, a second positional argument or --set without a value is a usage
    // error (2).
    for (const Case& c : {Case{{"no-such-feature"}, 3}, Case{{"sides", "--set", "sides=sideways"}, 3}, Case{{}, 2},
                          Case{{"sides", "media-type"}, 2}, Case{{"sides", "--set"}, 2}}) {
        const Outcome result = RunExplain(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_FALSE(result.err.empty());
        EXPECT_TRUE(result.out.empty());
    }
}
