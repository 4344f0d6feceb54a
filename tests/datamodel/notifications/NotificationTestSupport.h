/*
 * Shared helpers for the notification tests. They provide fixed feature ids used as path elements
 * and a builder for capability paths. DescribeChange gives one text form for a feature change.
 * RecordingObserver logs each notification it receives into Received entries, unpacking bundles.
 * Its texts use that same DescribeChange format, so tests compare them with lists built the same
 * way. It counts ProcessNotification calls separately from the notifications they carried.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore::testing {

// Features of the built-in vocabulary used as path elements.
inline FeatureId Copies() {
    return FeatureId(43);
}
inline FeatureId Sides() {
    return FeatureId(46);
}
inline FeatureId MediaCol() {
    return FeatureId(210);
}
inline FeatureId MediaSize() {
    return FeatureId(164);
}
inline FeatureId XDimension() {
    return FeatureId(172);
}
inline FeatureId AnyFeature() {
    // The wildcard feature, used as a catch-all registration path.
    return FeatureId(DataModelIds::FEATURE_ANY);
}

inline CapabilityIdWithContext CapabilityPath(const FeatureIdWithContext& feature,
                                              DataModelIds::CapabilityTypeEnum type) {
    return CapabilityIdWithContext(feature, type);
}

// "<change> <instance> <path>", as RecordingObserver writes a feature change.
inline std::string DescribeChange(const FeatureChangeId& change, const SettingsInstanceId& instance,
                                  const SettingIdWithContext& path) {
    // Fields are joined by single spaces; both the observer and the expected lists call this
    // function, so the two sides stay in step if the format changes.
    return std::string(change.GetEnumDebugDisplayString()) + " " + instance.GetEnumDebugDisplayString() + " " +
           path.GetDumpDisplayString().str();
}

// One notification as an observer saw it.
struct Received {
    // The id passed with the delivery that brought this entry.
    unsigned int observerId = 0;
    // True when the entry was unpacked from a bundle.
    bool inBundle = false;
    int delivery = 0;        // which ProcessNotification call brought it, from 1
    std::string text;        // "<change> <instance> <path>" or "event <number>"
    std::string registered;  // the originally registered path, or empty
    // The event's parameter; stays null for feature changes and other kinds.
    void* param = nullptr;
};

// Records every notification it receives, bundles flattened. An optional reaction runs after
// each delivery (to write, notify or throw from inside a delivery).
class RecordingObserver : public IObserver {
public:
    // deliveries is incremented before recording, so every entry from one call, bundled or not,
    // shares the same delivery number, starting at 1.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override {
        ++deliveries;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            // Only one level is unpacked: Record does not look for bundles, so a nested bundle
            // would be logged as "other".
            for (const INotification& inner : *bundle) Record(inner, observerId, true);
        } else {
            Record(notification, observerId, false);
        }
        // The reaction gets the whole notification after its entries are recorded. An exception it
        // throws leaves ProcessNotification with those entries already kept.
        if (reaction) reaction(notification);
    }

    // Texts appear in arrival order, one per entry, not one per delivery.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Received& item : received) texts.push_back(item.text);
        return texts;
    }

    std::vector<Received> received;
    // Counts calls rather than entries: one bundle of three changes adds 1 here and 3 to received.
    int deliveries = 0;
    std::function<void(const INotification&)> reaction;

private:
    void Record(const INotification& notification, unsigned int observerId, bool inBundle) {
        Received item;
        item.observerId = observerId;
        item.inBundle = inBundle;
        item.delivery = deliveries;
        // A feature change is tried first; each From yields null when the notification is not of
        // that kind.
        if (const FeatureChangeNotification* change = FeatureChangeNotification::From(notification)) {
            item.text = DescribeChange(change->GetFeatureChangeId(), change->GetSettingsInstanceId(),
                                       change->GetSettingIdWithContext());
            // registered stays empty when the change carries no originally registered setting.
            if (const SettingIdWithContext* registered = change->GetOriginallyRegisteredSetting()) {
                item.registered = registered->GetDumpDisplayString().str();
            }
        } else if (const EventNotification* event = EventNotification::From(notification)) {
            // Events are logged by raw number, for example "event 21002" for
            // EVENT_DRIVER_UI_MAIN_OK.
            item.text = "event " + std::to_string(static_cast<int>(event->GetEventId().GetEnum()));
            item.param = event->GetParam();
        } else {
            item.text = "other";
        }
        received.push_back(item);
    }
};

}  // namespace pdcore::testing
