/*
 * Resolves the communications library object once per process. The file name comes from an
 * environment variable when it is set and not empty, and otherwise from a versioned default. A
 * function-local static DelayLoadedLibrary loads that file and resolves its entry. The object the
 * entry returns must report the expected interface revision before it is published in an atomic
 * pointer, and later calls read only that pointer.
 */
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
    // An empty variable counts as unset, so the default name is used.
    if (const char* name = std::getenv("PDCORE_COMMS_LIBRARY"); name != nullptr && *name != '\0') return name;
    return "libpdcomsQV.so." PDCORE_COMMS_SOVERSION;
}

DelayLoadedLibrary& Binding() {
    // Built on the first call only, so the environment is read once and later changes to the
    // variable have no effect.
    static DelayLoadedLibrary binding(CommsLibraryName(), kCommsEntryName);
    return binding;
}

// The bound library; set once, read without a lock.
std::atomic<const ICommsLibrary*> g_library{nullptr};

}  // namespace

bool IsCommsLibraryBound() noexcept {
    return g_library.load(std::memory_order_acquire) != nullptr;
}

const ICommsLibrary& GetCommsLibrary() {
    if (const ICommsLibrary* bound = g_library.load(std::memory_order_acquire)) return *bound;
    const auto entry = reinterpret_cast<EntryFunction>(Binding().GetEntry());
    const ICommsLibrary* bound = entry(kCommsInterfaceVersion);
    // A null object or a different revision both raise the same load failure.
    if (bound == nullptr || bound->GetInterfaceVersion() != kCommsInterfaceVersion) {
        PDCORE_THROW(ExceptionDelayLoadDllLoadFailure,
                     KavonUtilities::SafeFormatString("%s does not offer interface revision %d",
                                                      Binding().GetLibraryName().c_str(), kCommsInterfaceVersion));
    }
    // This release store pairs with the acquire loads in IsCommsLibraryBound and at the top of
    // this function, so a reader that sees the pointer also sees the object it points to.
    g_library.store(bound, std::memory_order_release);
    return *bound;
}

}  // namespace pdcore
