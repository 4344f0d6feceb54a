/*
 * Test helpers for the observer manager tests. NumberSubject is a subject made of a kind and an
 * unsigned value, where 0 is a wildcard that matches any value of the same kind.
 * NumberNotification is a notification about such a subject with an int payload, and it records
 * the value of the registration that matched it. RecordingObserver appends each delivery to a
 * shared log. Describe and Recipients turn notifications and the log into strings that tests
 * compare with expected lists.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/IObserverSubject.h"
#include "pdcore/platform/observers/Notification.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore::testing {

// A subject numbered by value; value 0 is the wildcard of its kind.
class NumberSubject : public IObserverSubject {
public:
    static constexpr unsigned int kWildcard = 0;

    // kind defaults to 7. The base class is told whether the subject is the wildcard.
    explicit NumberSubject(unsigned int value, unsigned int kind = 7)
        : IObserverSubject(kind, value == kWildcard), m_value(value) {}

    std::unique_ptr<IObserverSubject> Clone() const override { return std::make_unique<NumberSubject>(*this); }
    bool IsEqual(const IObserverSubject& other) const override {
        // Exact match on kind and value, so the wildcard equals only another wildcard.
        return other.GetSubjectKind() == GetSubjectKind() && other.GetEnum() == m_value;
    }
    bool IsEqualWithWildcards(const IObserverSubject& other) const override {
        // A 0 on either side matches. A wildcard registration therefore matches every notification
        // of its kind, and a wildcard notification matches every registration of its kind.
        return other.GetSubjectKind() == GetSubjectKind() &&
               (other.GetEnum() == m_value || m_value == kWildcard || other.GetEnum() == kWildcard);
    }
    // Compares values only; kind is not consulted.
    bool LessThan(const IObserverSubject& other) const override { return m_value < other.GetEnum(); }
    // Filed by value, as the managers' index expects; the wildcard has no key.
    bool GetRegistrationKey(IndexKey& key) const override {
        // The wildcard returns false and gets no key. Any other subject is filed under (kind,
        // value, 0).
        if (ContainsWildcard()) return false;
        key = IndexKey{GetSubjectKind(), m_value, 0};
        return true;
    }
    // A single lookup key, the same as the registration key, so a notification for value v finds
    // registrations filed under v.
    bool GetLookupKeys(IndexKey (&keys)[kMaxLookupKeys], std::size_t& count) const override {
        if (ContainsWildcard()) return false;
        keys[0] = IndexKey{GetSubjectKind(), m_value, 0};
        count = 1;
        return true;
    }
    unsigned int GetEnum() const override { return m_value; }
    CKString GetDumpDisplayString() const override { return KavonUtilities::SafeFormatString("number %u", m_value); }

private:
    unsigned int m_value;
};

// A notification about a number, with a payload, that remembers which registration matched.
class NumberNotification : public Notification {
public:
    explicit NumberNotification(unsigned int value, int payload = 0, unsigned int kind = 7)
        : Notification(NumberSubject(value, kind)), m_payload(payload) {}

    std::unique_ptr<INotification> Clone() const override { return std::make_unique<NumberNotification>(*this); }
    // Needs the same dynamic type, equal base notifications and the same payload, so 1/0 and 1/5
    // are different notifications.
    bool IsEqual(const INotification& other) const override {
        const auto* number = dynamic_cast<const NumberNotification*>(&other);
        return number != nullptr && Notification::IsEqual(other) && number->m_payload == m_payload;
    }
    // Sorts before any bundle, then by subject value, then by payload. Against another
    // notification type with an equal subject it returns false.
    bool LessThan(const INotification& other) const override {
        if (other.IsBundle()) return true;
        const IObserverSubject& mine = GetObserverSubject();
        const IObserverSubject& theirs = other.GetObserverSubject();
        if (mine.LessThan(theirs)) return true;
        if (theirs.LessThan(mine)) return false;
        const auto* number = dynamic_cast<const NumberNotification*>(&other);
        return number != nullptr && m_payload < number->m_payload;
    }
    // Stores the matched registration's value, which Describe prints after "@". A wildcard
    // registration stores 0.
    void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& registered) override {
        m_matched = registered.GetEnum();
    }

    unsigned int GetValue() const { return GetObserverSubject().GetEnum(); }
    int GetPayload() const { return m_payload; }
    std::optional<unsigned int> GetMatched() const { return m_matched; }

private:
    int m_payload;
    // Stays empty until a registration matches; Describe then prints "@-".
    std::optional<unsigned int> m_matched;
};

// One delivery as an observer saw it.
struct Delivery {
    std::string observer;
    unsigned int observerId;
    bool bundle;
    // value/payload of each notification, with the matched registered value ("-" if none).
    std::vector<std::string> items;
};

// Gives "value/payload@matched", e.g. "2/3@0", or "?" for any other notification type.
inline std::string Describe(const INotification& notification) {
    const auto* number = dynamic_cast<const NumberNotification*>(&notification);
    if (number == nullptr) return "?";
    std::string text = std::to_string(number->GetValue()) + "/" + std::to_string(number->GetPayload());
    text += number->GetMatched() ? "@" + std::to_string(*number->GetMatched()) : "@-";
    return text;
}

// Records what it receives into a shared log, then runs an optional reaction.
class RecordingObserver : public IObserver {
public:
    // The log is held by reference and must outlive the observer.
    RecordingObserver(std::string name, std::vector<Delivery>& log) : m_name(std::move(name)), m_log(log) {}

    // A bundle becomes one delivery with one item per contained notification; any other
    // notification becomes one item. The reaction runs after logging, so deliveries it triggers
    // are logged after this one.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override {
        Delivery delivery{m_name, observerId, notification.IsBundle(), {}};
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& contained : *bundle) delivery.items.push_back(Describe(contained));
        } else {
            delivery.items.push_back(Describe(notification));
        }
        m_log.push_back(std::move(delivery));
        if (m_reaction) m_reaction(notification, observerId);
    }

    void SetReaction(std::function<void(const INotification&, unsigned int)> reaction) {
        m_reaction = std::move(reaction);
    }
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    // Shared with the other observers and the fixture, which reads it.
    std::vector<Delivery>& m_log;
    std::function<void(const INotification&, unsigned int)> m_reaction;
};

// "name#id" of each delivery, in order.
inline std::vector<std::string> Recipients(const std::vector<Delivery>& log) {
    std::vector<std::string> names;
    for (const Delivery& delivery : log) names.push_back(delivery.observer + "#" + std::to_string(delivery.observerId));
    return names;
}

}  // namespace pdcore::testing
