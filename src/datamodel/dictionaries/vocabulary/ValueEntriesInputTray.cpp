#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Input tray state: status and manual feed.
std::span<const ValueRun> InputTrayValueRuns() {
    static const ValueRun runs[] = {
        // clang-format off
        // vndr-tray-manual-feed
        {7550, {194}, AVTE_OPTION, {"manual-feed-on", "manual-feed-off"}},
        // tray-status
        {7560, {196}, AVTE_OPTION, {
            "disabled", "empty", "jammed", "lifting", "low", "missing", "not-low", "not-ready", "open", "ready",
            "stock-mismatch", "warming", "critical-error"
        }},
        // clang-format on
    };
    return runs;
}

}  // namespace vocabulary

void ValueDictionary::AddInputTrayEntries() {
    AddRuns(vocabulary::InputTrayValueRuns());
}

}  // namespace pdcore
