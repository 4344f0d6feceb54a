#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"

#include <vector>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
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

// The product's rules between its features.
void IntegrateConstraints(IConstraintsIntegratorMkII& constraints) {
    using namespace DataModelIds;
    const FeatureId size{CKString("vndr-media-size-option")};
    const FeatureId type{CKString("media-type")};
    const FeatureId sides{CKString("sides")};
    const FeatureId bin{CKString("output-bin")};
    auto value = [](const FeatureId& feature, const char* name) { return ValueId(feature, CKString(name)); };

    // Envelope sizes are fed as envelopes ...
    ConstraintMkII envelopeSizes(Condition(ConstrainableFeature(size), CMP_IS_SET_TO,
                                           ValSet(std::vector<ValueId>{value(size, "Env_10"), value(size, "Env_Dl")})),
                                 Condition(ConstrainableFeature(type), CMP_IS_SET_TO, value(type, "envelope")));
    constraints.AddConstraint(envelopeSizes);

    // ... and envelopes print on one side.
    ConstraintMkII envelopeSides(Condition(ConstrainableFeature(type), CMP_IS_SET_TO, value(type, "envelope")),
                                 Condition(ConstrainableFeature(sides), CMP_IS_SET_TO, value(sides, "one-sided")));
    constraints.AddConstraint(envelopeSides);

    // Transparencies cannot be printed on both sides.
    constexpr unsigned int kTransparencyOneSidedMessage = 61001;
    ConstraintMkII transparencySides(Condition(ConstrainableFeature(type), CMP_IS_SET_TO, value(type, "transparency")),
                                     Condition(ConstrainableFeature(sides), SIOE_INCLUDE,
                                               ValSet(std::vector<ValueId>{value(sides, "two-sided-long-edge"),
                                                                           value(sides, "two-sided-short-edge")})),
                                     ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE) |
                                         ConstraintMkIIOptions(kTransparencyOneSidedMessage));
    constraints.AddConstraint(transparencySides);

    // Stacker 2 cannot take labels.
    constexpr unsigned int kLabelsStacker2Message = 61002;
    ConstraintFlags flags;
    flags.infoBtnMsgId = kLabelsStacker2Message;
    constraints.AddInvalidCombinationConstraint(flags, {type, IDriverStateResult::OCE_EQUAL, value(type, "labels")},
                                                {bin, IDriverStateResult::OCE_EQUAL, value(bin, "stacker-2")}, false);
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

    // --- Special pages: which covers the product offers and what a cover may print. ---
    const FeatureId coverOptions{CKString("vndr-cover-options")};
    capabilities.SetSupportedValues(
        FeatureIdWithContext(coverOptions),
        {ValueId(coverOptions, CKString("cover-none")), ValueId(coverOptions, CKString("cover-front-only")),
         ValueId(coverOptions, CKString("cover-back-only")), ValueId(coverOptions, CKString("cover-both-different"))});
    defaults.GetOptionFeature(coverOptions).SetValue(ValueId(coverOptions, CKString("cover-none")));
    const FeatureId coverType{CKString("cover-type")};
    capabilities.SetSupportedValues(
        FeatureIdWithContext(coverType),
        {ValueId(coverType, CKString("print-none")), ValueId(coverType, CKString("print-front")),
         ValueId(coverType, CKString("print-back")), ValueId(coverType, CKString("print-both"))});
    // --- End of special pages. ---

    IntegrateConstraints(integrator.GetConstraintsIntegrator());
}

}  // namespace pdcore
