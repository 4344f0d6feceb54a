/*
 * Reads a whole regular file into a string under a size limit, and replaces a file atomically by
 * writing a uniquely named temporary file beside it, flushing it and renaming it over the target.
 * FileDescriptor and TemporaryFile own the descriptor and the temporary path, so any throw on the
 * way closes the descriptor and deletes the temporary file. Release and Keep hand that ownership
 * back once close and rename have succeeded. Operating system errors become
 * ExceptionOperatingSystemFailure carrying the action, the path and the system's message for the
 * errno value.
 */
#include "pdcore/platform/xml/XmlFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {
namespace {

CKString ErrnoText(int error) {
    return std::system_category().message(error);
}

[[noreturn]] void ThrowOsFailure(const char* action, const CKString& path, int error) {
    PDCORE_THROW(
        ExceptionOperatingSystemFailure,
        KavonUtilities::SafeFormatString("Cannot %s '%s': %s", action, path.c_str(), ErrnoText(error).c_str()));
}

// Closes the descriptor it holds unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const noexcept { return m_fd; }
    // Leaves -1 behind so the destructor does not close the descriptor again; the caller closes it
    // itself and can check the result.
    int Release() noexcept { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Removes the temporary file unless the rename has consumed it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFile() {
        if (!m_path.empty()) ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& GetPath() const noexcept { return m_path; }
    // Called only after a successful rename, when the temporary name no longer exists, so there is
    // nothing left to unlink.
    void Keep() noexcept { m_path.clear(); }

private:
    std::string m_path;
};

void WriteAll(int fd, std::string_view bytes, const CKString& path) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked. The loop drops the written prefix and retries:
        // for 100 bytes, a first call writing 60 leaves 40 for the next. EINTR retries without
        // progress.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowOsFailure("write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Syncing the directory makes the renamed entry itself durable. Failure is only logged, because
// the new contents are already in place.
void SyncDirectory(const std::filesystem::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems refuse to sync directories; the rename itself has happened by now.
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        PDCORE_LOG_DEBUG("Could not sync directory '%s'", directory.c_str());
    }
}

[[noreturn]] void ThrowTooLarge(const CKString& path, std::size_t maxBytes) {
    PDCORE_THROW(ExceptionXmlFailure,
                 KavonUtilities::SafeFormatString("XML file '%s' is larger than the limit of %zu bytes", path.c_str(),
                                                  maxBytes));
}

}  // namespace

std::string ReadXmlFileBytes(const CKString& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            PDCORE_THROW(ExceptionFileNotFound, KavonUtilities::SafeFormatString("File '%s' not found", path.c_str()));
        }
        ThrowOsFailure("open", path, error);
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) ThrowOsFailure("examine", path, errno);
    // Anything but a regular file, a FIFO for instance, is reported with EISDIR's message.
    if (!S_ISREG(status.st_mode)) ThrowOsFailure("read", path, EISDIR);
    // Checked before anything is allocated or read: a huge file costs nothing to refuse.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) ThrowTooLarge(path, maxBytes);

    std::string bytes;
    // Reserving the examined size lets a file that has not changed be read without reallocation.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowOsFailure("read", path, errno);
        }
        if (count == 0) break;
        // The file may have grown since it was examined.
        if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) ThrowTooLarge(path, maxBytes);
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    return bytes;
}

void WriteXmlFileAtomically(const CKString& path, std::string_view bytes) {
    // Shared by every call in the process and atomic, so threads draw different numbers; the
    // process id in the name separates processes.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target(path.str());
    // A path such as "dir/" has an empty file name and names nothing to replace.
    if (target.filename().empty()) ThrowOsFailure("write", path, EISDIR);

    std::string temporaryPath;
    int descriptor = -1;
    // O_EXCL makes creation fail on an existing name rather than reuse another writer's file. Only
    // EEXIST moves on to the next number, up to 100 names; any other error throws at once.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        // For example "/data/a.xml.tmp-1234-7". It sits beside the target because rename replaces
        // atomically only within one file system.
        temporaryPath = KavonUtilities::SafeFormatString("%s.tmp-%ld-%u", target.c_str(), static_cast<long>(::getpid()),
                                                         counter.fetch_add(1))
                            .str();
        descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) ThrowOsFailure("create a file beside", path, errno);
    }
    if (descriptor < 0) ThrowOsFailure("create a file beside", path, EEXIST);
    FileDescriptor fd(descriptor);
    TemporaryFile temporary(temporaryPath);

    struct stat existing {};
    // Copies the permission bits of an existing regular file; otherwise the new file keeps 0666
    // reduced by the umask. The 07777 mask keeps the setuid, setgid, sticky and access bits and
    // drops the file-type bits.
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0) ThrowOsFailure("set permissions for", path, errno);
    }
    WriteAll(fd.Get(), bytes, path);
    // Flushed before the rename so the name never points at contents that are not yet on disk.
    if (::fsync(fd.Get()) != 0) ThrowOsFailure("flush", path, errno);
    // close can report a deferred write error, so its result is checked before the file is put in
    // place.
    if (::close(fd.Release()) != 0) ThrowOsFailure("close", path, errno);
    if (::rename(temporary.GetPath().c_str(), target.c_str()) != 0) ThrowOsFailure("replace", path, errno);
    temporary.Keep();

    // A bare name such as "a.xml" has no parent path and lives in the current directory.
    SyncDirectory(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

}  // namespace pdcore
