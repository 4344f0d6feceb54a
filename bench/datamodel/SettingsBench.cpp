/*
 * Times one integer write to a nested path of the current settings, followed by delivery of the
 * queued change report to a single observer. The Settings object is built from a construction
 * record that points at the same FeatureChangeObserverManager the observer is registered with.
 * NotifyObservers after each write flushes that manager's queue. The observer is unregistered
 * before the manager goes out of scope, and its count becomes the "delivered" counter.
 */
#include <benchmark/benchmark.h>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/observers/IObserver.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

class CountingObserver : public IObserver {
public:
    void ProcessNotification(const INotification&, unsigned int) override { ++received; }
    long received = 0;
};

// One write of a nested setting, with its change report delivered to one observer.
void BM_SettingsWriteWithNotificationDelivered(benchmark::State& state) {
    FeatureChangeObserverManager manager(CKString("BenchManager"));
    CountingObserver observer;
    const FeatureIdWithContext path{FeatureId(210), FeatureId(164),
                                    FeatureId(172)};  // media-col/media-size/x-dimension
    manager.RegisterObserver(observer, SETTINGS_CURRENT, path, FEAT_CHANGE_VALUE_CHANGED, 1);
    SettingsConstructionRecord record;
    record.instance = SETTINGS_CURRENT;
    record.observerManager = &manager;
    Settings settings(record);
    std::int32_t width = 0;
    for (auto _ : state) {
        // Pre-increment starts at 1 and gives every write a value different from the one before
        // it.
        settings.SetIntegerValue(path, ++width);
        manager.NotifyObservers();
    }
    manager.UnregisterObserver(observer, SETTINGS_CURRENT, path, FEAT_CHANGE_VALUE_CHANGED, 1);
    // Reads the total after the loop, so it covers every timed iteration.
    state.counters["delivered"] = static_cast<double>(observer.received);
}
BENCHMARK(BM_SettingsWriteWithNotificationDelivered);

}  // namespace
