#include <benchmark/benchmark.h>

#include <thread>

#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// A thread's first use builds its three dictionaries; the thread's end frees them.
void BM_BuildAllDictionariesOnAFreshThread(benchmark::State& state) {
    for (auto _ : state) {
        std::thread worker([] {
            benchmark::DoNotOptimize(&GetFeatureDictionaryInstance());
            benchmark::DoNotOptimize(&GetValueDictionaryInstance());
            benchmark::DoNotOptimize(&GetCapabilityDictionaryInstance());
        });
        worker.join();
    }
}
BENCHMARK(BM_BuildAllDictionariesOnAFreshThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FeatureLookupByName(benchmark::State& state) {
    FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    const CKString name("vndr-media-size-option");
    for (auto _ : state) benchmark::DoNotOptimize(&dictionary.GetFeatureEntryRef(name));
}
BENCHMARK(BM_FeatureLookupByName);

void BM_ValueLookupByFeatureAndName(benchmark::State& state) {
    ValueDictionary& dictionary = GetValueDictionaryInstance();
    const CKString name("two-sided-long-edge");
    for (auto _ : state) {
        benchmark::DoNotOptimize(&dictionary.GetValueEntryRef(static_cast<tagFeatureEnum>(46), name));
    }
}
BENCHMARK(BM_ValueLookupByFeatureAndName);

void BM_CapabilityLookupByName(benchmark::State& state) {
    CapabilityDictionary& dictionary = GetCapabilityDictionaryInstance();
    const CKString name("copies-supported");
    for (auto _ : state) benchmark::DoNotOptimize(&dictionary.GetCapabilityEntryRef(name));
}
BENCHMARK(BM_CapabilityLookupByName);

}  // namespace
