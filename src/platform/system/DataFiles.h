#pragma once

#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Where the library's data files (strings, products, ...) live, and safe access to them.
class DataFiles {
public:
    // The data directory: PDCORE_DATA_DIR when set; else the installed data folder relative to the
    // loaded library (<libdir>/../share/pdcore for the usual layout) when that folder exists; else
    // the data folder of the source tree.
    static CKString GetDataDirectory();
    // The choice above, from its inputs: the environment value (may be null), the file of the
    // loaded library (may be empty), the data folder relative to the library's folder, and the
    // source tree's data folder.
    static CKString SelectDataDirectory(const char* environmentValue, const CKString& libraryFile,
                                        const CKString& installedRelativeDirectory, const CKString& sourceDirectory);
    // The file that holds this library's code, as the dynamic loader reports it.
    static CKString GetLibraryFile();

    // True when text can name one entry inside a folder: not empty, not "." or "..", and free of
    // "/", "\\" and NUL.
    static bool IsSafePathComponent(const CKString& text) noexcept;
    // Raises ExceptionInvalidArgument unless IsSafePathComponent(text); what names the item.
    static void ValidatePathComponent(const CKString& text, const char* what);
    // root + "/" + relativePath, where relativePath is one or more safe components joined by "/".
    // Anything that could leave root (absolute paths, "..", empty parts) raises ExceptionInvalidArgument.
    static CKString ResolvePath(const CKString& root, const CKString& relativePath);

    static bool IsRegularFile(const CKString& path);
    // The whole file; ExceptionFileNotFound when it does not exist, ExceptionOperatingSystemFailure
    // when it cannot be read.
    static ByteBuffer ReadFile(const CKString& path);
};

}  // namespace pdcore
