// Cost per item of the structures that grow with a print job: list features under undo, undo
// itself, observer registrations and delivery, and one typed write and read through a reference.
// Every benchmark takes N (the items, observers or paths) as its argument and reports the time per
// item, which should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "HeapCounter.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace {

using namespace pdcore;
using namespace pdcore::DataModelIds;

constexpr std::int64_t kSmallest = 10;
constexpr std::int64_t kLargest = 10000;

// The sample product with undo recording on, as a driver's user interface runs it.
class SampleModel {
public:
    SampleModel() : m_manager(DM_MODE_DOCUMENT, CKString(), m_strings, false, false) {
        GetFeatureDictionaryInstance();
        std::vector<DataSource*> sources{&m_sample};
        m_manager.PopulateFromSourceData(sources);
        m_manager.RecordTransactions();
    }
    DataModelManager& operator*() { return m_manager; }
    DataModelManager* operator->() { return &m_manager; }
    // A list of integers of the sample product.
    ListOfValuesRef List() {
        return m_manager.GetListOfValues(FeatureIdWithContext(FeatureId(CKString("pages-per-subset"))));
    }

    void Append(std::int64_t count) {
        ListOfValuesRef list = List();
        for (std::int64_t i = 0; i < count; ++i) list.CreateIntegerFeature().SetValue(static_cast<std::int32_t>(i));
    }
    // One small kept write: the backups of the transaction before are discarded (undo keeps one).
    void Settle() {
        m_manager.GetIntegerFeature(FeatureIdWithContext(FeatureId(CKString("copies")))).SetValue(++m_settles % 99 + 1);
    }
    void AppendInOneTransaction(std::int64_t count) {
        TransactionManager& transactions = m_manager.GetTransactionManagerRef();
        transactions.BeginTransaction();
        Append(count);
        transactions.EndTransaction(true);
    }

private:
    ProductStringLoader m_strings;
    SampleProductDataSource m_sample;
    DataModelManager m_manager;
    std::int32_t m_settles = 0;
};

void PerItem(benchmark::State& state, std::int64_t items) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * items),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times `action` after an untimed `prepare`, and reports per item the heap memory the action
// leaves behind (what its kept transaction and items hold).
template <typename Prepare, typename Action>
void TimeWithKeptMemory(benchmark::State& state, std::int64_t items, Prepare prepare, Action action) {
    std::int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        const std::int64_t before = bench::LiveHeapBytes();
        state.ResumeTiming();
        action();
        state.PauseTiming();
        kept += bench::LiveHeapBytes() - before;
        state.ResumeTiming();
    }
    PerItem(state, items);
    state.counters["bytes_kept_per_item"] = static_cast<double>(kept) / static_cast<double>(state.iterations() * items);
}

// N appends, one write (one transaction) each.
void BM_AppendOneWriteEach(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    for (auto _ : state) {
        model.Append(n);
        state.PauseTiming();
        model.List().DeleteAllItems();
        state.ResumeTiming();
    }
    PerItem(state, n);
}

// N appends inside one transaction; the memory the items and the kept transaction hold is
// reported per item.
void BM_AppendInOneTransaction(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    TimeWithKeptMemory(
        state, n,
        [&] {
            model.List().DeleteAllItems();
            model.Settle();
        },
        [&] { model.AppendInOneTransaction(n); });
}

// DeleteAllItems on a list of N; the memory its kept transaction holds is reported per item.
void BM_DeleteAllItems(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    TimeWithKeptMemory(
        state, n,
        [&] {
            model.AppendInOneTransaction(n);
            model.Settle();
        },
        [&] { model.List().DeleteAllItems(); });
}

// Undo of one transaction of N appends.
void BM_UndoOfAppends(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        model.AppendInOneTransaction(n);
        state.ResumeTiming();
        model->UndoLastTransaction();
    }
    if (model.List().GetNumItems() != 0) state.SkipWithError("undo left items behind");
    PerItem(state, n);
}

class QuietObserver : public IObserver {
public:
    void ProcessNotification(const INotification&, unsigned int) override { ++received; }
    std::size_t received = 0;
};

const SettingsInstanceId kCurrent(SETTINGS_CURRENT);
const FeatureChangeId kAnyChange(FEAT_CHANGE_ANY);

// N observers registering for one feature.
void BM_RegisterObserversOnOneFeature(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::vector<QuietObserver> observers(static_cast<std::size_t>(n));
    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    for (auto _ : state) {
        FeatureChangeObserverManager manager{CKString("bench")};
        for (auto& observer : observers) manager.RegisterObserver(observer, kCurrent, copies, kAnyChange, 100);
        state.PauseTiming();
        for (auto& observer : observers) manager.UnregisterObserver(observer, kCurrent, copies, kAnyChange, 100);
        state.ResumeTiming();
    }
    PerItem(state, n);
}

