/*
 * Replaces the global operator new and delete to keep two relaxed atomic counters: heap bytes
 * currently held and allocations made. The benchmarks read these counters before and after their
 * work to report the memory kept and the allocations per iteration.
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> g_liveBytes{0};
std::atomic<std::int64_t> g_allocations{0};

}  // namespace

namespace pdcore::bench {

std::int64_t LiveHeapBytes() noexcept {
    return g_liveBytes.load(std::memory_order_relaxed);
}

std::int64_t HeapAllocations() noexcept {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace pdcore::bench

void* operator new(std::size_t size) {
    // Asking for at least one byte keeps a zero-size request from returning null.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    // The usable size of the block is counted, not the requested size, so delete can subtract
    // exactly the same amount without knowing the request.
    g_liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory == nullptr) return;
    g_liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
