#include "pdcore/utilitiesstaticlib/CommsLibrary.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/utilitiesstaticlib/DelayLoadedLibrary.h"

namespace pdcore {
namespace {

using EntryFunction = const ICommsLibrary* (*)(int interfaceVersion);

std::string CommsLibraryName() {
    if (const char* name = std::getenv("PDCORE_COMMS_LIBRARY"); name != nullptr && *name != '\0') return name;
    return "libpdcomsQV.so." PDCORE_COMMS_SOVERSION;
}

DelayLoadedLibrary& Binding() {
    static DelayLoadedLibrary binding(CommsLibraryName(), kCommsEntryName);
    return binding;
}

}  // namespace

const ICommsLibrary& GetCommsLibrary() {
    static std::atomic<const ICommsLibrary*> library{nullptr};
    if (const ICommsLibrary* bound = library.load(std::memory_order_acquire)) return *bound;
    const auto entry = reinterpret_cast<EntryFunction>(Binding().GetEntry());
    const ICommsLibrary* bound = entry(kCommsInterfaceVersion);
    if (bound == nullptr || bound->GetInterfaceVersion() != kCommsInterfaceVersion) {
        PDCORE_THROW(ExceptionDelayLoadDllLoadFailure,
                     KavonUtilities::SafeFormatString("%s does not offer interface revision %d",
                                                      Binding().GetLibraryName().c_str(), kCommsInterfaceVersion));
    }
    library.store(bound, std::memory_order_release);
    return *bound;
}

}  // namespace pdcore
