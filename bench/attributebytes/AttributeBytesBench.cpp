/*
 * Builds one list of 10000 attribute items that cycle through ten shapes, then times three things:
 * encoding it to a byte buffer, decoding that buffer into a raw list, and decoding it into an
 * indexed list followed by one lookup. MixedList builds the list once, on first use, and every
 * benchmark reads that same list. The decode benchmarks encode it once, outside the timed loop, so
 * only decoding is measured. Each benchmark reports items processed per iteration, and the first
 * two also report bytes, so throughput can be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "pdcore/platform/attributebytes/AttributeBytesIndexedList.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"

namespace {

using namespace pdcore;

constexpr int kItemCount = 10000;

// One item of each kind in turn; every tenth item is a list of attributes holding a list of values.
AttributeBytes MakeItem(int i) {
    // Every third item (i = 0, 3, 6, ...) is marked unspecified, so both states appear in each
    // shape.
    const bool specified = i % 3 != 0;
    // The unit cycles through enum values 1 to 8. For example, i = 13 gives length 6.5 in unit 1 +
    // 13 % 8 = 6.
    const Dimension length(i * 0.5, static_cast<Dimension::UnitsEnum>(1 + i % 8));
    // i % 10 picks the shape, so the 10000 items hold 1000 of each.
    switch (i % 10) {
        case 0:
            return AttributeBytes(AttributeBytesFeatureId(i), AttributeBytesIntegerValue(i * 7, specified));
        case 1:
            return AttributeBytes(AttributeBytesFeatureId(i),
                                  AttributeBytesOptionValue(AttributeBytesValueId(5000 + i), specified));
        case 2:
            return AttributeBytes(AttributeBytesNewFeatureId("custom-feature"),
                                  AttributeBytesOptionValue(AttributeBytesNewValueId("custom-value"), specified));
        case 3:
            return AttributeBytes(AttributeBytesFeatureId(i), AttributeBytesDimensionValue(length, specified));
        case 4:
            return AttributeBytes(AttributeBytesFeatureId(i),
                                  AttributeBytesStringValue("job name for accounting", specified));
        case 5:
            // This shape is keyed by a value id rather than a feature id.
            return AttributeBytes(AttributeBytesValueId(i), AttributeBytesBooleanValue(i % 2 == 0, specified));
        case 6:
            return AttributeBytes(AttributeBytesCapabilityId(i, 24002), AttributeBytesRangeValue(1, i, specified));
        case 7:
            return AttributeBytes(AttributeBytesNewCapabilityId("custom-size", 24003),
                                  AttributeBytesRangeOfDimensionValue(length, length, specified));
        case 8:
            return AttributeBytes(AttributeBytesListOfValuesItemId(static_cast<std::uint32_t>(i)),
                                  AttributeBytesResolutionValue(600, 1200, 1, specified));
        // Case 9 nests two levels: a list of attributes whose second entry is itself a list of
        // four integer values.
        default: {
            AttributeBytesRawList values;
            for (std::uint32_t k = 0; k < 4; ++k) {
                values.AddAttributeBytes(AttributeBytesListOfValuesItemId(k), AttributeBytesIntegerValue(k, true));
            }
            AttributeBytesRawList attributes;
            attributes.AddAttributeBytes(AttributeBytesFeatureId(i + 1), AttributeBytesStringValue("inner", true));
            attributes.AddAttributeBytes(
                AttributeBytesFeatureId(i + 2),
                AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_VALUES, std::move(values)));
            return AttributeBytes(AttributeBytesFeatureId(i),
                                  AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES,
                                                          std::move(attributes), specified));
        }
    }
}

const AttributeBytesRawList& MixedList() {
    // A function-local static, so the lambda runs on the first call only, even when several
    // threads make that call.
    static const AttributeBytesRawList list = [] {
        AttributeBytesRawList built;
        // Reserving room for all 10000 items first keeps reallocation out of the build.
        built.Reserve(kItemCount);
        for (int i = 0; i < kItemCount; ++i) built.AddAttributeBytes(MakeItem(i));
        return built;
    }();
    return list;
}

void BM_EncodeMixedList(benchmark::State& state) {
    const AttributeBytesRawList& list = MixedList();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ByteBuffer encoded = list.GetAttributeBytesRawListState();
        // This is the size of the last encoding, used for the bytes-per-second figure. The list
        // does not change between iterations.
        bytes = encoded.GetSize();
        benchmark::DoNotOptimize(encoded);
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeMixedList);

void BM_DecodeMixedList(benchmark::State& state) {
    // Encoded once here so that the loop times decoding alone.
    const ByteBuffer encoded = MixedList().GetAttributeBytesRawListState();
    for (auto _ : state) {
        AttributeBytesRawList decoded(encoded);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.GetSize()));
}
BENCHMARK(BM_DecodeMixedList);

void BM_DecodeIndexedMixedList(benchmark::State& state) {
    const ByteBuffer encoded = MixedList().GetAttributeBytesRawListState();
    for (auto _ : state) {
        AttributeBytesIndexedList decoded(encoded);
        // Item i = 9990 is case 0, keyed by AttributeBytesFeatureId(9990), so the lookup targets
        // an item near the end of the list.
        benchmark::DoNotOptimize(decoded.GetAttributeBytesPtr(AttributeBytesFeatureId(kItemCount - 10)));
    }
    // Only items are reported here, because the timed work includes a lookup as well as the
    // decode.
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_DecodeIndexedMixedList);

}  // namespace
