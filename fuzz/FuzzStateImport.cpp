// Feeds arbitrary bytes to the import of a saved data-model state, into a model of the sample
// product. Any input must be imported or refused with an exception, never crash, hang or grow
// without bound; a refused input must leave the model exactly as it was, and an accepted one must
// leave a model that exports again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace {

using namespace pdcore;
using namespace pdcore::DataModelIds;

struct Model {
    Model() : strings(CKString("sample-office")) {
        Reset();
        baseline = Export();
    }
    void Reset() {
        manager.reset();
        manager = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CKString(), strings, false, false);
        SampleProductDataSource sample;
        std::vector<DataSource*> sources{&sample};
        manager->PopulateFromSourceData(sources);
    }
    ByteBuffer Export() {
        ByteBuffer state;
        manager->ExportDataModelState(state, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        return state;
    }
    void Import(const ByteBuffer& state) {
        manager->ImportDataModelState(state, AttributeTranslator::E_ACTION_REPLACE, FPE_ALL_FEATURES,
                                      IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    }

    const ProductStringLoader strings;
    std::unique_ptr<DataModelManager> manager;
    ByteBuffer baseline;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Model model;
    try {
        model.Import(ByteBuffer(data, size));
    } catch (const KavonException&) {
        if (model.Export() != model.baseline) std::abort();  // a refused import changed the model
        return 0;
    }
    // Accepted: the model must export again. The next input starts from a fresh copy of the
    // sample (replacing leaves settings the input added in place, unspecified).
    (void)model.Export();
    model.Reset();
    return 0;
}
