/*
 * Times two CKString operations: a case-insensitive compare of two ASCII strings that differ only
 * in letter case, and a find in a std::map keyed by CKString.
 */
#include <benchmark/benchmark.h>

#include <map>

#include "pdcore/platform/core/CKString.h"

namespace {

void BM_CompareNoCaseAscii(benchmark::State& state) {
    const pdcore::CKString a("media-size-Option");
    const pdcore::CKString b("MEDIA-SIZE-option");
    for (auto _ : state) benchmark::DoNotOptimize(a.CompareNoCase(b));
}
BENCHMARK(BM_CompareNoCaseAscii);

void BM_MapLookupByKeyword(benchmark::State& state) {
    std::map<pdcore::CKString, int> keywords;
    // The map orders its keys through CKString's operator<, so the find is timed over 1000 keys;
    // key 517 lies in the middle of them.
    for (int i = 0; i < 1000; ++i) keywords.emplace(pdcore::CKString("vndr-feature-" + std::to_string(i)), i);
    const pdcore::CKString key("vndr-feature-517");
    for (auto _ : state) benchmark::DoNotOptimize(keywords.find(key));
}
BENCHMARK(BM_MapLookupByKeyword);

}  // namespace
