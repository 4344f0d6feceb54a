#include "pdcore/platform/system/CurrentProcess.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace pdcore {

CKString CurrentProcess::GetApplicationName() {
    // The executable's path names the program even when it was started under another name.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_filename()) return CKString(executable.filename().string());
    const char* shortName = program_invocation_short_name;
    return shortName != nullptr ? CKString(shortName) : CKString();
}

}  // namespace pdcore
