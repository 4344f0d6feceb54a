/*
 * Finds the library's data directory and reads files under it. The directory comes from
 * PDCORE_DATA_DIR, else from a folder relative to the shared object that holds this code (when it
 * exists), else from the source-tree folder given at build time. ResolvePath joins a relative name
 * to a root only after each of its components passes IsSafePathComponent. ReadFile reads a whole
 * regular file with POSIX calls and turns open failures into file-not-found or operating-system
 * exceptions.
 */
#include "pdcore/platform/system/DataFiles.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

#ifndef PDCORE_SYSTEM_SOURCE_DATA_DIR
// Build-time defaults: no source folder at all, and an installed folder relative to the library's
// own folder.
#define PDCORE_SYSTEM_SOURCE_DATA_DIR ""
#endif
#ifndef PDCORE_SYSTEM_INSTALLED_DATA_DIR
#define PDCORE_SYSTEM_INSTALLED_DATA_DIR "../share/pdcore"
#endif

namespace pdcore {
namespace {

// stat follows symbolic links, so a link to a directory counts; any stat failure counts as not a
// directory.
bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "/usr/lib/libx.so" gives "/usr/lib", "/libx.so" gives "/", and "libx.so" gives ".".
std::string ParentDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

CKString DataFiles::GetLibraryFile() {
    Dl_info info{};
    // dladdr on a function of this library reports the file of the loaded object that contains it.
    // A failure, or no file name, gives an empty string, and SelectDataDirectory then skips the
    // installed folder.
    if (dladdr(reinterpret_cast<void*>(&DataFiles::GetLibraryFile), &info) == 0 || info.dli_fname == nullptr) {
        return CKString();
    }
    return CKString(info.dli_fname);
}

CKString DataFiles::SelectDataDirectory(const char* environmentValue, const CKString& libraryFile,
                                        const CKString& installedRelativeDirectory, const CKString& sourceDirectory) {
    if (environmentValue != nullptr && *environmentValue != '\0') return CKString(environmentValue);
    // A library "/opt/p/lib/libpdcore.so" with "../share/pdcore" gives
    // "/opt/p/lib/../share/pdcore", which is used only when that directory exists.
    if (!libraryFile.IsEmpty() && !installedRelativeDirectory.IsEmpty()) {
        const std::string installed =
            ParentDirectory(libraryFile.GetAsMultiByte()) + "/" + installedRelativeDirectory.GetAsMultiByte();
        if (IsDirectory(installed)) return CKString(installed);
    }
    // Returned as it is, even when empty.
    return sourceDirectory;
}

CKString DataFiles::GetDataDirectory() {
    return SelectDataDirectory(std::getenv("PDCORE_DATA_DIR"), GetLibraryFile(), PDCORE_SYSTEM_INSTALLED_DATA_DIR,
                               PDCORE_SYSTEM_SOURCE_DATA_DIR);
}

bool DataFiles::IsSafePathComponent(const CKString& text) noexcept {
    const std::string& bytes = text.GetAsMultiByte();
    if (bytes.empty() || bytes == "." || bytes == "..") return false;
    // The three-byte string holds slash, backslash and NUL; building it with an explicit length
    // keeps the NUL, which a conversion from a plain literal would cut off.
    return bytes.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void DataFiles::ValidatePathComponent(const CKString& text, const char* what) {
    if (!IsSafePathComponent(text)) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("Invalid %s \"%s\": it must name one entry of its folder", what,
                                                      text.c_str()));
    }
}

CKString DataFiles::ResolvePath(const CKString& root, const CKString& relativePath) {
    const std::string& relative = relativePath.GetAsMultiByte();
    // An empty name or a leading slash would produce a path that is not under root.
    if (relative.empty() || relative.front() == '/') {
        PDCORE_THROW(ExceptionInvalidArgument, "Invalid data file name \"" + relativePath + "\"");
    }
    std::size_t start = 0;
    // Every component is checked, the last included. For "a/b" the loop checks "a" and then "b"
    // and stops when start reaches 4. The <= lets a trailing slash yield an empty last component,
    // which is rejected, as is the empty middle part of "a//b".
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        ValidatePathComponent(CKString(relative.substr(start, end - start)), "data file name component");
        start = end + 1;
    }
    return root + "/" + relativePath;
}

bool DataFiles::IsRegularFile(const CKString& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ByteBuffer DataFiles::ReadFile(const CKString& path) {
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // Only a missing file or folder counts as not found; other errors, such as a denied
        // permission, become operating-system failures with the strerror text.
        if (error == ENOENT || error == ENOTDIR) PDCORE_THROW(ExceptionFileNotFound, "File not found: " + path);
        PDCORE_THROW(ExceptionOperatingSystemFailure,
                     KavonUtilities::SafeFormatString("Cannot open %s: %s", path.c_str(), std::strerror(error)));
    }
    struct stat info {};
    // fstat checks the file that was actually opened; directories and devices are reported as not
    // found, and the descriptor is closed before throwing.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        PDCORE_THROW(ExceptionFileNotFound, "Not a regular file: " + path);
    }
    ByteBuffer contents;
    // The size only sizes the reservation; reading goes on until read returns 0, so a file that
    // changes size meanwhile is still read to its end.
    contents.Reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            // An interrupted read is retried.
            if (errno == EINTR) continue;
            // errno is saved before close, which may overwrite it.
            const int error = errno;
            close(fd);
            PDCORE_THROW(ExceptionOperatingSystemFailure,
                         KavonUtilities::SafeFormatString("Cannot read %s: %s", path.c_str(), std::strerror(error)));
        }
        contents.Append(chunk, static_cast<std::size_t>(count));
    }
    close(fd);
    PDCORE_LOG_TRACE("Read %zu bytes from %s", contents.GetSize(), path.c_str());
    return contents;
}

}  // namespace pdcore
