#include <benchmark/benchmark.h>

#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

void BM_PopulateTheSampleModel(benchmark::State& state) {
    const ProductStringLoader strings;
    GetFeatureDictionaryInstance();  // the thread's dictionaries exist already in a running driver
    for (auto _ : state) {
        DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
        SampleProductDataSource sample;
        std::vector<DataSource*> sources{&sample};
        manager.PopulateFromSourceData(sources);
        benchmark::DoNotOptimize(&manager);
    }
}
BENCHMARK(BM_PopulateTheSampleModel)->Unit(benchmark::kMicrosecond);

// A populated sample model recording undo, with a reference to "copies" made after population.
struct CopiesModel {
    ProductStringLoader strings;
    DataModelManager manager{DM_MODE_DOCUMENT, CKString(), strings, false, false};
    SampleProductDataSource sample;
    bool populated = Populate();
    IntegerFeatureRef copies = manager.GetIntegerFeature(FeatureIdWithContext{FeatureId(CKString("copies"))});

private:
    bool Populate() {
        std::vector<DataSource*> sources{&sample};
        manager.PopulateFromSourceData(sources);
        manager.RecordTransactions();
        return true;
    }
};

// One typed write through a reference: transaction, store write, notification delivery.
void BM_TypedSetValueThroughAReference(benchmark::State& state) {
    CopiesModel model;
    IntegerFeatureRef& copies = model.copies;
    std::int32_t value = 1;
    for (auto _ : state) copies.SetValue(value = value % 9999 + 1);
}
BENCHMARK(BM_TypedSetValueThroughAReference);

// One typed write and read through a reference, not inlined, so that callgrind can count it alone
// (see README.md): instructions per write and read = collected instructions / 1000.
[[gnu::noinline]] std::int32_t WriteAndReadOnce(IntegerFeatureRef& feature, std::int32_t value) {
    feature.SetValue(value);
    std::int32_t read = 0;
    feature.GetValue(read, FeatureRef::UFAE_DO_NOT_ASSERT);
    return read;
}

void BM_TypedWriteAndReadForCallgrind(benchmark::State& state) {
    CopiesModel model;
    IntegerFeatureRef& copies = model.copies;
    for (std::int32_t warmUp = 1; warmUp <= 3; ++warmUp) copies.SetValue(warmUp);
    std::int32_t value = 1;
    for (auto _ : state) {
        value = value % 999 + 1;
        benchmark::DoNotOptimize(WriteAndReadOnce(copies, value));
    }
}
BENCHMARK(BM_TypedWriteAndReadForCallgrind)->Iterations(1000);

}  // namespace
