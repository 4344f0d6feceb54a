#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

// An event that concerns one feature setting.
class EventWithFeatureNotification : public EventNotification {
public:
    EventWithFeatureNotification(const EventId& event, const FeatureIdWithContext& feature, void* param = nullptr);

    const FeatureIdWithContext& GetFeatureIdWithContext() const noexcept { return m_feature; }
    // The leaf feature of the setting.
    DataModelIds::tagFeatureEnum GetFeatureEnum() const { return m_feature.GetFeatureId().GetFeatureEnum(); }

    std::unique_ptr<INotification> Clone() const override;
    void Dump() const override;

private:
    FeatureIdWithContext m_feature;
};

}  // namespace pdcore
