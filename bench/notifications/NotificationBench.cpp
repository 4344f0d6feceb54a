/*
 * Benchmarks FeatureChangeObserverManager delivery with 100 counting observers. Each observer is
 * registered for any change of its own setting path. One case queues a single write and flushes it
 * with NotifyObservers. The other disables notification, queues a write for each of the 100 paths
 * and re-enables it. Each case afterwards compares the observers' total count with what every
 * iteration should have delivered, and reports an error on a mismatch.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace {

using namespace pdcore;
using namespace pdcore::DataModelIds;

constexpr unsigned int kObservers = 100;

class CountingObserver : public IObserver {
public:
    void ProcessNotification(const INotification& notification, unsigned int) override {
        const NotificationBundle* bundle = notification.GetAsBundle();
        // A bundle counts as its number of notifications and a single notification as 1, so totals
        // compare directly with the writes made.
        received += bundle != nullptr ? bundle->GetCount() : 1;
    }
    std::size_t received = 0;
};

// A setting below a collection, as most settings of the current settings are.
FeatureIdWithContext Path(unsigned int index) {
    // Children 100 + index give 100 distinct paths, 100 to 199, under the same parent.
    return FeatureIdWithContext{FeatureId(210), FeatureId(static_cast<std::int32_t>(100 + index))};
}

// 100 observers, each of one setting of the current settings.
struct Registrations {
    explicit Registrations(FeatureChangeObserverManager& manager) : observers(kObservers) {
        for (unsigned int i = 0; i < kObservers; ++i) {
            paths.push_back(Path(i));
            // FEAT_CHANGE_ANY matches the FEAT_CHANGE_VALUE_CHANGED writes below. The loop index
            // is passed as each registration's number.
            manager.RegisterObserver(observers[i], SETTINGS_CURRENT, paths.back(), FEAT_CHANGE_ANY, i);
        }
    }
    std::size_t Received() const {
        std::size_t total = 0;
        for (const auto& observer : observers) total += observer.received;
        return total;
    }
    std::vector<CountingObserver> observers;
    std::vector<FeatureIdWithContext> paths;
};

// One write queued and delivered to the one of 100 observers that wants it.
void BM_DeliverOneWriteToOneOf100Observers(benchmark::State& state) {
    FeatureChangeObserverManager manager("Bench");
    Registrations registrations(manager);
    // Picks path 50, the middle registration, so exactly one observer matches.
    const FeatureIdWithContext& written = registrations.paths[kObservers / 2];
    for (auto _ : state) {
        manager.AddNotification(SETTINGS_CURRENT, written, FEAT_CHANGE_VALUE_CHANGED);
        manager.NotifyObservers();
    }
    // Exactly one delivery per iteration is expected; a higher or lower total marks the run as
    // failed.
    if (registrations.Received() != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("lost deliveries");
}
BENCHMARK(BM_DeliverOneWriteToOneOf100Observers);

// A mass set of 100 writes, one per observed setting, delivered as one bundle.
void BM_DeliverBundleOf100Writes(benchmark::State& state) {
    FeatureChangeObserverManager manager("Bench");
    Registrations registrations(manager);
    for (auto _ : state) {
        // Writes queued while notification is disabled are delivered when
        // EnableObserverNotification is called.
        manager.DisableObserverNotification();
        for (const auto& path : registrations.paths) {
            manager.AddNotification(SETTINGS_CURRENT, path, FEAT_CHANGE_VALUE_CHANGED);
        }
        manager.EnableObserverNotification();
    }
    // Each iteration must deliver one notification to each of the 100 observers, so the total must
    // be 100 times the iterations.
    if (registrations.Received() != static_cast<std::size_t>(state.iterations()) * kObservers)
        state.SkipWithError("lost deliveries");
    state.SetItemsProcessed(state.iterations() * kObservers);
}
BENCHMARK(BM_DeliverBundleOf100Writes);

}  // namespace
