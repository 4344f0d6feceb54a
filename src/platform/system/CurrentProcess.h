#pragma once

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// The program the library runs in.
class CurrentProcess {
public:
    // The file name of the running program (no folder), such as "soffice.bin"; empty when the
    // system does not say.
    static CKString GetApplicationName();
};

}  // namespace pdcore
