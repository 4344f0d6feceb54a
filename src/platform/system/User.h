#pragma once

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// The user the process runs for: name, data folder and per-user registry values.
class User {
public:
    // Login name of the effective user; ExceptionUserFailure when the system does not know it.
    static CKString GetUserName();
    // Home directory: HOME when set, else the password database; ExceptionUserFailure without one.
    static CKString GetHomeDirectory();
    // The library's per-user data folder: $XDG_DATA_HOME/pdcore, or ~/.local/share/pdcore when
    // XDG_DATA_HOME is unset or not absolute. With create set, missing folders are made (mode 0700);
    // a failure to do so raises ExceptionOperatingSystemFailure.
    static CKString GetApplicationDataFolder(bool create = false);

    // Values of the user's registry hive, under a key path from the hive root. Stores create the
    // key when missing; reads give the default when the key or the value is missing.
    static void StoreUserDataLongInRegistry(const CKString& keyPath, const CKString& valueName, long value);
    static void StoreUserDataStringInRegistry(const CKString& keyPath, const CKString& valueName,
                                              const CKString& value);
    static long GetUserDataLongFromRegistry(const CKString& keyPath, const CKString& valueName, long defaultValue = 0);
    static CKString GetUserDataStringFromRegistry(const CKString& keyPath, const CKString& valueName,
                                                  const CKString& defaultValue = CKString());
    static bool DoesUserDataExistInRegistry(const CKString& keyPath, const CKString& valueName);
};

}  // namespace pdcore
