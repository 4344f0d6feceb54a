/*
 * Times FeatureId, ValueId and CapabilityId operations: equality, LessThan across two identifier
 * kinds, a capability match with a wildcard type, property reads on fresh and already-read
 * identifiers, and construction by name.
 */
#include <benchmark/benchmark.h>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

void BM_FeatureIdEquality(benchmark::State& state) {
    const FeatureId a(43);
    const FeatureId b(46);
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_FeatureIdEquality);

void BM_PolymorphicLessThanAcrossKinds(benchmark::State& state) {
    const FeatureId feature(43);
    const ValueId value(5420);
    // Both are bound as AttributeId, so LessThan is called through the base type with a feature
    // and a value.
    const AttributeId& a = feature;
    const AttributeId& b = value;
    for (auto _ : state) benchmark::DoNotOptimize(a.LessThan(b));
}
BENCHMARK(BM_PolymorphicLessThanAcrossKinds);

void BM_CapabilityIdWildcardMatch(benchmark::State& state) {
    const CapabilityId pattern(static_cast<tagFeatureEnum>(43), CAPTYPE_ANY);
    const CapabilityId actual(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE);
    for (auto _ : state) benchmark::DoNotOptimize(pattern.IsEqualWithWildcards(actual));
}
BENCHMARK(BM_CapabilityIdWildcardMatch);

// After the first read the entry is cached: a property read is a pointer check and a load.
void BM_FeatureIdPropertyReadAfterFirst(benchmark::State& state) {
    const FeatureId copies(43);
    // One untimed read before the loop means every timed read finds the entry already cached.
    benchmark::DoNotOptimize(copies.GetSyntax());
    for (auto _ : state) benchmark::DoNotOptimize(copies.GetMutabilityEnum());
}
BENCHMARK(BM_FeatureIdPropertyReadAfterFirst);

// For comparison: a fresh identifier pays one dictionary lookup.
void BM_FeatureIdFirstPropertyRead(benchmark::State& state) {
    for (auto _ : state) {
        // The identifier is built inside the loop, so every timed read is a first read.
        const FeatureId copies(43);
        benchmark::DoNotOptimize(copies.GetMutabilityEnum());
    }
}
BENCHMARK(BM_FeatureIdFirstPropertyRead);

void BM_FeatureIdByName(benchmark::State& state) {
    const CKString name("media");
    // Each iteration constructs the identifier from its name and then reads the enum back.
    for (auto _ : state) benchmark::DoNotOptimize(FeatureId(name).GetFeatureEnum());
}
BENCHMARK(BM_FeatureIdByName);

}  // namespace
