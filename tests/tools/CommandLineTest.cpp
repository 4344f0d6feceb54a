/*
 * Runs the pdcore tool through RunTool and checks exit statuses and output for help, version and
 * usage errors. Success exits with 0 and a bad command line with 2. With no arguments at all, the
 * usage text goes to standard error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

using pdcore::cli::Run;

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

}  // namespace

TEST(CommandLineTest, HelpAndVersionSucceed) {
    const auto help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: pdcore"), std::string::npos);
    const auto version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind at position 0 checks that the output starts with "pdcore ".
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

TEST(CommandLineTest, EveryCommandHasHelpWithinOneHundredColumns) {
    // Every registered command is covered, so a new command is tested without changing this test.
    for (const pdcore::cli::Command* command : pdcore::cli::CommandTable::Instance().All()) {
        const auto byHelp = RunTool({"help", command->name});
        ASSERT_EQ(byHelp.status, 0) << command->name;
        EXPECT_EQ(byHelp.out.rfind("Usage: pdcore " + command->name, 0), 0u) << byHelp.out;
        // Each command's help must mention the registry environment variable and its exit
        // statuses.
        EXPECT_NE(byHelp.out.find("PDCORE_REGISTRY_DB"), std::string::npos) << command->name;
        EXPECT_NE(byHelp.out.find("Exit status"), std::string::npos) << command->name;
        // The same text whichever way it is asked for, wherever --help stands.
        EXPECT_EQ(RunTool({command->name, "--help"}).out, byHelp.out);
        // --help or -h after other arguments still gives the same help text.
        EXPECT_EQ(RunTool({command->name, "extra", "-h"}).out, byHelp.out);
        std::istringstream lines(byHelp.out);
        // Every line of every command's help, and of the top-level help below, must fit in 100
        // columns.
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 100u) << command->name << ": " << line;
        }
    }
    std::istringstream lines(RunTool({"--help"}).out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

TEST(CommandLineTest, SettingsHelpNamesTheValueForms) {
    const auto help = RunTool({"help", "settings"});
    for (const char* form : {"LOWER-UPPER", "CROSS,FEED,UNITS", "micrometres", "--capabilities", "true or false"}) {
        EXPECT_NE(help.out.find(form), std::string::npos) << form;
    }
}

TEST(CommandLineTest, HelpForAnUnknownCommandIsAUsageError) {
    // Both an unknown command and an extra word after a known one are usage errors, with nothing
    // written to standard output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help", "frobnicate"}, std::vector<std::string>{"help", "settings", "features"}}) {
        const auto result = RunTool(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.out.empty());
    }
}
