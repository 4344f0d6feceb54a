#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"

#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"

namespace pdcore {

namespace {

struct OptionFeature {
    const char* keyword;
    std::vector<const char*> supported;
    const char* preferred;  // the default
};

const std::vector<OptionFeature>& OptionFeatures() {
    static const std::vector<OptionFeature> features = {
        {"sides", {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}, "one-sided"},
        {"sheet-collate", {"collated", "uncollated"}, "collated"},
        {"vndr-media-size-option",
         {"Letter", "Legal", "Executive", "A4", "A5", "A3", "Tabloid", "Env_10", "Env_Dl", "Custom"},
         "Letter"},
        {"media-type",
         {"stationery", "bond", "transparency", "labels", "envelope", "glossy", "cardstock", "recycled"},
         "stationery"},
        {"output-bin", {"automatic", "top", "stacker-1", "stacker-2", "side-tray"}, "automatic"},
        {"color-effects-type", {"color", "monochrome-grayscale"}, "color"},
    };
    return features;
}

}  // namespace

void SampleProductDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    ListOfFeaturesRef defaults = integrator.GetDefaultSettings();

    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    capabilities.SetIntegerRange(copies, 1, 9999);
    defaults.GetIntegerFeature(copies.GetFeatureId()).SetValue(1);

    for (const OptionFeature& option : OptionFeatures()) {
        const FeatureId feature{CKString(option.keyword)};
        std::vector<ValueId> supported;
        for (const char* name : option.supported) supported.emplace_back(feature, CKString(name));
        capabilities.SetSupportedValues(FeatureIdWithContext(feature), supported);
        defaults.GetOptionFeature(feature).SetValue(ValueId(feature, CKString(option.preferred)));
    }
}

}  // namespace pdcore
