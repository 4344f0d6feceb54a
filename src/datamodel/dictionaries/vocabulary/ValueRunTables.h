#pragma once

#include <span>

#include "pdcore/datamodel/dictionaries/vocabulary/VocabularyRows.h"

// The tables behind the ValueDictionary builders, one per builder file (ValueEntries*.cpp).
namespace pdcore::vocabulary {

std::span<const ValueRun> FirstValueRuns();
std::span<const ValueRun> StockValueRuns();
std::span<const ValueRun> InputTrayValueRuns();
std::span<const ValueRun> MSValueRuns();
std::span<const ValueRun> ColorValueRuns();
std::span<const ValueRun> FinishingValueRuns();
std::span<const ValueRun> LANFaxValueRuns();
std::span<const ValueRun> MoreValueRuns();

}  // namespace pdcore::vocabulary
