/*
 * Times the feature, value and capability dictionaries in several ways. It builds all three on a
 * new thread, and looks entries up by name both through the dictionaries and through their name
 * indexes, with a key built per call or with a string view. It also looks every feature up by
 * number, and looks up N run-time values. The shared dictionaries come from the Get...Instance
 * functions. RunTimeValues fills a ValueDictionary of its own, so its size depends only on the
 * argument N.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// A thread's first use builds its three dictionaries; the thread's end frees them.
void BM_BuildAllDictionariesOnAFreshThread(benchmark::State& state) {
    for (auto _ : state) {
        // A new thread per iteration makes each iteration pay for building and freeing the
        // dictionaries. Real time is used because the work runs on the worker thread, whose CPU
        // time the timing thread does not see.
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
    // The address of the returned reference is passed so the lookup cannot be optimised away.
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

// The lookups the translators make per element and per value read, with the key built from
// text (the old way) and from a view (no key built).
void BM_FeatureLookupByNameWithAKey(benchmark::State& state) {
    const FeatureNameIndex& index = GetFeatureDictionaryInstance().GetFeatureNameIndex();
    const std::string text("vndr-media-size-option");
    // A CKString is built from the std::string on every call; that construction is the cost this
    // pair of benchmarks separates out.
    for (auto _ : state) benchmark::DoNotOptimize(index.FindEntry(CKString(text)));
}
BENCHMARK(BM_FeatureLookupByNameWithAKey);

void BM_FeatureLookupByNameView(benchmark::State& state) {
    const FeatureNameIndex& index = GetFeatureDictionaryInstance().GetFeatureNameIndex();
    const std::string text("vndr-media-size-option");
    // The view overload takes the text directly, with no CKString built.
    for (auto _ : state) benchmark::DoNotOptimize(index.FindEntry(std::string_view(text)));
}
BENCHMARK(BM_FeatureLookupByNameView);

void BM_ValueLookupByMadeKey(benchmark::State& state) {
    const ValueNameIndex& index = GetValueDictionaryInstance().GetValueNameIndex();
    const CKString name("two-sided-long-edge");
    for (auto _ : state) {
        // MakeKey builds the combined feature-and-name key on every call.
        benchmark::DoNotOptimize(index.FindEntry(ValueNameIndex::MakeKey(static_cast<tagFeatureEnum>(46), name)));
    }
}
BENCHMARK(BM_ValueLookupByMadeKey);

void BM_ValueLookupByFeatureAndNameView(benchmark::State& state) {
    const ValueNameIndex& index = GetValueDictionaryInstance().GetValueNameIndex();
    const std::string name("two-sided-long-edge");
    for (auto _ : state) benchmark::DoNotOptimize(index.FindEntry(static_cast<tagFeatureEnum>(46), name));
}
BENCHMARK(BM_ValueLookupByFeatureAndNameView);

// Every feature by number, in turn, as the syntax queries ask for them.
void BM_FeatureLookupByNumber(benchmark::State& state) {
    const FeatureDictionary& dictionary = GetFeatureDictionaryInstance();
    std::vector<tagFeatureEnum> features;
    // The feature numbers are collected once, outside timing, from the dictionary's own entries.
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) features.push_back(entry->GetFeatureEnum());
    for (auto _ : state) {
        for (const tagFeatureEnum feature : features) benchmark::DoNotOptimize(&dictionary.GetFeatureEntryRef(feature));
    }
    // Each iteration looks up every collected feature, so the items count is that number of
    // features per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(features.size()));
}
BENCHMARK(BM_FeatureLookupByNumber);

// N values created at run time, each looked up once per iteration: the cost per lookup stays
// flat as N grows.
class RunTimeValues {
public:
    // Entry i gets value number 100000 + i under feature kFeature, with the option type and the
    // name run-time-paper-i.
    explicit RunTimeValues(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            names.push_back("run-time-paper-" + std::to_string(i));
            dictionary.AddNewEntry(std::make_unique<ValueDictionaryEntry>(
                static_cast<tagValueEnum>(100000 + i), FeatureIdList{kFeature}, AVTE_OPTION, CKString(names.back())));
        }
    }
    static constexpr std::int32_t kFeature = 162;
    ValueDictionary dictionary;
    // The names are kept as std::string, so the view benchmark passes them as they are.
    std::vector<std::string> names;
};

void BM_RunTimeValueLookupByMadeKey(benchmark::State& state) {
    RunTimeValues values(state.range(0));
    const ValueNameIndex& index = values.dictionary.GetValueNameIndex();
    // Converted to CKString before timing, so the loop measures only MakeKey and the find.
    std::vector<CKString> names(values.names.begin(), values.names.end());
    for (auto _ : state) {
        for (const CKString& name : names) {
            benchmark::DoNotOptimize(
                index.FindEntry(ValueNameIndex::MakeKey(static_cast<tagFeatureEnum>(RunTimeValues::kFeature), name)));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunTimeValueLookupByMadeKey)->RangeMultiplier(10)->Range(10, 10000);

void BM_RunTimeValueLookupByView(benchmark::State& state) {
    RunTimeValues values(state.range(0));
    const ValueNameIndex& index = values.dictionary.GetValueNameIndex();
    for (auto _ : state) {
        for (const std::string& name : values.names) {
            benchmark::DoNotOptimize(index.FindEntry(static_cast<tagFeatureEnum>(RunTimeValues::kFeature), name));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunTimeValueLookupByView)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
