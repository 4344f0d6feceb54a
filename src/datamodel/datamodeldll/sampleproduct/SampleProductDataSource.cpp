#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"

#include <cstdint>
#include <vector>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaHandler.h"

namespace pdcore {

namespace {

// ---- What the media handler needs of the product beyond its capabilities file ----------------
// Paper trays with the system's paper-bin numbers, the custom size margins, and the range of
// paper dimensions the device feeds (micrometres, either orientation). The trays themselves,
// size units, scaling choices and paper weights are in the capabilities file.
struct TrayBin {
    const char* tray;
    std::uint32_t bin;
};

// The system's predefined bins: upper 1, lower 2, middle 3, manual 4, automatic 7.
constexpr TrayBin kTrayBins[] = {{"auto", 7}, {"tray-1", 1}, {"tray-2", 2}, {"tray-3", 3}, {"bypass-tray", 4}};

struct MediaRange {
    const char* dimension;
    std::int32_t lower;
    std::int32_t upper;
};

constexpr MediaRange kMediaSizeRanges[] = {{"x-dimension", 76200, 320000}, {"y-dimension", 127000, 482600}};
constexpr double kCustomSizeMarginMicrometres = 4233;  // one sixth of an inch

void IntegrateMediaCapabilities(SourceDataIntegratorInterfaces& integrator) {
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    const FeatureId media{CKString("media")};
    for (const TrayBin& tray : kTrayBins) {
        integrator.GetMediaHandler().SetMsTrayId(ValueId(media, CKString(tray.tray)), tray.bin);
    }
    for (const MediaRange& range : kMediaSizeRanges) {
        const FeatureIdWithContext path{FeatureId(CKString("media-col")), FeatureId(CKString("media-size")),
                                        FeatureId(CKString(range.dimension))};
        capabilities.SetIntegerRange(path, range.lower, range.upper);
    }
    for (const char* side : {"vndr-dev-custom-size-margin-left", "vndr-dev-custom-size-margin-top",
                             "vndr-dev-custom-size-margin-right", "vndr-dev-custom-size-margin-bottom"}) {
        defaults.GetDimensionFeature(FeatureId(CKString(side)))
            .SetValue(Dimension(kCustomSizeMarginMicrometres, Dimension::UNITS_MICROMETERS));
    }
}
// ---- end of what the media handler needs ----------------------------------------------------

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

SampleProductDataSource::SampleProductDataSource() : ProductFileDataSource(CKString(kProductId)) {}

void SampleProductDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    // Capabilities and defaults come from the product's capabilities file.
    ProductFileDataSource::IntegrateSourceData(integrator);
    IntegrateMediaCapabilities(integrator);
    IntegrateConstraints(integrator.GetConstraintsIntegrator());
}

}  // namespace pdcore
