#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverSubject.h"
#include "pdcore/platform/observers/Notification.h"

namespace pdcore {

// A change of one setting in one settings instance. The copy delivered to an observer also
// carries the path of the registration that matched, so that an observer registered with a
// wildcard or for a whole feature learns which of its registrations fired.
class FeatureChangeNotification : public Notification {
public:
    FeatureChangeNotification(const SettingsInstanceId& instance, std::shared_ptr<const SettingIdWithContext> setting,
                              const FeatureChangeId& change);
    // Keeps a copy of the setting.
    FeatureChangeNotification(const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                              const FeatureChangeId& change);
    explicit FeatureChangeNotification(const FeatureChangeObserverSubject& subject);

    // Becomes the notification of another change, as if just made (its storage is reused).
    void Reset(const SettingsInstanceId& instance, std::shared_ptr<const SettingIdWithContext> setting,
               const FeatureChangeId& change);

    const FeatureChangeObserverSubject& GetFeatureChangeObserverSubject() const noexcept;
    const SettingsInstanceId& GetSettingsInstanceId() const noexcept {
        return GetFeatureChangeObserverSubject().GetSettingsInstanceId();
    }
    const SettingIdWithContext& GetSettingIdWithContext() const noexcept {
        return GetFeatureChangeObserverSubject().GetSettingIdWithContext();
    }
    const std::shared_ptr<const SettingIdWithContext>& GetSharedSettingIdWithContext() const noexcept {
        return GetFeatureChangeObserverSubject().GetSharedSettingIdWithContext();
    }
    const FeatureChangeId& GetFeatureChangeId() const noexcept {
        return GetFeatureChangeObserverSubject().GetFeatureChangeId();
    }
    // The path of the registered subject that matched; null until the notification is delivered.
    const SettingIdWithContext* GetOriginallyRegisteredSetting() const noexcept { return m_originallyRegistered.get(); }

    std::unique_ptr<INotification> Clone() const override;
    // Equal subjects, and equal originally registered settings (both absent, or equal paths).
    bool IsEqual(const INotification& other) const override;
    // By subject, then by originally registered setting (absent first); before any bundle.
    bool LessThan(const INotification& other) const override;
    // Records a copy of the registered subject's path (only from a feature-change subject).
    void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) override;
    // Shares the registered subject's path (none from another kind of subject), replacing what was
    // recorded before. A derived notification that extends the above overrides this as well.
    bool RematchRegisteredObserverSubject(const IObserverSubject& registered) override;
    void Dump() const override;

    // The feature-change notification behind a notification, or null when it is something else.
    static const FeatureChangeNotification* From(const INotification& notification) noexcept;

private:
    std::shared_ptr<const SettingIdWithContext> m_originallyRegistered;
};

}  // namespace pdcore
