// One change of the media size on the sample product's model, with everything it sets off: the
// constraints, the media handler's synchronisation of dimensions and form, and the echo rounds.

#include <benchmark/benchmark.h>

#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace {

using namespace pdcore;

void BM_MediaSizeChange(benchmark::State& state) {
    ProductStringLoader strings;
    DataModelManager manager(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    const FeatureId size(CKString("vndr-media-size-option"));
    const FeatureIdWithContext path(size);
    const ValueId sizes[] = {ValueId(size, CKString("A4")), ValueId(size, CKString("Letter"))};
    OptionFeatureRef option = manager.GetOptionFeature(path);
    std::size_t next = 0;
    for (auto _ : state) {
        option.SetValue(sizes[next]);
        next ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MediaSizeChange);

}  // namespace
