/*
 * Answers questions about the effective user from the environment and the password database, and
 * reads and writes per-user registry values. Name and home lookups share one helper that copies
 * the password entry out of a buffer that grows on demand. The data folder is built on the home
 * directory and can be created one path level at a time. Stores go through the user root's Create,
 * while reads go through a helper that yields nothing when the root or key is absent, so readers
 * fall back to the caller's default.
 */
#include "pdcore/platform/system/User.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/system/RegistryKey.h"

namespace pdcore {
namespace {

// The password entry of the effective user, copied out of the reentrant lookup's buffer.
struct PasswordEntry {
    std::string name;
    std::string home;
};

// Returns false when the lookup fails or the user has no entry; on success both fields are filled,
// with an empty string for a null member.
bool LookUpPasswordEntry(PasswordEntry& entry) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may report no limit (-1), in which case 16384 bytes is the starting size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd record{};
    passwd* result = nullptr;
    int rc = 0;
    // Grows by doubling on ERANGE up to 1 MiB. Example: from 16384 the buffer goes to 32768,
    // 65536, … 1048576; an ERANGE at that size ends the loop with rc nonzero, so the call returns
    // false.
    while ((rc = getpwuid_r(geteuid(), &record, buffer.data(), buffer.size(), &result)) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (rc != 0 || result == nullptr) return false;
    // The strings are copied because record's pointers point into buffer, which is freed on
    // return.
    entry.name = record.pw_name != nullptr ? record.pw_name : "";
    entry.home = record.pw_dir != nullptr ? record.pw_dir : "";
    return true;
}

void MakeDirectory(const std::string& path) {
    // Mode 0700 keeps each new folder to the user alone, further narrowed by the process umask.
    if (mkdir(path.c_str(), 0700) == 0) return;
    // errno is saved before stat can overwrite it, so the thrown message reports mkdir's own
    // failure.
    const int error = errno;
    struct stat info {};
    // An existing directory counts as success; an existing non-directory of that name, or any
    // other error, throws.
    if (error == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
    PDCORE_THROW(ExceptionOperatingSystemFailure,
                 KavonUtilities::SafeFormatString("Cannot create folder %s: %s", path.c_str(), std::strerror(error)));
}

// Makes every missing folder of an absolute path.
void MakeDirectories(const std::string& path) {
    // The search starts at index 1 to skip the root slash. Example: /home/u/.local/share/pdcore
    // makes /home, /home/u, /home/u/.local and /home/u/.local/share in turn, then the full path
    // below.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        MakeDirectory(path.substr(0, slash));
    }
    MakeDirectory(path);
}

}  // namespace

CKString User::GetUserName() {
    PasswordEntry entry;
    // An empty name is treated the same as a failed lookup.
    if (!LookUpPasswordEntry(entry) || entry.name.empty()) {
        PDCORE_THROW(ExceptionUserFailure, KavonUtilities::SafeFormatString("No user name for user id %lu",
                                                                            static_cast<unsigned long>(geteuid())));
    }
    return CKString(entry.name);
}

CKString User::GetHomeDirectory() {
    const char* home = std::getenv("HOME");
    // Only an absolute HOME is taken; an empty or relative one falls through to the password
    // database under the same rule.
    if (home != nullptr && home[0] == '/') return CKString(home);
    PasswordEntry entry;
    if (LookUpPasswordEntry(entry) && !entry.home.empty() && entry.home[0] == '/') return CKString(entry.home);
    PDCORE_THROW(ExceptionUserFailure, "The user has no home directory");
}

CKString User::GetApplicationDataFolder(bool create) {
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG and would depend on the working directory.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        // May throw ExceptionUserFailure when neither HOME nor the password database gives an
        // absolute home.
        base = GetHomeDirectory().GetAsMultiByte() + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string folder = base + "/pdcore";
    // Without create the path is returned whether or not the folder exists.
    if (create) MakeDirectories(folder);
    return CKString(folder);
}

namespace {

// Reads leave no registry file behind where none exists yet.
std::optional<RegistryKey> OpenUserKeyForReading(const CKString& keyPath) {
    const auto root = RegistryKey::TryGetUserRoot();
    // An absent root or key gives nullopt, which every reader below turns into its default or
    // false.
    return root ? root->TryOpen(keyPath) : std::nullopt;
}

}  // namespace

void User::StoreUserDataLongInRegistry(const CKString& keyPath, const CKString& valueName, long value) {
    // Unlike the read path, stores use GetUserRoot and Create rather than the Try lookups.
    RegistryKey::GetUserRoot().Create(keyPath).SetLongValue(valueName, value);
}

void User::StoreUserDataStringInRegistry(const CKString& keyPath, const CKString& valueName, const CKString& value) {
    RegistryKey::GetUserRoot().Create(keyPath).SetStringValue(valueName, value);
}

long User::GetUserDataLongFromRegistry(const CKString& keyPath, const CKString& valueName, long defaultValue) {
    const auto key = OpenUserKeyForReading(keyPath);
    return key ? key->GetLongValue(valueName, defaultValue) : defaultValue;
}

CKString User::GetUserDataStringFromRegistry(const CKString& keyPath, const CKString& valueName,
                                             const CKString& defaultValue) {
    const auto key = OpenUserKeyForReading(keyPath);
    return key ? key->GetStringValue(valueName, defaultValue) : defaultValue;
}

bool User::DoesUserDataExistInRegistry(const CKString& keyPath, const CKString& valueName) {
    const auto key = OpenUserKeyForReading(keyPath);
    // A missing key gives false without any look at the value name.
    return key && key->DoesValueExist(valueName);
}

}  // namespace pdcore
