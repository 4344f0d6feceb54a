#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddMoreEntries() {
    static const vocabulary::ValueRun runs[] = {
        {7153,
         {162, 163, 177, 573, 191, 193, 599},
         AVTE_OPTION,
         {"tray-1", "tray-2", "tray-3", "tray-4", "tray-5", "tray-6", "tray-7", "tray-8", "tray-9",
          "high-capacity-feeder", "large-format", "small-format"}},
    };
    AddRuns(runs);
}

}  // namespace pdcore
