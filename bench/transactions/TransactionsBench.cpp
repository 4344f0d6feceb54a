/*
 * Times undoing one committed transaction that wrote N integer settings. Setup hangs a list of
 * settings, one per existing transactable feature, under a root attribute tied to the manager's
 * root transactor, then starts recording. Each iteration writes a new value to every setting
 * inside one transaction with timing paused, commits it, and times only the undo. An observer
 * registered for any change counts the notifications that reach it, so the counter shows how many
 * arrive per iteration.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace {

using namespace pdcore;

class CountingObserver : public IObserver {
public:
    void ProcessNotification(const INotification& notification, unsigned int) override {
        const NotificationBundle* bundle = notification.GetAsBundle();
        // A bundle counts as its number of notifications and anything else as one, so a bundle of
        // 100 adds 100.
        received += bundle != nullptr ? bundle->GetCount() : 1;
    }
    std::size_t received = 0;
};

// Undo of one transaction that wrote `writes` top-level settings once each, with one observer of
// every change receiving the restored values.
void BM_UndoTransactionOfWrites(benchmark::State& state) {
    const auto writes = static_cast<std::size_t>(state.range(0));
    FeatureChangeObserverManager featureChanges{CKString("FeatureChanges")};
    EventObserverManager events{CKString("Events")};
    const FeaturePolicies policies(DataModelIds::DM_MODE_DOC_AND_DEVICE);
    TransactionManager manager(featureChanges, events, policies);
    CountingObserver observer;
    featureChanges.RegisterObserver(observer, SettingsInstanceId(DataModelIds::SETTINGS_ANY),
                                    FeatureIdWithContext(FeatureId(DataModelIds::FEATURE_ANY)),
                                    FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY), 1);

    auto root = std::make_shared<Attribute>(std::make_unique<FeatureId>(DataModelIds::FEATURE_ROOT),
                                            std::make_unique<ListOfAttributes>());
    // The root is tied to the manager's root transactor before any setting is added under it.
    root->ProcessParentTransactorChange(manager.GetRootTransactor().get());
    // The cast holds because the root was just built with a ListOfAttributes value.
    auto& list = static_cast<ListOfAttributes&>(root->GetAttributeValue().GetListValue());
    std::vector<IntegerValue*> values;
    // Scans enum values upward from 3, staying below FEATURE_FIRST_DYNAMIC, until writes settings
    // are gathered.
    for (std::int32_t feature = 3; feature < DataModelIds::FEATURE_FIRST_DYNAMIC && values.size() < writes; ++feature) {
        const auto id = static_cast<DataModelIds::tagFeatureEnum>(feature);
        // Skips ids the dictionary lacks and features the policies do not transact.
        if (!FeatureId::DoesFeatureIdExist(id) || !policies.IsTransactable(FeatureIdWithContext(FeatureId(id))))
            continue;
        Attribute& setting = list.AddAttribute(
            std::make_shared<Attribute>(std::make_unique<FeatureId>(id), std::make_unique<IntegerValue>(0)));
        // These pointers reach into attributes the list holds, and they are used only while root
        // is alive.
        values.push_back(&static_cast<IntegerValue&>(setting.GetAttributeValue()));
    }
    // With too few features the run is reported as an error and the loop never starts.
    if (values.size() < writes) {
        state.SkipWithError("not enough transacted features in the dictionary");
        return;
    }
    // Recording starts after setup, so the undo stack holds only the loop's transactions; the
    // CanUndo check after the loop relies on that.
    manager.RecordTransactions();

    // Starting at 1 and counting up, each transaction writes a value that differs from both 0 and
    // the previous round's value.
    std::int32_t next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        manager.BeginTransaction();
        for (IntegerValue* value : values) value->SetValue(next);
        manager.EndTransaction(true);
        ++next;
        state.ResumeTiming();

        // After this undo every setting is back at 0, so every round starts from the same values.
        manager.UndoLastTransaction();
    }
    // Only the first setting and the empty undo stack are checked. received counts every
    // notification of the run, from the paused writes as well as the undos, and the counter
    // averages it per iteration.
    if (manager.CanUndo() || values.front()->GetValue() != 0) state.SkipWithError("undo did not restore the values");
    // Settings reported per undo: one per restored setting.
    state.counters["reported"] =
        benchmark::Counter(static_cast<double>(observer.received), benchmark::Counter::kAvgIterations);
}
// Arg(100) runs the benchmark with 100 settings in the transaction.
BENCHMARK(BM_UndoTransactionOfWrites)->Arg(100);

}  // namespace
