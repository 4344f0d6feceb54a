#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverSubject.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/ObserverManagerWithNotificationBundling.h"

namespace pdcore {

// Collects the feature changes of the settings stores and delivers them to their observers.
//
// Changes are always queued: AddNotification never delivers. Queued changes go out, as one
// NotificationBundle per observer in order of adding, when NotifyObservers is called while delivery
// is enabled, or when the EnableObserverNotification that balances the outermost
// DisableObserverNotification is made (the end of a mass set). An identical change added again
// while queued is delivered once, at the place of its first adding.
//
// The bundling base delivers at once while enabled; to queue until NotifyObservers this manager
// keeps one disable of the base in place between deliveries and lifts it only while it delivers.
// The delivery switches of the base are therefore hidden here: use this class's
// DisableObserverNotification, EnableObserverNotification, IsObserverNotificationEnabled and
// NotifyObservers, never those of the base class through a base reference.
//
// Observers may write settings (and so add changes), register, unregister, or call
// NotifyObservers while they are served; what they add is queued and goes out at the next
// NotifyObservers.
class FeatureChangeObserverManager : public ObserverManagerWithNotificationBundling {
public:
    explicit FeatureChangeObserverManager(CKString name);
    ~FeatureChangeObserverManager() override;

    using ObserverManager::RegisterObserver;
    using ObserverManager::RegisterScopedObserver;
    using ObserverManager::UnregisterObserver;
    // Registers observer.GetObserverRef(observerId) for the changes of kind `change` to `setting`
    // (a shared path is kept as it is; do not change it afterwards) in `instance`. False when that
    // exact registration exists already.
    bool RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                          std::shared_ptr<const SettingIdWithContext> setting, const FeatureChangeId& change,
                          unsigned int observerId);
    bool RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                          const FeatureChangeId& change, unsigned int observerId);
    // Registers as above; the handle unregisters when it goes (empty when the registration existed).
    [[nodiscard]] ObserverRegistration RegisterScopedObserver(IObserver& observer, const SettingsInstanceId& instance,
                                                              const SettingIdWithContext& setting,
                                                              const FeatureChangeId& change, unsigned int observerId);
    // Removes the exactly equal registration; false when there was none.
    bool UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                            const SettingIdWithContext& setting, const FeatureChangeId& change,
                            unsigned int observerId);

    // Queues a change of one setting.
    void AddNotification(const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                         const FeatureChangeId& change);
    void AddNotification(const SettingsInstanceId& instance, std::shared_ptr<const SettingIdWithContext> setting,
                         const FeatureChangeId& change);
    // Queues the same change for each setting, in order.
    void AddNotification(const SettingsInstanceId& instance,
                         const std::vector<std::shared_ptr<SettingIdWithContext>>& settings,
                         const FeatureChangeId& change);
    void AddNotification(const SettingsInstanceId& instance, const std::vector<FeatureIdWithContext>& settings,
                         const FeatureChangeId& change);
    // Queues a notification that is already built; its own subject decides who receives it (the
    // subject argument is that subject, as the sender has it at hand). A bundle counts as its contents.
    virtual void AddNotification(const INotification& notification, const IObserverSubject& subject);
    void AddNotification(const INotification& notification) override;
    void AddNotification(std::unique_ptr<INotification> notification) override;

    using ObserverManagerWithNotificationBundling::ReplaceNotification;
    // Puts the new change at the place of the queued one; false, changing nothing, when the old
    // change is not queued. When the new change is queued already, the old one is simply dropped.
    bool ReplaceNotification(const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                             const FeatureChangeId& change, const SettingsInstanceId& newInstance,
                             const SettingIdWithContext& newSetting, const FeatureChangeId& newChange);
    using ObserverManagerWithNotificationBundling::RevokeNotification;
    // Removes a queued change that has not been delivered; false when it is not queued.
    bool RevokeNotification(const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                            const FeatureChangeId& change);

    // Delivery switches (see the class comment). Disables nest; an enable without a matching
    // disable is ignored.
    void DisableObserverNotification() noexcept;
    void EnableObserverNotification();
    bool IsObserverNotificationEnabled() const noexcept;
    unsigned int GetObserverNotificationDisableCount() const noexcept;
    // Delivers what is queued when delivery is enabled; while disabled, nothing.
    void NotifyObservers();

    void Dump() const override;

protected:
    // Keeps one delivered change notification to reuse for the next change.
    void RecycleDeliveredNotification(std::unique_ptr<INotification> notification) noexcept override;

private:
    using Base = ObserverManagerWithNotificationBundling;

    // Puts the standing disable back after a delivery lifted it.
    void RestoreHold() noexcept;
    void Deliver();

    std::unique_ptr<FeatureChangeNotification> m_spareNotification;
};

}  // namespace pdcore
