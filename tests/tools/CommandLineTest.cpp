#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"

using pdcore::cli::Run;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CommandLineTest, HelpAndVersionSucceed) {
    const auto help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: pdcore"), std::string::npos);
    const auto version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("pdcore ", 0), 0u);
}

TEST(CommandLineTest, UnknownCommandIsAUsageError) {
    const auto result = RunTool({"frobnicate"});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("unknown command 'frobnicate'"), std::string::npos);
}

TEST(CommandLineTest, NoArgumentsPrintsHelpToStandardError) {
    const auto result = RunTool({});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Usage: pdcore"), std::string::npos);
}
