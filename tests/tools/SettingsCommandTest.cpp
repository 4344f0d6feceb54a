/*
 * Drives "settings", which applies --set, --undo and --default-all in command-line order to the
 * sample product's settings and prints one tab-separated row per setting, or lists capabilities.
 * Bad values exit with 3 and print nothing; bad command lines exit with 2. Messages name the path
 * and the supported values, and quote at most 80 characters of a long name. The last test calls
 * pdcore::cli::Run directly to check that read-only commands create no file at PDCORE_REGISTRY_DB.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;

Outcome RunSettings(std::vector<std::string> args) {
    return tooltest::RunCommand("settings", std::move(args));
}

}  // namespace

TEST(SettingsCommandTest, SetsApplyInOrderAndTheCurrentSettingsArePrinted) {
    // copies is set twice and the later 5 wins. The "--set=" form and the separate-argument form
    // can be mixed.
    const Outcome result = RunSettings({"--set", "copies=3", "--set=sides=two-sided-long-edge", "--set", "copies=5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(HasLine(result.out, "copies\tAVTE_INTEGER\t5\t1"));
    EXPECT_EQ(result.out.rfind("#path\tsyntax code\tvalue\tspecified\n", 0), 0u);
    EXPECT_TRUE(HasLine(result.out, "sides\tAVTE_OPTION\ttwo-sided-long-edge\t1"));
    EXPECT_TRUE(HasLine(result.out, "media-type\tAVTE_OPTION\tstationery\t1"));  // the sample product's default
}

TEST(SettingsCommandTest, UndoAndDefaultAllReturnToTheDefaults) {
    // --undo reverts the sides change, so sides goes back to its default, one-sided.
    const Outcome undone = RunSettings({"--set", "copies=3", "--set", "sides=two-sided-short-edge", "--undo"});
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_TRUE(HasLine(undone.out, "copies\tAVTE_INTEGER\t3\t1"));  // only the last change is undone
    EXPECT_TRUE(HasLine(undone.out, "sides\tAVTE_OPTION\tone-sided\t1"));

    // --default-all resets every changed feature: copies returns to 1 and media-type to
    // stationery.
    const Outcome restored = RunSettings({"--set", "copies=42", "--set", "media-type=bond", "--default-all"});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_TRUE(HasLine(restored.out, "copies\tAVTE_INTEGER\t1\t1"));
    EXPECT_TRUE(HasLine(restored.out, "media-type\tAVTE_OPTION\tstationery\t1"));
}

TEST(SettingsCommandTest, UndoAfterDefaultAllReturnsToTheStateBeforeIt) {
    // --default-all counts as a single change, so one --undo restores both earlier settings at
    // once.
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
    // Status 3 with empty output shows that nothing is printed unless every set succeeds.
    for (const auto& args : cases) {
        const Outcome result = RunSettings(args);
        EXPECT_EQ(result.status, 3) << args.back();
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_FALSE(result.err.empty()) << args.back();
    }
}

TEST(SettingsCommandTest, BadCommandLinesExitWithTwo) {
    // A --set with no value, a --set with no "=", and an unknown option are each usage errors.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--set"}, {"--set", "copies"}, {"--frobnicate"}}) {
        const Outcome result = RunSettings(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(SettingsCommandTest, ValuesOutsideTheProductsCapabilitiesAreRefusedNamingWhatIsSupported) {
    struct Case {
        const char* assignment;
        const char* supported;  // part of the message
    };
    // The range 1-9999 refuses -1, 0 and 10000 and accepts 9999. Refused media types name
    // stationery and bond as the supported list.
    const Case cases[] = {
        {"copies=-1", "1-9999"},
        {"copies=0", "1-9999"},
        {"copies=10000", "1-9999"},
        {"media-type=heavyweight", "stationery, bond"},  // a value of the feature the product does not list
        {"media-type=no-such-type", "stationery, bond"},
        {"output-bin=top", nullptr},  // supported: accepted
        {"copies=9999", nullptr},
    };
    for (const Case& c : cases) {
        const Outcome result = RunSettings({"--set", c.assignment});
        // nullptr marks a supported value, which must succeed with status 0.
        if (c.supported == nullptr) {
            EXPECT_EQ(result.status, 0) << c.assignment << ": " << result.err;
            continue;
        }
        EXPECT_EQ(result.status, 3) << c.assignment;
        EXPECT_TRUE(result.out.empty()) << c.assignment;
        EXPECT_NE(result.err.find("the product supports"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.supported), std::string::npos) << result.err;
    }
}

TEST(SettingsCommandTest, CapabilitiesListWhatTheProductSupports) {
    const Outcome result = RunSettings({"--capabilities"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("  copies (range of integers): 1-9999\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  sides (supported values): one-sided, two-sided-long-edge, two-sided-short-edge\n"),
              std::string::npos)
        << result.out;
    // --capabilities cannot be combined with --set.
    EXPECT_EQ(RunSettings({"--capabilities", "--set", "copies=2"}).status, 2);
}

TEST(SettingsCommandTest, MessagesNamePathsAndQuoteAtMostEightyCharacters) {
    // A path that steps into a non-collection is refused, and the message names the feature and
    // its syntax.
    const Outcome notCollection = RunSettings({"--set", "copies/sides=1"});
    EXPECT_EQ(notCollection.status, 3);
    EXPECT_NE(notCollection.err.find("copies (integer) is not a collection"), std::string::npos) << notCollection.err;

    const Outcome member = RunSettings({"--set", "media-col/media-size/x-dimension=wide"});
    EXPECT_EQ(member.status, 3);
    // The leading space checks that the message names the whole path as a word, not just a suffix
    // of it.
    EXPECT_NE(member.err.find(" media-col/media-size/x-dimension"), std::string::npos) << member.err;

    const std::string longName(300, 'x');
    // The 300-character name is quoted as its first 80 characters followed by "...", and no run of
    // 81 x's may appear anywhere in the message.
    const Outcome unknown = RunSettings({"--set", longName + "=1"});
    EXPECT_EQ(unknown.status, 3);
    EXPECT_NE(unknown.err.find("'" + std::string(80, 'x') + "'..."), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.err.find(std::string(81, 'x')), std::string::npos);
}

TEST(SettingsCommandTest, TextThatIsNotUtf8IsRefused) {
    for (const char* bad : {"ab\xFF", "\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {  // stray, cut, surrogate, overlong
        const Outcome result = RunSettings({"--set", std::string("job-name=") + bad});
        EXPECT_EQ(result.status, 3) << bad;
        EXPECT_NE(result.err.find("UTF-8"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find(bad), std::string::npos) << "raw bytes are shown escaped";
    }
    // Valid multibyte UTF-8 is accepted and shows up in the printed row byte for byte.
    const Outcome good = RunSettings({"--set", "job-name=Bericht f\xC3\xBCr M\xC3\xA4rz"});
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_NE(good.out.find("job-name\tAVTE_STRING\tBericht f\xC3\xBCr M\xC3\xA4rz\t1"), std::string::npos);
}

TEST(SettingsCommandTest, ReadOnlyCommandsCreateNoRegistryFile) {
    // The folder is removed first, so a file left by an earlier run cannot pass for one created
    // now.
    const std::string folder = ::testing::TempDir() + "read-only-commands";
    std::filesystem::remove_all(folder);
    const std::string registry = folder + "/registry.db";
    // setenv overwrites any existing value and stays in effect for later tests in this process.
    setenv("PDCORE_REGISTRY_DB", registry.c_str(), 1);
    // Even a --set followed by --undo must leave no registry file.
    const std::vector<std::vector<std::string>> commands = {{"features"},
                                                            {"values"},
                                                            {"capabilities"},
                                                            {"pagesizes"},
                                                            {"feature", "media"},
                                                            {"settings"},
                                                            {"settings", "--capabilities"},
                                                            {"settings", "--set", "copies=2", "--undo"}};
    for (const auto& args : commands) {
        std::ostringstream out;
        std::ostringstream err;
        // Run is called directly with string streams, and each command must return 0.
        EXPECT_EQ(pdcore::cli::Run(args, out, err), 0) << args.front() << ": " << err.str();
        EXPECT_FALSE(std::filesystem::exists(registry)) << args.front();
    }
}
