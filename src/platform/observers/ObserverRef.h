#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace pdcore {

class IObserver;
class INotification;

// Names one registration identity: an observer object and the id it registered under. One
// observer object may register under several ids and is then several observers. The id also
// orders delivery: lower ids are served first. Does not own the observer.
class ObserverRef {
public:
    ObserverRef() = default;
    ObserverRef(IObserver* observer, unsigned int observerId) noexcept
        : m_observer(observer), m_observerId(observerId) {}

    IObserver* GetObserver() const noexcept { return m_observer; }
    unsigned int GetObserverId() const noexcept { return m_observerId; }
    bool IsValid() const noexcept { return m_observer != nullptr; }

    // Hands the notification to the observer under this reference's id; nothing when invalid.
    void ProcessNotification(const INotification& notification) const;

    friend bool operator==(const ObserverRef& a, const ObserverRef& b) noexcept {
        return a.m_observer == b.m_observer && a.m_observerId == b.m_observerId;
    }
    // By observer address, then id (a total order, but not a delivery order).
    friend std::strong_ordering operator<=>(const ObserverRef& a, const ObserverRef& b) noexcept {
        if (auto order = std::compare_three_way()(a.m_observer, b.m_observer); order != 0) return order;
        return a.m_observerId <=> b.m_observerId;
    }

private:
    IObserver* m_observer = nullptr;
    unsigned int m_observerId = 0;
};

}  // namespace pdcore

template <>
struct std::hash<pdcore::ObserverRef> {
    std::size_t operator()(const pdcore::ObserverRef& ref) const noexcept {
        const std::size_t pointerHash = std::hash<const void*>()(ref.GetObserver());
        return pointerHash ^ (std::hash<unsigned int>()(ref.GetObserverId()) + 0x9e3779b97f4a7c15ULL +
                              (pointerHash << 6) + (pointerHash >> 2));
    }
};
