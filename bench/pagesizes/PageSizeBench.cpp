// Measures the dictionary alone, without binding it to the system.
#define PDCORE_PAGESIZES_CORE_ONLY

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/datamodel/pagesizes/PageSizeEnvironment.h"

using namespace pdcore;

namespace {

// No registry and no text files: what is measured is the dictionary itself.
class QuietEnvironment final : public IPageSizeEnvironment {
public:
    // Each override returns a fixed value, or the given default, and reads nothing. The dictionary
    // therefore works without any outside data.
    bool UseEnglishPaperSizes() const override { return false; }
    CKString GetResourceString(unsigned) const override { return "%s x %s mm"; }
    CKString GetProductStringForValue(int) const override { return CKString(); }
    long GetUserRegistryLong(const CKString&, const CKString&, long defaultValue) override { return defaultValue; }
    void SetUserRegistryLong(const CKString&, const CKString&, long) override {}
    // An empty list means the dictionary holds no user custom sizes.
    std::vector<UserCustomPaperSizeRecord> GetUserCustomPaperSizes(const CKString&) override { return {}; }
};

void BM_BuildDictionary(benchmark::State& state) {
    for (auto _ : state) {
        // Construction sits inside the loop, so each iteration times building the whole
        // dictionary. DoNotOptimize on the entry count keeps the work from being dropped.
        PageSizeDictionary dictionary(std::make_unique<QuietEnvironment>());
        benchmark::DoNotOptimize(dictionary.GetAllEntryRefs().size());
    }
}
BENCHMARK(BM_BuildDictionary);

void BM_LookUpByDimensions(benchmark::State& state) {
    PageSizeDictionary dictionary(std::make_unique<QuietEnvironment>());
    // Looks up 297 mm by 210 mm, passed as width and length. The dictionary is built once, outside
    // the timed loop.
    const Dimension width(297, Dimension::UNITS_MILLIMETERS);
    const Dimension length(210, Dimension::UNITS_MILLIMETERS);
    for (auto _ : state) benchmark::DoNotOptimize(dictionary.GetPageSizeEntryRefs(width, length));
}
BENCHMARK(BM_LookUpByDimensions);

void BM_LookUpByValue(benchmark::State& state) {
    PageSizeDictionary dictionary(std::make_unique<QuietEnvironment>());
    const ValueId value(6436);
    // Times repeated lookup of the single entry for ValueId(6436). Taking the returned reference's
    // address keeps the call from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(&dictionary.GetPageSizeEntryRef(value));
}
BENCHMARK(BM_LookUpByValue);

}  // namespace
