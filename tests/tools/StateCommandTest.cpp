/*
 * Saves settings of the sample product to a state file with the settings command and checks that
 * file in three ways. It must load back into a new model and save again to identical bytes. The
 * state command's dump must name its name spaces and settings. Damaged, foreign, empty or missing
 * files must end with status 3 and nothing printed. SaveSampleState is the shared starting point,
 * and TempPath keeps every file in the test's temporary folder under a "state-command-" prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;
using tooltest::RunCommand;

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "state-command-" + name;
}

std::string ReadAll(const std::string& path) {
    // Binary mode keeps the bytes exactly as written so that two saves can be compared; a file
    // that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // Truncation makes each case replace whatever an earlier run left under the same name.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A state file of the sample product with copies 7 and two-sided printing.
std::string SaveSampleState(const std::string& name) {
    const std::string path = TempPath(name);
    // Removing the file first means a stale file from an earlier run cannot pass for the new save.
    std::filesystem::remove(path);
    const Outcome saved =
        RunCommand("settings", {"--set", "copies=7", "--set", "sides=two-sided-long-edge", "--save-state", path});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; the path is returned even when the save failed.
    EXPECT_EQ(saved.status, 0) << saved.err;
    return path;
}

}  // namespace

TEST(StateCommandTest, SavedStateLoadsIntoANewModel) {
    const std::string path = SaveSampleState("round-trip");
    const Outcome loaded = RunCommand("settings", {"--load-state", path});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_TRUE(HasLine(loaded.out, "copies\tAVTE_INTEGER\t7\t1"));
    EXPECT_TRUE(HasLine(loaded.out, "sides\tAVTE_OPTION\ttwo-sided-long-edge\t1"));

    // Saving the loaded model again writes the same bytes.
    const std::string again = TempPath("round-trip-again");
    ASSERT_EQ(RunCommand("settings", {"--load-state", path, "--save-state", again}).status, 0);
    // Equal bytes show that loading loses nothing the save wrote.
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST(StateCommandTest, DumpShowsTheNameSpacesAndTheSettings) {
    const std::string path = SaveSampleState("dump");
    const Outcome dump = RunCommand("state", {"dump", path});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("name space 23004 (SETTINGS_CAPABILITIES): "), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("name space 23002 (SETTINGS_CURRENT): "), std::string::npos);
    EXPECT_NE(dump.out.find("name space 1 (default settings DEFAULT_SETTINGS_STANDARD): "), std::string::npos);
    EXPECT_TRUE(HasLine(dump.out, "name space 0 (active default kind): 1 attribute"));
    EXPECT_TRUE(HasLine(dump.out, "  copies (43): Integer(7, specified)")) << dump.out;
    EXPECT_TRUE(HasLine(dump.out, "  sides (46): option two-sided-long-edge (5421)"));
}

// Damaged files are refused with exit status 3 and a message naming the file; the settings
// command then prints no settings.
TEST(StateCommandTest, DamagedStateFilesAreRefusedWithStatus3) {
    const std::string saved = ReadAll(SaveSampleState("damaged-source"));
    // The file must exceed 100 bytes so that byte 8 and both the half cut and the minus-one cut
    // land inside real content.
    ASSERT_GT(saved.size(), 100u);
    std::string flipped = saved;
    // XOR with a nonzero mask always changes the byte at offset 8.
    flipped[8] = static_cast<char>(flipped[8] ^ 0x7f);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", saved.substr(0, saved.size() / 2)},
        {"cut-by-one", saved.substr(0, saved.size() - 1)},
        {"garbled", flipped},
        {"text", "copies=7\n"},
        {"empty", ""},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const std::string path = TempPath(std::string("damaged-") + damaged.name);
        WriteAll(path, damaged.bytes);
        const Outcome loaded = RunCommand("settings", {"--load-state", path});
        EXPECT_EQ(loaded.status, 3) << loaded.err;
        // The message has to contain the path so a user can tell which file was refused.
        EXPECT_NE(loaded.err.find(path), std::string::npos) << loaded.err;
        EXPECT_TRUE(loaded.out.empty());
        // The state dump command must refuse the same file with the same status.
        const Outcome dump = RunCommand("state", {"dump", path});
        EXPECT_EQ(dump.status, 3) << dump.err;
    }
    const Outcome missing = RunCommand("settings", {"--load-state", TempPath("no-such-file")});
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("cannot read the state file"), std::string::npos) << missing.err;
}

TEST(StateCommandTest, StateCommandLineMistakesAreUsageErrors) {
    // No subcommand, an unknown subcommand, dump without a path and --save-state without a path
    // are all usage errors, so status 2.
    EXPECT_EQ(RunCommand("state", {}).status, 2);
    EXPECT_EQ(RunCommand("state", {"show", "x"}).status, 2);
    EXPECT_EQ(RunCommand("state", {"dump"}).status, 2);
    EXPECT_EQ(RunCommand("settings", {"--save-state"}).status, 2);
}