// One observer registering for N paths (the items of a list).
void BM_RegisterOneObserverOnPaths(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::vector<FeatureIdWithContext> paths;
    for (std::int64_t i = 0; i < n; ++i) {
        paths.push_back(
            FeatureIdWithContext(FeatureId(CKString("pages-per-subset"))).PushItem(static_cast<std::uint32_t>(i)));
    }
    QuietObserver observer;
    for (auto _ : state) {
        FeatureChangeObserverManager manager{CKString("bench")};
        for (const auto& path : paths) manager.RegisterObserver(observer, kCurrent, path, kAnyChange, 100);
        state.PauseTiming();
        for (const auto& path : paths) manager.UnregisterObserver(observer, kCurrent, path, kAnyChange, 100);
        state.ResumeTiming();
    }
    PerItem(state, n);
}

// One write of "copies" delivered to N observers of it.
void BM_DeliverOneWriteToObservers(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    std::vector<QuietObserver> observers(static_cast<std::size_t>(n));
    const FeatureIdWithContext copiesPath{FeatureId(CKString("copies"))};
    FeatureChangeObserverManager& changes = model->GetFeatureChangeObserverManagerRef();
    for (auto& observer : observers) changes.RegisterObserver(observer, kCurrent, copiesPath, kAnyChange, 100);
    IntegerFeatureRef copies = model->GetIntegerFeature(copiesPath);
    std::int32_t value = 1;
    for (auto _ : state) copies.SetValue(value = value % 999 + 1);
    if (observers.back().received == 0) state.SkipWithError("nothing delivered");
    for (auto& observer : observers) changes.UnregisterObserver(observer, kCurrent, copiesPath, kAnyChange, 100);
    PerItem(state, n);
}

// One write of "copies" while N observers watch other settings; reported per write.
void BM_OneWriteAmongObservers(benchmark::State& state) {
    SampleModel model;
    const std::int64_t n = state.range(0);
    std::vector<QuietObserver> observers(static_cast<std::size_t>(n));
    std::vector<FeatureIdWithContext> paths;
    const FeatureId copiesId(CKString("copies"));
    for (std::int32_t feature = 3; static_cast<std::int64_t>(paths.size()) < n; ++feature) {
        if (feature == FEATURE_FIRST_DYNAMIC) feature = 3;
        const auto id = static_cast<tagFeatureEnum>(feature);
        if (id == copiesId.GetFeatureEnum() || !FeatureId::DoesFeatureIdExist(id)) continue;
        paths.push_back(FeatureIdWithContext(FeatureId(id)).PushItem(static_cast<std::uint32_t>(paths.size())));
    }
    FeatureChangeObserverManager& changes = model->GetFeatureChangeObserverManagerRef();
    for (std::size_t i = 0; i < observers.size(); ++i) {
        changes.RegisterObserver(observers[i], kCurrent, paths[i], kAnyChange, 100);
    }
    IntegerFeatureRef copies = model->GetIntegerFeature(FeatureIdWithContext(copiesId));
    std::int32_t value = 1;
    for (auto _ : state) copies.SetValue(value = value % 999 + 1);
    for (std::size_t i = 0; i < observers.size(); ++i) {
        changes.UnregisterObserver(observers[i], kCurrent, paths[i], kAnyChange, 100);
    }
}

// One typed write and read through a reference (transaction, store, notification, undo
// bookkeeping). Not inlined, so that callgrind can count it alone (see README.md).
[[gnu::noinline]] std::int32_t WriteAndReadOnce(IntegerFeatureRef& feature, std::int32_t value) {
    feature.SetValue(value);
    std::int32_t read = 0;
    feature.GetValue(read, FeatureRef::UFAE_DO_NOT_ASSERT);
    return read;
}

void BM_TypedWriteAndRead(benchmark::State& state) {
    SampleModel model;
    IntegerFeatureRef copies = model->GetIntegerFeature(FeatureIdWithContext(FeatureId(CKString("copies"))));
    for (std::int32_t warmUp = 1; warmUp <= 3; ++warmUp) copies.SetValue(warmUp);
    std::int32_t value = 1;
    const std::int64_t allocationsBefore = bench::HeapAllocations();
    for (auto _ : state) {
        value = value % 999 + 1;
        benchmark::DoNotOptimize(WriteAndReadOnce(copies, value));
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(bench::HeapAllocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

#define PDCORE_SCALING(name) \
    BENCHMARK(name)->RangeMultiplier(10)->Range(kSmallest, kLargest)->Unit(benchmark::kMicrosecond)

PDCORE_SCALING(BM_AppendOneWriteEach);
PDCORE_SCALING(BM_AppendInOneTransaction);
PDCORE_SCALING(BM_DeleteAllItems);
PDCORE_SCALING(BM_UndoOfAppends);
PDCORE_SCALING(BM_RegisterObserversOnOneFeature);
PDCORE_SCALING(BM_RegisterOneObserverOnPaths);
PDCORE_SCALING(BM_DeliverOneWriteToObservers);
PDCORE_SCALING(BM_OneWriteAmongObservers);
BENCHMARK(BM_TypedWriteAndRead);
// A fixed count for callgrind (the counting allocator adds its own instructions; see README.md).
BENCHMARK(BM_TypedWriteAndRead)->Name("BM_TypedWriteAndRead/fixed")->Iterations(1000);

}  // namespace
