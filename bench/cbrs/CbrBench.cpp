// Cost of the restriction model as it grows: merging and searching day periods, merging job
// creation times, and building restriction entries (with their constraint conditions) from the
// restriction settings. N is the number of periods, time entries or restriction entries.

#include <benchmark/benchmark.h>

#include <vector>

#include "datamodel/cbrs/RestrictionStore.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"
#include "pdcore/datamodel/cbrs/CbrList.h"
#include "pdcore/platform/system/KDateTime.h"

using namespace pdcore;

namespace {

// n disjoint periods spread over the day, in reverse order so that sorting has work to do.
std::vector<RangeOfInteger> Periods(std::int64_t n) {
    std::vector<RangeOfInteger> ranges;
    const std::int32_t step = DayTimePeriods::kSecondsPerDay / static_cast<std::int32_t>(n + 1);
    for (std::int64_t i = n; i > 0; --i) {
        const auto start = static_cast<std::int32_t>(i) * step;
        ranges.emplace_back(start, start + step / 2);
    }
    return ranges;
}

void BM_DayTimePeriodsMerge(benchmark::State& state) {
    const std::vector<RangeOfInteger> ranges = Periods(state.range(0));
    const DayTimePeriods evening(RangeOfInteger(DayTimePeriods::kSecondsPerDay - 10, DayTimePeriods::kSecondsPerDay));
    for (auto _ : state) {
        DayTimePeriods periods(ranges);
        periods.Merge(evening);
        benchmark::DoNotOptimize(periods.GetNumberOfTimePeriods());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DayTimePeriodsMerge)->RangeMultiplier(10)->Range(10, 10000);

void BM_DayTimePeriodsIsTimeInRange(benchmark::State& state) {
    const DayTimePeriods periods(Periods(state.range(0)));
    std::int32_t second = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(periods.IsSecondInRange(second));
        second = (second + 7919) % DayTimePeriods::kSecondsPerDay;
    }
}
BENCHMARK(BM_DayTimePeriodsIsTimeInRange)->RangeMultiplier(10)->Range(10, 10000);

// n entries on the seven weekdays in turn, each with a period of its own: same days combine.
void BM_JobCreationTimesMerge(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::vector<JobCreationTimes::EntryPtr> entries;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto start = static_cast<std::int32_t>(i * 3 % 86000);
        entries.push_back(std::make_shared<JobCreationTimeEntry>(
            false, std::vector<ValueId>{JobCreationTimeEntry::GetWeekdayFromOrderIndex(static_cast<int>(i % 7))}, true,
            std::make_shared<DayTimePeriods>(RangeOfInteger(start, start + 1))));
    }
    for (auto _ : state) {
        JobCreationTimes times(entries);
        times.Merge();
        benchmark::DoNotOptimize(times.GetNumberOfJobCreationTimeEntries());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_JobCreationTimesMerge)->RangeMultiplier(10)->Range(10, 10000);

// n restriction entries (user, weekday times, a colour restriction) read from the restriction
// settings and turned into constraint conditions.
void BM_CbrListFromSettings(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    auto store = cbrtest::MakeRestrictionStore();
    cbrtest::RestrictionWriter writer(*store);
    for (std::uint32_t i = 0; i < n; ++i) {
        writer.User(i, i % 2 == 0 ? "alice" : "bob");
        writer.Time(i, 0, {"monday", "tuesday"}, {{28800, 64800}});
        writer.Restrict(i, "color-effects-type", {"color"});
    }
    CbrJobContext job;
    job.userName = "alice";
    job.localTime = KDateTime::FromParts(2026, 12, 14, 10, 0).ToTm();
    CbrConstraintServices services(nullptr, nullptr);
    for (auto _ : state) {
        CbrList list;
        list.PopulateFromSettings(*store, job, nullptr);
        benchmark::DoNotOptimize(list.AddCbrConstraints(services, true));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CbrListFromSettings)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
