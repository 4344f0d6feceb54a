#pragma once

#include "pdcore/utilitiesstaticlib/ICommsLibrary.h"

namespace pdcore {

// The communications library, bound on the first call: loads "libpdcomsQV.so.<major>" (or the
// file named by the environment variable PDCORE_COMMS_LIBRARY) and resolves its entry once.
// Raises ExceptionDelayLoadDllLoadFailure when the library cannot be loaded or does not fit.
const ICommsLibrary& GetCommsLibrary();
// True once GetCommsLibrary has bound the library in this process.
bool IsCommsLibraryBound() noexcept;

}  // namespace pdcore
