#include "pdcore/platform/core/Version.h"

namespace pdcore {

// Returns the string the PDCORE_VERSION macro expands to at build time.
const char* GetLibraryVersion() noexcept {
    return PDCORE_VERSION;
}

}  // namespace pdcore
