/*
 * Tests for finding and reading the library's data files. The data folder comes from an
 * environment value first, then from a folder installed beside the library, then from the source
 * tree. Single path components and relative paths are checked so they cannot leave a root. Whole
 * files are read with every byte kept. TempDirectory and ScopedEnvironment give each test its own
 * folder and environment values, so the cases do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {
namespace {

using test::TempDirectory;

// The library file itself need not exist: only the data folder relative to its folder is checked,
// and that folder does not exist yet.
TEST(DataFilesTest, EnvironmentWinsThenInstalledFolderThenSourceTree) {
    TempDirectory prefix;
    std::filesystem::create_directories(prefix.File("lib"));
    const CKString library(prefix.File("lib/libpdcoreQV.so.0"));

    const CKString relative("../share/pdcore");

    // Nothing installed beside the library: the source tree.
    EXPECT_EQ(DataFiles::SelectDataDirectory(nullptr, library, relative, "/source/data"), CKString("/source/data"));
    // An empty environment value counts as unset, and an empty library path skips the
    // installed-folder check.
    EXPECT_EQ(DataFiles::SelectDataDirectory("", library, relative, "/source/data"), CKString("/source/data"));
    EXPECT_EQ(DataFiles::SelectDataDirectory(nullptr, "", relative, "/source/data"), CKString("/source/data"));

    std::filesystem::create_directories(prefix.File("share/pdcore"));
    // The result is the library's folder joined with the relative path, with ".." left in place
    // rather than collapsed.
    EXPECT_EQ(DataFiles::SelectDataDirectory(nullptr, library, relative, "/source/data"),
              CKString(prefix.File("lib/../share/pdcore")));
    // A non-empty environment value wins even though an installed folder now exists.
    EXPECT_EQ(DataFiles::SelectDataDirectory("/from/env", library, relative, "/source/data"), CKString("/from/env"));

    // A multiarch library folder sits one level deeper.
    std::filesystem::create_directories(prefix.File("lib/x86_64-linux-gnu"));
    // Here the relative path climbs two levels, so it reaches the same share folder from
    // lib/x86_64-linux-gnu.
    EXPECT_EQ(DataFiles::SelectDataDirectory(nullptr, CKString(prefix.File("lib/x86_64-linux-gnu/libpdcoreQV.so")),
                                             "../../share/pdcore", "/source/data"),
              CKString(prefix.File("lib/x86_64-linux-gnu/../../share/pdcore")));
}

TEST(DataFilesTest, DataDirectoryFollowsTheEnvironment) {
    TempDirectory folder;
    {
        test::ScopedEnvironment data("PDCORE_DATA_DIR", folder.Path());
        EXPECT_EQ(DataFiles::GetDataDirectory(), CKString(folder.Path()));
    }
    // With the variable removed, the lookup falls through to the installed folder or the source
    // tree.
    test::ScopedEnvironment data("PDCORE_DATA_DIR", std::nullopt);
    // Uninstalled, the library finds the source tree's data.
    EXPECT_TRUE(DataFiles::IsRegularFile(DataFiles::GetDataDirectory() + "/strings/strings.txt"));
    EXPECT_FALSE(DataFiles::GetLibraryFile().IsEmpty());
}

TEST(DataFilesTest, PathComponentsThatCouldEscapeAreRejected) {
    // Each string is empty, is a dot name or contains a separator, so joining it to a folder could
    // name something other than one entry inside that folder.
    for (const char* bad : {"", ".", "..", "a/b", "/etc", "a\\b", "..\\x"}) {
        EXPECT_FALSE(DataFiles::IsSafePathComponent(bad)) << bad;
        EXPECT_THROW(DataFiles::ValidatePathComponent(bad, "id"), ExceptionInvalidArgument) << bad;
    }
    // An embedded NUL is rejected too; the length is given so the string keeps all three bytes.
    EXPECT_FALSE(DataFiles::IsSafePathComponent(CKString(std::string("a\0b", 3))));
    // Dots are allowed unless the whole name is exactly "." or "..".
    for (const char* good : {"sample-office", "...", "a..b", ".hidden", "UNIV"}) {
        EXPECT_TRUE(DataFiles::IsSafePathComponent(good)) << good;
    }
}

TEST(DataFilesTest, ResolvePathStaysInsideTheRoot) {
    EXPECT_EQ(DataFiles::ResolvePath("/data", "products/x/product.ini"), CKString("/data/products/x/product.ini"));
    // Rejected here are an empty path, an absolute path, any ".." component, and empty or "."
    // components such as a doubled or trailing slash.
    for (const char* bad : {"", "/etc/passwd", "../secret", "products/../../x", "a//b", "a/./b", "a/"}) {
        EXPECT_THROW(DataFiles::ResolvePath("/data", bad), ExceptionInvalidArgument) << bad;
    }
}

TEST(DataFilesTest, ReadFileReturnsAllBytesOrFileNotFound) {
    TempDirectory folder;
    // Fourteen bytes with a NUL in the middle, written in binary mode, check that reading does not
    // stop at a NUL.
    const std::string content("line\0with nul\n", 14);
    std::ofstream(folder.File("data.bin"), std::ios::binary) << content;
    EXPECT_EQ(DataFiles::ReadFile(folder.File("data.bin").c_str()).GetAsString(), content);
    EXPECT_THROW(DataFiles::ReadFile(folder.File("missing.bin").c_str()), ExceptionFileNotFound);
    // A folder is reported as not found, which matches IsRegularFile being false for it.
    EXPECT_THROW(DataFiles::ReadFile(folder.Path().c_str()), ExceptionFileNotFound);
    EXPECT_TRUE(DataFiles::IsRegularFile(folder.File("data.bin").c_str()));
    EXPECT_FALSE(DataFiles::IsRegularFile(folder.Path().c_str()));
}

}  // namespace
}  // namespace pdcore
