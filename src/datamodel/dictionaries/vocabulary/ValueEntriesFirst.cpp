#include "datamodel/dictionaries/ValueDictionary.h"

namespace pdcore {

void ValueDictionary::AddFirstEntries() {
    static const vocabulary::ValueRun runs[] = {
        {5001, {1}, AVTE_OPTION, {""}},
        {5410, {45, 6}, AVTE_OPTION, {"collated", "uncollated"}},
        {5420, {46}, AVTE_OPTION, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}},
        {5970, {115, 9, 600}, AVTE_OPTION, {"color", "monochrome-grayscale"}},
    };
    AddRuns(runs);
}

}  // namespace pdcore
