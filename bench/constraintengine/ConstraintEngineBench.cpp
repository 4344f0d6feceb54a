// Cost of stating constraints while a model is populated, and of one write whose feature a
// fixed ten constraints involve, as the rule table grows.

#include <benchmark/benchmark.h>

#include <vector>

#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// The first this many constraints of each table are on the collation feature. A table of 200
// therefore holds 190 others.
constexpr int kInvolvingCollate = 10;

const FeatureId& Collate() {
    static const FeatureId feature{CKString("sheet-collate")};
    return feature;
}

// Features of the vocabulary that constraints may name, the collation feature left out.
const std::vector<FeatureId>& OtherFeatures() {
    static const std::vector<FeatureId> features = [] {
        std::vector<FeatureId> found;
        // Walks the fixed feature numbers between the root and the first dynamic number, skipping
        // numbers that have no feature.
        for (std::int32_t number = FEATURE_ROOT + 1; number < FEATURE_FIRST_DYNAMIC; ++number) {
            const auto feature = static_cast<tagFeatureEnum>(number);
            if (!FeatureId::DoesFeatureIdExist(feature) || FeatureId(feature) == Collate()) continue;
            found.emplace_back(feature);
        }
        return found;
    }();
    return features;
}

// States n constraints: ten on the collation feature (which never fire, since colour stays on),
// the rest spread over the other features.
class RuleTableSource : public DataSource {
public:
    explicit RuleTableSource(int count) : m_count(count) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override {
        IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
        const FeatureId color{CKString("color-effects-type")};
        const ValueId uncollated{Collate(), CKString("uncollated")};
        const ValueId monochrome{color, CKString("monochrome-grayscale")};
        for (int i = 0; i < kInvolvingCollate; ++i) {
            // Ten identical invalid-combination rules: uncollated together with monochrome.
            constraints.AddInvalidCombinationConstraint({}, {Collate(), IDriverStateResult::OCE_EQUAL, uncollated},
                                                        {color, IDriverStateResult::OCE_EQUAL, monochrome}, false);
        }
        const std::vector<FeatureId>& features = OtherFeatures();
        const std::size_t size = features.size();
        // Constraint i pairs features i % size and (7i + 1) % size with values ValueFactory(i) and
        // ValueFactory(i + 1). For example, with 50 features, i = 12 pairs features 12 and 35.
        for (int i = kInvolvingCollate; i < m_count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const FeatureId& first = features[at % size];
            const FeatureId& second = features[(at * 7 + 1) % size];
            constraints.AddInvalidCombinationConstraint({}, {first, IDriverStateResult::OCE_EQUAL, ValueFactory(i)},
                                                        {second, IDriverStateResult::OCE_EQUAL, ValueFactory(i + 1)},
                                                        false);
        }
    }

private:
    int m_count;
};

struct Model {
    // Members initialise in declaration order: strings before manager, which is given strings,
    // then sample and rules, so all of them exist when the constructor body populates from both
    // sources.
    explicit Model(int constraints)
        : strings(CKString("sample-office")),
          manager(DM_MODE_DOCUMENT, CKString(), strings, false, false),
          rules(constraints) {
        std::vector<DataSource*> sources{&sample, &rules};
        manager.PopulateFromSourceData(sources);
    }
    ProductStringLoader strings;
    DataModelManager manager;
    SampleProductDataSource sample;
    RuleTableSource rules;
};

void BM_PopulateWithConstraints(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each iteration builds and populates a whole model, so the time includes the sample
        // product as well as the rule table.
        Model model(count);
        benchmark::DoNotOptimize(model.manager.GetStateInfoManagerPtr());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PopulateWithConstraints)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SetValueInvolvedInTenConstraints(benchmark::State& state) {
    // The model is built once, outside the timed loop, so only the writes are measured.
    Model model(static_cast<int>(state.range(0)));
    OptionFeatureRef collate = model.manager.GetOptionFeature(FeatureIdWithContext(Collate()));
    const ValueId values[] = {ValueId(Collate(), CKString("uncollated")), ValueId(Collate(), CKString("collated"))};
    std::size_t next = 0;
    for (auto _ : state) {
        collate.SetValue(values[next]);
        // Alternating between the two values makes every write a change.
        next ^= 1;
    }
}
BENCHMARK(BM_SetValueInvolvedInTenConstraints)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
