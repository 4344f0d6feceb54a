/*
 * Adds one feature setting to an event notification. The event and the parameter go to the
 * EventNotification base, and the feature is copied into m_feature.
 */
#include "pdcore/datamodel/datamodeldll/notifications/EventWithFeatureNotification.h"

#include "pdcore/platform/core/Logger.h"

namespace pdcore {

EventWithFeatureNotification::EventWithFeatureNotification(const EventId& event, const FeatureIdWithContext& feature,
                                                           void* param)
    : EventNotification(event, param), m_feature(feature) {}

std::unique_ptr<INotification> EventWithFeatureNotification::Clone() const {
    // Overridden so that a clone keeps its feature; the base's Clone would make only an
    // EventNotification.
    return std::make_unique<EventWithFeatureNotification>(*this);
}

void EventWithFeatureNotification::Dump() const {
    // Also prints the feature.
    PDCORE_LOG_DEBUG("EventWithFeatureNotification: %s for %s, param %p",
                     GetObserverSubject().GetDumpDisplayString().c_str(), m_feature.GetDumpDisplayString().c_str(),
                     GetParam());
}

}  // namespace pdcore
