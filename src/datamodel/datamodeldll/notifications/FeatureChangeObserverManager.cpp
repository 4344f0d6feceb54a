/*
 * Runs a feature-change observer manager on the bundling base by keeping one base disable, the
 * hold, in place outside each delivery, so added changes are queued. The public switches read the
 * base count minus that hold: delivery is enabled when the base count is at most one. Deliver
 * lifts the hold only while the base delivers, and a scope guard puts it back. The adding and
 * switch methods call RestoreHold first, so calls made by observers during a delivery see the hold
 * again and their additions wait. Changes built from ids reuse one spare notification kept by
 * RecycleDeliveredNotification.
 */
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"

#include <typeinfo>
#include <utility>

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

// Puts the manager's standing disable back however a delivery ends.
template <typename Restore>
class ScopeExit {
public:
    explicit ScopeExit(Restore restore) : m_restore(std::move(restore)) {}
    ~ScopeExit() { m_restore(); }
    // Copying is deleted, and with it the implicit move, so each guard runs its restore once.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Restore m_restore;
};

}  // namespace

FeatureChangeObserverManager::FeatureChangeObserverManager(CKString name) : Base(std::move(name)) {
    // Base count 1 is the hold alone, so a new manager is enabled yet queues until
    // NotifyObservers.
    Base::DisableObserverNotification();
}

FeatureChangeObserverManager::~FeatureChangeObserverManager() = default;

// Adds back at most the single hold; when the base count is above zero it does nothing, so
// repeated calls never stack a second disable.
void FeatureChangeObserverManager::RestoreHold() noexcept {
    // Only a delivery under way (or a caller of the base's switches) can have lifted it.
    if (Base::GetObserverNotificationDisableCount() == 0) Base::DisableObserverNotification();
}

bool FeatureChangeObserverManager::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                    std::shared_ptr<const SettingIdWithContext> setting,
                                                    const FeatureChangeId& change, unsigned int observerId) {
    // The subject keeps this shared path as given, without a copy, which is why the caller must
    // not change it afterwards.
    return ObserverManager::RegisterObserver(observer.GetObserverRef(observerId),
                                             FeatureChangeObserverSubject(instance, std::move(setting), change));
}

bool FeatureChangeObserverManager::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                    const SettingIdWithContext& setting, const FeatureChangeId& change,
                                                    unsigned int observerId) {
    return ObserverManager::RegisterObserver(observer.GetObserverRef(observerId),
                                             FeatureChangeObserverSubject(instance, setting, change));
}

ObserverRegistration FeatureChangeObserverManager::RegisterScopedObserver(IObserver& observer,
                                                                          const SettingsInstanceId& instance,
                                                                          const SettingIdWithContext& setting,
                                                                          const FeatureChangeId& change,
                                                                          unsigned int observerId) {
    return ObserverManager::RegisterScopedObserver(observer.GetObserverRef(observerId),
                                                   FeatureChangeObserverSubject(instance, setting, change));
}

bool FeatureChangeObserverManager::UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                      const SettingIdWithContext& setting,
                                                      const FeatureChangeId& change, unsigned int observerId) {
    return ObserverManager::UnregisterObserver(observer.GetObserverRef(observerId),
                                               FeatureChangeObserverSubject(instance, setting, change));
}

void FeatureChangeObserverManager::AddNotification(const SettingsInstanceId& instance,
                                                   const SettingIdWithContext& setting, const FeatureChangeId& change) {
    // Clones the path so the queued notification owns its copy, then takes the shared-path route.
    AddNotification(instance, setting.CloneShared(), change);
}

void FeatureChangeObserverManager::AddNotification(const SettingsInstanceId& instance,
                                                   std::shared_ptr<const SettingIdWithContext> setting,
                                                   const FeatureChangeId& change) {
    // Taking the spare leaves the member empty, so RecycleDeliveredNotification can refill it
    // after delivery; at most one notification is reused at a time.
    std::unique_ptr<FeatureChangeNotification> notification = std::move(m_spareNotification);
    if (notification != nullptr) {
        notification->Reset(instance, std::move(setting), change);
    } else {
        notification = std::make_unique<FeatureChangeNotification>(instance, std::move(setting), change);
    }
    // Goes through the unique_ptr overload so the hold is put back before the base queues it.
    AddNotification(std::unique_ptr<INotification>(std::move(notification)));
}

void FeatureChangeObserverManager::RecycleDeliveredNotification(std::unique_ptr<INotification> notification) noexcept {
    // Keeps at most one spare; a null notification, or any notification once a spare is held, is
    // freed with the parameter.
    if (m_spareNotification != nullptr || notification == nullptr) return;
    const INotification& delivered = *notification;
    // An exact type test: a class derived from FeatureChangeNotification is not kept, so the
    // static_cast below and a later Reset only see the plain type.
    if (typeid(delivered) != typeid(FeatureChangeNotification)) return;
    m_spareNotification.reset(static_cast<FeatureChangeNotification*>(notification.release()));
}

