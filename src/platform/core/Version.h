#pragma once

namespace pdcore {

// The library's version, "major.minor.patch".
const char* GetLibraryVersion() noexcept;

}  // namespace pdcore
