#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/specialpages/ExceptionList.h"
#include "pdcore/datamodel/specialpages/InsertList.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// A populated model recording undo, as a user interface has it.
struct Model {
    ProductStringLoader strings;
    DataModelManager manager{DM_MODE_DOCUMENT, CKString(), strings, false, false};
    bool populated = Populate();

    SpecialPagesServices& Services() { return manager.GetSpecialPagesServices(); }

    // A temporary exception whose media type is set.
    std::shared_ptr<ExceptionItem> Template(const char* media) {
        auto item = Services().CreateTemporaryExceptionItem();
        const FeatureId type{CKString("media-type")};
        Services().GetSpecialPageFeatureRef(*item).GetOptionFeature(type).SetValue(ValueId(type, CKString(media)));
        return item;
    }

private:
    bool Populate() {
        std::vector<DataSource*> none;
        manager.PopulateFromSourceData(none);
        manager.RecordTransactions();
        return true;
    }
};

// Separate pages 1, 3, 5, ... : nothing to merge.
std::vector<PageRange> ApartRanges(std::int64_t count) {
    std::vector<PageRange> ranges;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto page = static_cast<std::uint32_t>(2 * i + 1);
        ranges.emplace_back(page, page);
    }
    return ranges;
}

// N exceptions laid in one step onto an empty list: pieces, sort, settings and notifications.
void BM_AddExceptionsApart(benchmark::State& state) {
    const std::vector<PageRange> ranges = ApartRanges(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        auto item = model->Template("bond");
        state.ResumeTiming();
        model->Services().AddExceptions(ranges, 250, *item);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddExceptionsApart)->RangeMultiplier(5)->Range(10, 250)->Unit(benchmark::kMicrosecond);

// N touching pages given in reverse order with the same settings: sorted, then merged into one.
void BM_AddAndConsolidateExceptions(benchmark::State& state) {
    std::vector<PageRange> ranges;
    for (std::int64_t page = state.range(0); page >= 1; --page) {
        ranges.emplace_back(static_cast<std::uint32_t>(page), static_cast<std::uint32_t>(page));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        auto item = model->Template("bond");
        state.ResumeTiming();
        model->Services().AddExceptions(ranges, 250, *item);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddAndConsolidateExceptions)->RangeMultiplier(5)->Range(10, 250)->Unit(benchmark::kMicrosecond);

// New settings for one page of a list of N (the exception there takes them): the walk over the
// list, the step and its notifications; the list keeps N.
void BM_ChangeOneExceptionInAListOfN(benchmark::State& state) {
    Model model;
    auto first = model.Template("bond");
    model.Services().AddExceptions(ApartRanges(state.range(0)), 250, *first);
    const auto page = static_cast<std::uint32_t>(2 * (state.range(0) / 2) + 1);  // one of the list's pages
    bool glossy = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto item = model.Template(glossy ? "glossy" : "bond");
        glossy = !glossy;
        state.ResumeTiming();
        model.Services().AddExceptions({PageRange(page, page)}, 250, *item);
    }
}
BENCHMARK(BM_ChangeOneExceptionInAListOfN)->RangeMultiplier(5)->Range(10, 250)->Unit(benchmark::kMicrosecond);

// N inserts given after descending pages: each is placed, then list and settings are sorted.
void BM_AddInsertsSorted(benchmark::State& state) {
    std::vector<std::uint32_t> pages;
    for (std::int64_t page = state.range(0); page >= 1; --page) pages.push_back(static_cast<std::uint32_t>(page));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Model>();
        auto item = model->Services().CreateTemporaryInsertItem();
        state.ResumeTiming();
        model->Services().AddInserts(pages, 250, *item);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddInsertsSorted)->RangeMultiplier(5)->Range(10, 250)->Unit(benchmark::kMicrosecond);

// Reading a list of N exceptions back from the settings (what a change from elsewhere costs).
void BM_ReinitializeExceptionsFromSettings(benchmark::State& state) {
    Model model;
    auto item = model.Template("bond");
    model.Services().AddExceptions(ApartRanges(state.range(0)), 250, *item);
    ExceptionList& list = model.Services().GetOrCreateExceptions();
    for (auto _ : state) list.ReinitializeFromSettings();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReinitializeExceptionsFromSettings)->RangeMultiplier(5)->Range(10, 250)->Unit(benchmark::kMicrosecond);

}  // namespace
