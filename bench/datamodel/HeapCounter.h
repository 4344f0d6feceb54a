#pragma once

#include <cstdint>

namespace pdcore::bench {

// Bytes this process holds on the heap and allocations made so far, counted by the global
// operator new and delete of the benchmark program.
std::int64_t LiveHeapBytes() noexcept;
std::int64_t HeapAllocations() noexcept;

}  // namespace pdcore::bench