void FeatureChangeObserverManager::AddNotification(const SettingsInstanceId& instance,
                                                   const std::vector<std::shared_ptr<SettingIdWithContext>>& settings,
                                                   const FeatureChangeId& change) {
    for (const auto& setting : settings) {
        // Null entries are skipped; each path is cloned through the reference overload.
        if (setting) AddNotification(instance, *setting, change);
    }
}

void FeatureChangeObserverManager::AddNotification(const SettingsInstanceId& instance,
                                                   const std::vector<FeatureIdWithContext>& settings,
                                                   const FeatureChangeId& change) {
    for (const auto& setting : settings) AddNotification(instance, setting, change);
}

void FeatureChangeObserverManager::AddNotification(const INotification& notification,
                                                   const IObserverSubject& /*subject*/) {
    AddNotification(notification);
}

void FeatureChangeObserverManager::AddNotification(const INotification& notification) {
    // Must come before queuing: during a delivery the base count is zero, and the enabled base
    // would deliver this at once instead of holding it for the next NotifyObservers.
    RestoreHold();
    Base::AddNotification(notification);
}

void FeatureChangeObserverManager::AddNotification(std::unique_ptr<INotification> notification) {
    RestoreHold();
    Base::AddNotification(std::move(notification));
}

bool FeatureChangeObserverManager::ReplaceNotification(
    const SettingsInstanceId& instance, const SettingIdWithContext& setting, const FeatureChangeId& change,
    const SettingsInstanceId& newInstance, const SettingIdWithContext& newSetting, const FeatureChangeId& newChange) {
    return Base::ReplaceNotification(FeatureChangeNotification(instance, setting, change),
                                     FeatureChangeNotification(newInstance, newSetting, newChange));
}

bool FeatureChangeObserverManager::RevokeNotification(const SettingsInstanceId& instance,
                                                      const SettingIdWithContext& setting,
                                                      const FeatureChangeId& change) {
    return Base::RevokeNotification(FeatureChangeNotification(instance, setting, change));
}

void FeatureChangeObserverManager::DisableObserverNotification() noexcept {
    // When called by an observer mid-delivery, the base count goes 0 to 1, then 2, which reads
    // publicly as one disable.
    RestoreHold();
    Base::DisableObserverNotification();
}

void FeatureChangeObserverManager::EnableObserverNotification() {
    RestoreHold();
    // Base count 1 means no disable to balance. Example: two disables give base 3; enables take it
    // to 2, then to 1, which delivers; a third enable reaches this warning.
    if (Base::GetObserverNotificationDisableCount() <= 1) {
        PDCORE_LOG_WARNING("ObserverManager \"%s\": enable without a matching disable ignored", GetName().c_str());
        return;
    }
    Base::EnableObserverNotification();  // never the last one of the base: the hold stays
    // Only the enable that brings the base back to the hold alone delivers.
    if (IsObserverNotificationEnabled()) Deliver();
}

bool FeatureChangeObserverManager::IsObserverNotificationEnabled() const noexcept {
    return Base::GetObserverNotificationDisableCount() <= 1;
}

unsigned int FeatureChangeObserverManager::GetObserverNotificationDisableCount() const noexcept {
    const unsigned int count = Base::GetObserverNotificationDisableCount();
    // Hides the hold; the zero case covers a delivery under way and keeps the unsigned subtraction
    // from wrapping.
    return count == 0 ? 0 : count - 1;
}

void FeatureChangeObserverManager::NotifyObservers() {
    // The hold comes back first, so a call from an observer mid-delivery is judged against base
    // count 1.
    RestoreHold();
    if (IsObserverNotificationEnabled()) Deliver();
}

void FeatureChangeObserverManager::Deliver() {
    // With nothing queued the hold is left in place.
    if (GetQueuedNotificationCount() == 0) return;
    // The guard's destructor puts the hold back even when an observer throws out of the base's
    // delivery, so later additions are queued again.
    ScopeExit restore([this] { RestoreHold(); });
    // Lifting the hold makes the base deliver its queue; anything added meanwhile puts the hold
    // back first and so waits for the next delivery.
    Base::EnableObserverNotification();
}

void FeatureChangeObserverManager::Dump() const {
    ObserverManager::Dump();
    PDCORE_LOG_DEBUG("  feature-change notification %s (%u disables), %zu queued",
                     IsObserverNotificationEnabled() ? "enabled" : "disabled", GetObserverNotificationDisableCount(),
                     GetQueuedNotificationCount());
}

}  // namespace pdcore
