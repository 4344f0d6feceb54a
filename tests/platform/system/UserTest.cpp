/*
 * Tests User: the user name, the home directory, and the application data folder, which comes from
 * an absolute XDG_DATA_HOME or else from HOME. It also tests the registry-style key/value store
 * kept in that folder. ScopedEnvironment sets or unsets each variable for one test, and
 * TempDirectory gives each test its own folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "SystemTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {
namespace {

using test::ScopedEnvironment;
using test::TempDirectory;

TEST(UserTest, UserNameIsKnown) {
    EXPECT_FALSE(User::GetUserName().IsEmpty());
}

TEST(UserTest, DataFolderFollowsXdgThenHome) {
    TempDirectory folder;
    ScopedEnvironment home("HOME", folder.File("home"));
    {
        // The trailing slash on XDG_DATA_HOME gives no doubled slash: ".../xdg/" becomes
        // ".../xdg/pdcore".
        ScopedEnvironment xdg("XDG_DATA_HOME", folder.File("xdg/"));
        EXPECT_EQ(User::GetApplicationDataFolder(), CKString(folder.File("xdg/pdcore")));
    }
    // Unset, empty and relative values of XDG_DATA_HOME are all ignored, and HOME/.local/share is
    // used.
    for (const std::optional<std::string>& ignored :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/dir")}) {
        ScopedEnvironment xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(User::GetApplicationDataFolder(), CKString(folder.File("home/.local/share/pdcore")));
    }
    EXPECT_EQ(User::GetHomeDirectory(), CKString(folder.File("home")));
}

TEST(UserTest, DataFolderIsCreatedOnlyWhenAsked) {
    TempDirectory folder;
    ScopedEnvironment xdg("XDG_DATA_HOME", folder.File("a/b"));
    // With false the path is only computed. With true, shown next, the folder is created along
    // with its missing parents a and b, and it gets mode 0700.
    const CKString path = User::GetApplicationDataFolder(false);
    EXPECT_FALSE(std::filesystem::exists(path.c_str()));
    EXPECT_EQ(User::GetApplicationDataFolder(true), path);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    EXPECT_EQ(User::GetApplicationDataFolder(true), path);  // existing folders are fine
}

TEST(UserTest, FolderThatCannotBeCreatedRaisesOperatingSystemFailure) {
    TempDirectory folder;
    std::ofstream(folder.File("file")) << "x";
    // XDG_DATA_HOME names a regular file, so pdcore cannot be created beneath it.
    ScopedEnvironment xdg("XDG_DATA_HOME", folder.File("file"));
    EXPECT_THROW(User::GetApplicationDataFolder(true), ExceptionOperatingSystemFailure);
}

TEST(UserTest, RegistryReadsLeaveNoFileBehindAndWritesCreateIt) {
    TempDirectory folder;
    ScopedEnvironment xdg("XDG_DATA_HOME", folder.File("data"));
    // With PDCORE_REGISTRY_DB unset, the store is expected at registry.db in the data folder, as
    // checked after the first write.
    ScopedEnvironment registry("PDCORE_REGISTRY_DB", std::nullopt);
    const CKString key("Software\\Reads");
    // Reads on an absent store return the given defaults and must not create the data folder.
    EXPECT_EQ(User::GetUserDataLongFromRegistry(key, CKString("count"), 7), 7);
    EXPECT_EQ(User::GetUserDataStringFromRegistry(key, CKString("name"), CKString("none")), CKString("none"));
    EXPECT_FALSE(User::DoesUserDataExistInRegistry(key, CKString("count")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("data")));

    // The first write creates data/pdcore/registry.db, and later reads see the stored value
    // instead of the default.
    User::StoreUserDataLongInRegistry(key, CKString("count"), 3);
    EXPECT_TRUE(std::filesystem::exists(folder.File("data/pdcore/registry.db")));
    EXPECT_EQ(User::GetUserDataLongFromRegistry(key, CKString("count"), 7), 3);
}

}  // namespace
}  // namespace pdcore
