/*
 * Checks that a DataModelManager built and populated on one thread, including an option value set
 * there at run time, can be read on a different thread after the builder has joined.
 * BuildOnAWorkerThatEnds fills a heap-held BuiltModel on a worker and joins it before returning.
 * The test then dumps the current settings, reads the first supported sides option and the
 * worker's media-type value on a second thread, and checks the results only after that thread has
 * joined. At the end the feature id is released before the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <thread>

#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// A model built on one thread may be used on another once the first has let go of it.
struct BuiltModel {
    // The loader and the sample source sit beside the manager so that what it was built from lives
    // exactly as long as the model.
    ProductStringLoader strings;
    SampleProductDataSource sample;
    std::unique_ptr<DataModelManager> manager;
    std::unique_ptr<FeatureIdWithContext> mediaType;
};

std::unique_ptr<BuiltModel> BuildOnAWorkerThatEnds() {
    auto model = std::make_unique<BuiltModel>();
    // The unique_ptr is captured by reference. This is sound only because the join below waits for
    // the worker to finish before the model is returned.
    std::thread worker([&model] {
        model->manager = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CKString(), model->strings, false, false);
        std::vector<DataSource*> sources{&model->sample};
        model->manager->PopulateFromSourceData(sources);
        model->mediaType = std::make_unique<FeatureIdWithContext>(FeatureId(CKString("media-type")));
        // A value the worker creates at run time.
        model->manager->GetOptionFeature(*model->mediaType).SetValue(CKString("worker-made-stock"));
    });
    worker.join();
    return model;
}

}  // namespace

TEST(ModelAcrossThreadsTest, AModelOutlivesTheThreadThatBuiltIt) {
    std::unique_ptr<BuiltModel> model = BuildOnAWorkerThatEnds();
    ASSERT_TRUE(model->manager);

    // Read on yet another thread, so that neither the builder's nor this thread's dictionaries
    // are the ones a fresh lookup would find.
    std::ostringstream printed;
    CKString firstSide;
    CKString runTimeName;
    // Every result is written into locals captured by reference, and is compared only after the
    // join, so the EXPECTs never race the reader.
    std::thread reader([&] {
        DataModelManager& manager = *model->manager;
        manager.GetCurrentSettingsRef().ForEachSetting(
            [&printed](const SettingIdWithContext& path, const AttributeValue& value) {
                printed << path.GetDumpDisplayString().str() << '=' << value.GetAsSemaString().str() << '\n';
            });
        const FeatureIdWithContext sides{FeatureId(CKString("sides"))};
        const auto options = manager.GetOptionFeature(sides).GetOptionCapabilities();
        if (options && options->GetNumberOfValues() > 0) {
            firstSide = options->GetOptionWithState(0).GetValueId().GetValueName();
        }
        runTimeName = manager.GetOptionFeature(*model->mediaType).GetValue().GetValueName();
    });
    reader.join();

    EXPECT_NE(printed.str().find("one-sided"), std::string::npos);
    EXPECT_EQ(firstSide, CKString("one-sided"));
    EXPECT_EQ(runTimeName, CKString("worker-made-stock"));

    // The feature id is dropped before the manager it was used with, the same order member
    // destruction would follow.
    model->mediaType.reset();
    model->manager.reset();
}
