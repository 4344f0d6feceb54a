/*
 * Benchmarks the generic ObserverManagerWithNotificationBundling with a small numbered subject
 * type and a counting observer. One case registers 100 observers on subjects 1 to 100 and sends
 * notifications that only one of them should receive. The other case queues 1000 notifications
 * while delivery is disabled and sends them out on re-enable. They go to a wildcard observer and
 * to an observer registered on 100 of the numbers. Each case checks a received count against the
 * iteration count afterwards.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/IObserverSubject.h"
#include "pdcore/platform/observers/Notification.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

namespace {

// A numbered subject; 0 matches every number.
class NumberSubject : public pdcore::IObserverSubject {
public:
    // Subject kind 7 tags this type. A value of 0 is passed to the base as the wildcard flag.
    explicit NumberSubject(unsigned int value) : IObserverSubject(7, value == 0), m_value(value) {}
    std::unique_ptr<IObserverSubject> Clone() const override { return std::make_unique<NumberSubject>(*this); }
    bool IsEqual(const IObserverSubject& other) const override {
        // Equal only for another kind-7 subject with the same number; 0 matches only 0 here.
        return other.GetSubjectKind() == 7 && other.GetEnum() == m_value;
    }
    bool IsEqualWithWildcards(const IObserverSubject& other) const override {
        // A 0 on either side matches any number, so NumberSubject(0) matches every kind-7 subject.
        return other.GetSubjectKind() == 7 && (m_value == 0 || other.GetEnum() == 0 || other.GetEnum() == m_value);
    }
    // Orders by number alone, without looking at the subject kind.
    bool LessThan(const IObserverSubject& other) const override { return m_value < other.GetEnum(); }
    unsigned int GetEnum() const override { return m_value; }
    pdcore::CKString GetDumpDisplayString() const override { return "number"; }

private:
    unsigned int m_value;
};

class CountingObserver : public pdcore::IObserver {
public:
    void ProcessNotification(const pdcore::INotification& notification, unsigned int) override {
        const pdcore::NotificationBundle* bundle = notification.GetAsBundle();
        received += bundle != nullptr ? bundle->GetCount() : 1;
    }
    std::size_t received = 0;
};

// One notification that exactly one of 100 registered observers wants.
void BM_DeliverOneNotificationToOneOf100Observers(benchmark::State& state) {
    pdcore::ObserverManagerWithNotificationBundling manager("Bench");
    std::vector<CountingObserver> observers(100);
    for (unsigned int i = 0; i < observers.size(); ++i) {
        // Observer i gets reference number i and subject i + 1, so subjects 1 to 100 map to
        // indexes 0 to 99.
        manager.RegisterObserver(observers[i].GetObserverRef(i), NumberSubject(i + 1));
    }
    // Subject 50 matches only observers[49], which the check below relies on.
    const pdcore::Notification notification(NumberSubject(50));
    for (auto _ : state) manager.AddNotification(notification);
    if (observers[49].received != static_cast<std::size_t>(state.iterations())) state.SkipWithError("not delivered");
}
BENCHMARK(BM_DeliverOneNotificationToOneOf100Observers);

// 1000 distinct notifications queued while disabled and delivered as one bundle to each of two
// observers (one wildcard, one interested in a tenth of them).
void BM_DeliverBundleOf1000Notifications(benchmark::State& state) {
    pdcore::ObserverManagerWithNotificationBundling manager("Bench");
    CountingObserver everything, some;
    manager.RegisterObserver(everything.GetObserverRef(1), NumberSubject(0));
    // Values 1, 11, 21, and so on up to 991 give 100 registrations, a tenth of the 1000 numbers.
    for (unsigned int value = 1; value <= 1000; value += 10) {
        manager.RegisterObserver(some.GetObserverRef(2), NumberSubject(value));
    }
    std::vector<pdcore::Notification> notifications;
    notifications.reserve(1000);
    for (unsigned int value = 1; value <= 1000; ++value) notifications.emplace_back(NumberSubject(value));
    for (auto _ : state) {
        manager.DisableObserverNotification();
        for (const auto& notification : notifications) manager.AddNotification(notification);
        manager.EnableObserverNotification();
    }
    // Checks only the wildcard observer, which must count all 1000 notifications in each
    // iteration.
    if (everything.received != 1000 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("lost");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DeliverBundleOf1000Notifications)->Unit(benchmark::kMicrosecond);

}  // namespace
