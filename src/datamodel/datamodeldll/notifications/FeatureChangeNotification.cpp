/*
 * Implements the notification of a change to one setting. Its subject holds the instance, the path
 * and the kind of change; m_originallyRegistered holds the path of the registration it matched,
 * which is set during delivery. Equality and ordering compare the subject first and then that
 * path. Reset reuses one object for another change and clears the recorded path.
 */
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"

#include <typeinfo>

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

FeatureChangeNotification::FeatureChangeNotification(const SettingsInstanceId& instance,
                                                     std::shared_ptr<const SettingIdWithContext> setting,
                                                     const FeatureChangeId& change)
    : Notification(std::make_unique<FeatureChangeObserverSubject>(instance, std::move(setting), change)) {}

FeatureChangeNotification::FeatureChangeNotification(const SettingsInstanceId& instance,
                                                     const SettingIdWithContext& setting, const FeatureChangeId& change)
    : Notification(std::make_unique<FeatureChangeObserverSubject>(instance, setting, change)) {}

FeatureChangeNotification::FeatureChangeNotification(const FeatureChangeObserverSubject& subject)
    : Notification(subject) {}

void FeatureChangeNotification::Reset(const SettingsInstanceId& instance,
                                      std::shared_ptr<const SettingIdWithContext> setting,
                                      const FeatureChangeId& change) {
    // Assigns over the existing subject instead of replacing it. The static_cast holds because
    // each constructor gives the base a FeatureChangeObserverSubject.
    static_cast<FeatureChangeObserverSubject&>(GetObserverSubjectRef()) =
        FeatureChangeObserverSubject(instance, std::move(setting), change);
    // Without this, a reused notification would keep the registered path of its previous delivery.
    m_originallyRegistered.reset();
}

const FeatureChangeObserverSubject& FeatureChangeNotification::GetFeatureChangeObserverSubject() const noexcept {
    // Built from a feature-change subject, and the base never replaces it by another kind.
    return static_cast<const FeatureChangeObserverSubject&>(GetObserverSubject());
}

const FeatureChangeNotification* FeatureChangeNotification::From(const INotification& notification) noexcept {
    // The exact class, as a rule: told apart far cheaper than a cast searches for a base.
    if (typeid(notification) == typeid(FeatureChangeNotification)) {
        return static_cast<const FeatureChangeNotification*>(&notification);
    }
    // Bundles are turned away before the dynamic cast.
    if (notification.IsBundle()) return nullptr;
    return dynamic_cast<const FeatureChangeNotification*>(&notification);
}

std::unique_ptr<INotification> FeatureChangeNotification::Clone() const {
    return std::make_unique<FeatureChangeNotification>(*this);
}

bool FeatureChangeNotification::IsEqual(const INotification& other) const {
    // The subjects must match before the registered paths are compared.
    if (!Notification::IsEqual(other)) return false;
    const FeatureChangeNotification* change = From(other);
    const SettingIdWithContext* theirs = change != nullptr ? change->GetOriginallyRegisteredSetting() : nullptr;
    const SettingIdWithContext* mine = GetOriginallyRegisteredSetting();
    // Both absent counts as equal; exactly one absent counts as unequal.
    if (mine == nullptr || theirs == nullptr) return mine == theirs;
    return mine->IsEqual(*theirs);
}

bool FeatureChangeNotification::LessThan(const INotification& other) const {
    // This notification sorts before any bundle, whatever the bundle holds.
    if (other.IsBundle()) return true;
    const IObserverSubject& theirSubject = other.GetObserverSubject();
    // When neither subject is less, the subjects are equivalent, and the registered path breaks
    // the tie.
    if (GetObserverSubject().LessThan(theirSubject)) return true;
    if (theirSubject.LessThan(GetObserverSubject())) return false;
    const FeatureChangeNotification* change = From(other);
    const SettingIdWithContext* theirs = change != nullptr ? change->GetOriginallyRegisteredSetting() : nullptr;
    const SettingIdWithContext* mine = GetOriginallyRegisteredSetting();
    // Absent sorts first. Mine absent and theirs present gives true; both absent gives false,
    // since they are equivalent; mine present and theirs absent gives false.
    if (mine == nullptr || theirs == nullptr) return mine == nullptr && theirs != nullptr;
    return mine->LessThan(*theirs);
}

void FeatureChangeNotification::ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) {
    const FeatureChangeObserverSubject* subject = FeatureChangeObserverSubject::From(registered);
    // A registration of another kind leaves any recorded path unchanged.
    if (subject == nullptr) return;
    // A copy: the registration's path may be shared with its owner.
    m_originallyRegistered = subject->GetSettingIdWithContext().Clone();
}

bool FeatureChangeNotification::RematchRegisteredObserverSubject(const IObserverSubject& registered) {
    const FeatureChangeObserverSubject* subject = FeatureChangeObserverSubject::From(registered);
    if (subject == nullptr) {
        // Unlike ProcessMatchingRegisteredObserverSubject, this clears the path for another kind
        // and shares the path instead of copying it. It always returns true.
        m_originallyRegistered.reset();
    } else {
        m_originallyRegistered = subject->GetSharedSettingIdWithContext();
    }
    return true;
}

void FeatureChangeNotification::Dump() const {
    PDCORE_LOG_DEBUG(
        "FeatureChangeNotification: %s, registered for %s", GetObserverSubject().GetDumpDisplayString().c_str(),
        m_originallyRegistered ? m_originallyRegistered->GetDumpDisplayString().c_str() : "(not delivered)");
}

}  // namespace pdcore
