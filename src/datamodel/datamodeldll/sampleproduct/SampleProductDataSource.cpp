#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"

#include <vector>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"

namespace pdcore {

namespace {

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
    IntegrateConstraints(integrator.GetConstraintsIntegrator());
}

}  // namespace pdcore
