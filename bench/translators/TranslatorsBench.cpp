/*
 * Measures the cost of saving and restoring data model state. Two benchmarks export and import the
 * whole state of a sample product model built by SampleModel. Three more send one page-ranges list
 * of N ranges through an AttributeBytesListTranslator, as export, import, and decode plus import,
 * at N of 100, 1000 and 10000. ListStore builds the settings store and hands out translators bound
 * to it, so source and target stores stay apart.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/translators/AttributeBytesListTranslator.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace {

using namespace pdcore;
using namespace pdcore::DataModelIds;

constexpr auto kAllFeatures = FPE_ALL_FEATURES;

// strings is declared before manager, so it is built before the constructor body passes it to the
// manager, and it is destroyed after the manager.
struct SampleModel {
    SampleModel() : strings(CKString("sample-office")) {
        manager = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CKString(), strings, false, false);
        SampleProductDataSource sample;
        std::vector<DataSource*> sources{&sample};
        manager->PopulateFromSourceData(sources);
        // One feature is written after population, so the exported state includes a value set on
        // the model and not only what the sample source supplied.
        manager->GetIntegerFeature(FeatureIdWithContext{FeatureId(CKString("copies"))}).SetValue(7);
    }
    ProductStringLoader strings;
    std::unique_ptr<DataModelManager> manager;
};

// The whole state of the sample product's model: capabilities, current settings, defaults.
void BM_ExportSampleModelState(benchmark::State& state) {
    SampleModel model;
    ByteBuffer saved;
    for (auto _ : state) {
        model.manager->ExportDataModelState(saved, kAllFeatures, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        benchmark::DoNotOptimize(saved.GetData());
    }
    // Read after the loop, so it is the size of the last export.
    state.counters["bytes"] = static_cast<double>(saved.GetSize());
}
BENCHMARK(BM_ExportSampleModelState)->Unit(benchmark::kMicrosecond);

void BM_ImportSampleModelState(benchmark::State& state) {
    SampleModel model;
    ByteBuffer saved;
    // The state is exported once before the loop; every iteration imports those same saved bytes
    // with the replace action.
    model.manager->ExportDataModelState(saved, kAllFeatures, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    for (auto _ : state) {
        model.manager->ImportDataModelState(saved, AttributeTranslator::E_ACTION_REPLACE, kAllFeatures,
                                            IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    }
    state.counters["bytes"] = static_cast<double>(saved.GetSize());
}
BENCHMARK(BM_ImportSampleModelState)->Unit(benchmark::kMicrosecond);

// A store holding one list of N page ranges; the cost per item should not grow with N.
struct ListStore {
    // settings is initialized from Record() before the body runs, so it is already a
    // current-settings store when the list is set; a count of 0 stores an empty list, which the
    // import benchmarks use as their target.
    explicit ListStore(std::int64_t count) : settings(Record()) {
        ListOfValues list(AVTE_RANGEOFINTEGER);
        for (std::int64_t i = 0; i < count; ++i) {
            // Range i covers 2i+1 to 2i+2, for example 1-2, 3-4 and 5-6, so no two ranges overlap.
            const auto first = static_cast<std::int32_t>(2 * i + 1);
            list.AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(first, first + 1)));
        }
        settings.SetValue(FeatureIdWithContext{FeatureId(CKString("page-ranges"))}, list);
    }
    static SettingsConstructionRecord Record() {
        SettingsConstructionRecord record;
        record.instance = SETTINGS_CURRENT;
        return record;
    }
    // Each call makes a new translator with its own filter, bound to this store's settings. The
    // filter passes E_ALLOW_ANY_UNSPECIFIED, and these ranges are never marked specified.
    AttributeBytesListTranslator Translator() {
        return AttributeBytesListTranslator(std::make_unique<AttributeFilter>(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                                                              AttributeFilter::E_ALLOW_ANY_UNSPECIFIED),
                                            settings);
    }
    Settings settings;
};

void BM_ExportListOfItems(benchmark::State& state) {
    ListStore store(state.range(0));
    AttributeBytesListTranslator translator = store.Translator();
    for (auto _ : state) {
        AttributeBytesRawList list = translator.ExportSettings();
        benchmark::DoNotOptimize(list.GetSize());
        // Clearing the context error display happens inside the timed loop, so its cost counts in
        // each iteration.
        translator.SetContextErrorDisplay(CKString());
    }
    // Items are iterations times N, so the library reports items per second; 50 iterations at N =
    // 1000 make 50000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportListOfItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ImportListOfItems(benchmark::State& state) {
    ListStore source(state.range(0));
    // The list is exported once from a separate source store, and the loop only imports it into
    // the empty target.
    const AttributeBytesRawList list = source.Translator().ExportSettings();
    ListStore target(0);
    AttributeBytesListTranslator translator = target.Translator();
    for (auto _ : state) {
        translator.ImportSettings(list, AttributeTranslator::E_ACTION_REPLACE);
        translator.SetContextErrorDisplay(CKString());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportListOfItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole path a saved list takes: bytes decoded, then imported.
void BM_DecodeAndImportListOfItems(benchmark::State& state) {
    ListStore source(state.range(0));
    // The export is reduced to its raw bytes once, before the loop.
    const ByteBuffer bytes = source.Translator().ExportSettings().GetAttributeBytesRawListState();
    ListStore target(0);
    AttributeBytesListTranslator translator = target.Translator();
    for (auto _ : state) {
        // The raw list is rebuilt from the bytes each iteration, so decoding is timed together
        // with the import.
        const AttributeBytesRawList list(bytes);
        translator.ImportSettings(list, AttributeTranslator::E_ACTION_REPLACE);
        translator.SetContextErrorDisplay(CKString());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeAndImportListOfItems)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
