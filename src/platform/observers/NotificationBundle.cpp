/*
 * Keeps an ordered list of pointers to single notifications, some owned through m_owned and some
 * borrowed from ObserverManager, and flattens any bundle added into its contents. Copies clone
 * every listed notification, borrowed ones included, so a copy owns all it holds. Comparisons walk
 * two bundles pairwise. The bundle's subject is one shared placeholder whose wildcard comparison
 * accepts nothing.
 */
#include "pdcore/platform/observers/NotificationBundle.h"

#include <algorithm>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/IObserverSubject.h"

namespace pdcore {

namespace {

// The subject of a bundle as a whole. Kind 0 is used by no real subject.
class BundleObserverSubject final : public IObserverSubject {
public:
    BundleObserverSubject() : IObserverSubject(0, false) {}
    std::unique_ptr<IObserverSubject> Clone() const override { return std::make_unique<BundleObserverSubject>(); }
    // Any subject of kind 0 counts as equal, so two bundles' subjects are always equal.
    bool IsEqual(const IObserverSubject& other) const override { return other.GetSubjectKind() == 0; }
    bool IsEqualWithWildcards(const IObserverSubject& /*other*/) const override { return false; }
    bool LessThan(const IObserverSubject& /*other*/) const override { return false; }
    unsigned int GetEnum() const override { return 0; }
    CKString GetDumpDisplayString() const override { return "NotificationBundle"; }
};

}  // namespace

NotificationBundle::NotificationBundle(const NotificationBundle& other) : INotification(other) {
    m_notifications.reserve(other.m_notifications.size());
    m_owned.reserve(other.m_notifications.size());
    // Add clones each entry, so entries that other only borrowed are owned by the copy.
    for (const INotification* notification : other.m_notifications) Add(notification->Clone());
}

NotificationBundle& NotificationBundle::operator=(const NotificationBundle& other) {
    if (this != &other) {
        // Copy first, then move: if copying throws, this bundle stays unchanged.
        NotificationBundle copy(other);
        m_notifications = std::move(copy.m_notifications);
        m_owned = std::move(copy.m_owned);
    }
    return *this;
}

void NotificationBundle::Add(const INotification& notification) {
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        // The contents of a bundle are single notifications, so this recursion goes only one level
        // deep.
        for (const INotification& contained : *bundle) Add(contained.Clone());
    } else {
        Add(notification.Clone());
    }
}

void NotificationBundle::Add(std::unique_ptr<INotification> notification) {
    if (!notification) return;
    if (notification->IsBundle()) {
        // The cast selects the copying overload, which adds clones of the contents; the passed
        // bundle is then destroyed with the pointer.
        Add(static_cast<const INotification&>(*notification));
        return;
    }
    // Room first, so that the push below cannot fail.
    if (m_notifications.size() == m_notifications.capacity()) {
        // Capacity grows from 0 to 8, from 8 to 16, then from 16 to 32, and so on, so repeated
        // adds reallocate rarely.
        m_notifications.reserve(std::max<std::size_t>(8, 2 * m_notifications.size()));
    }
    m_owned.push_back(std::move(notification));
    m_notifications.push_back(m_owned.back().get());
}

void NotificationBundle::AddBorrowed(const INotification& notification) {
    // Only the pointer is kept and m_owned is untouched, so Clear and destruction never free this
    // notification.
    m_notifications.push_back(&notification);
}

void NotificationBundle::Clear() noexcept {
    // The vectors keep their capacity, so a reused bundle does not reallocate for contents of
    // similar size; owned notifications are destroyed here.
    m_notifications.clear();
    m_owned.clear();
}

const INotification& NotificationBundle::GetAt(std::size_t index) const {
    if (index >= m_notifications.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "NotificationBundle::GetAt",
                          KavonUtilities::SafeFormatString("index %zu of %zu", index, m_notifications.size()));
    }
    return *m_notifications[index];
}

std::unique_ptr<INotification> NotificationBundle::Clone() const {
    return std::make_unique<NotificationBundle>(*this);
}

bool NotificationBundle::IsEqual(const INotification& other) const {
    const NotificationBundle* bundle = other.GetAsBundle();
    // Bundles of different sizes are never equal, and a single notification never equals a bundle.
    if (bundle == nullptr || bundle->GetCount() != GetCount()) return false;
    for (std::size_t i = 0; i < GetCount(); ++i) {
        if (!m_notifications[i]->IsEqual(*bundle->m_notifications[i])) return false;
    }
    return true;
}

bool NotificationBundle::IsEqualWithWildcards(const INotification& other) const {
    const NotificationBundle* bundle = other.GetAsBundle();
    if (bundle == nullptr || bundle->GetCount() != GetCount()) return false;
    for (std::size_t i = 0; i < GetCount(); ++i) {
        if (!m_notifications[i]->IsEqualWithWildcards(*bundle->m_notifications[i])) return false;
    }
    return true;
}

bool NotificationBundle::LessThan(const INotification& other) const {
    const NotificationBundle* bundle = other.GetAsBundle();
    // A bundle never orders before a single notification.
    if (bundle == nullptr) return false;
    const std::size_t common = std::min(GetCount(), bundle->GetCount());
    for (std::size_t i = 0; i < common; ++i) {
        if (m_notifications[i]->LessThan(*bundle->m_notifications[i])) return true;
        if (bundle->m_notifications[i]->LessThan(*m_notifications[i])) return false;
    }
    // A proper prefix orders first: a bundle of 2 that is equal to the start of a bundle of 3 is
    // less.
    return GetCount() < bundle->GetCount();
}

const IObserverSubject& NotificationBundle::GetObserverSubject() const {
    // One placeholder serves every bundle, built on first use.
    static const BundleObserverSubject subject;
    return subject;
}

void NotificationBundle::ProcessMatchingRegisteredObserverSubject(const IObserverSubject& /*registered*/) {}

void NotificationBundle::Dump() const {
    PDCORE_LOG_DEBUG("NotificationBundle of %zu notifications", m_notifications.size());
    for (const INotification* notification : m_notifications) notification->Dump();
}

}  // namespace pdcore
