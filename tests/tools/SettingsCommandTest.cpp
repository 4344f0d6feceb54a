#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunSettings(std::vector<std::string> args) {
    setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + "settings-command-registry.db").c_str(), 1);
    args.insert(args.begin(), "settings");
    std::ostringstream out;
    std::ostringstream err;
    const int status = pdcore::cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST(SettingsCommandTest, SetsApplyInOrderAndTheCurrentSettingsArePrinted) {
    const Outcome result = RunSettings({"--set", "copies=3", "--set=sides=two-sided-long-edge", "--set", "copies=5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("#path\tsyntax\tvalue\tspecified\n", 0), 0u);
    EXPECT_TRUE(HasLine(result.out, "copies\tAVTE_INTEGER\t5\t1"));
    EXPECT_TRUE(HasLine(result.out, "sides\tAVTE_OPTION\ttwo-sided-long-edge\t1"));
    EXPECT_TRUE(HasLine(result.out, "media-type\tAVTE_OPTION\tstationery\t1"));  // the sample product's default
}

TEST(SettingsCommandTest, UndoAndDefaultAllReturnToTheDefaults) {
    const Outcome undone = RunSettings({"--set", "copies=3", "--set", "sides=two-sided-short-edge", "--undo"});
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_TRUE(HasLine(undone.out, "copies\tAVTE_INTEGER\t3\t1"));  // only the last change is undone
    EXPECT_TRUE(HasLine(undone.out, "sides\tAVTE_OPTION\tone-sided\t1"));

    const Outcome restored = RunSettings({"--set", "copies=42", "--set", "media-type=bond", "--default-all"});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_TRUE(HasLine(restored.out, "copies\tAVTE_INTEGER\t1\t1"));
    EXPECT_TRUE(HasLine(restored.out, "media-type\tAVTE_OPTION\tstationery\t1"));
}

TEST(SettingsCommandTest, UndoAfterDefaultAllReturnsToTheStateBeforeIt) {
    const Outcome result =
        RunSettings({"--set", "copies=5", "--set", "sides=two-sided-long-edge", "--default-all", "--undo"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(HasLine(result.out, "copies\tAVTE_INTEGER\t5\t1")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "sides\tAVTE_OPTION\ttwo-sided-long-edge\t1")) << result.out;
}

TEST(SettingsCommandTest, BadValuesExitWithThreeAndPrintNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--set", "no-such-feature=1"},                    // unknown keyword
        {"--set", "copies=many"},                          // not a number
        {"--set", "copies=99999999999"},                   // out of the integer range
        {"--set", "sides=collated"},                       // a value of another feature
        {"--set", "media-col=whatever"},                   // a collection cannot be set
        {"--set", "copies=2", "--set", "sides=sideways"},  // a later set fails: nothing is printed
    };
    for (const auto& args : cases) {
        const Outcome result = RunSettings(args);
        EXPECT_EQ(result.status, 3) << args.back();
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
}

TEST(SettingsCommandTest, BadCommandLinesExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--set"}, {"--set", "copies"}, {"--frobnicate"}}) {
        const Outcome result = RunSettings(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_TRUE(result.out.empty());
    }
}
