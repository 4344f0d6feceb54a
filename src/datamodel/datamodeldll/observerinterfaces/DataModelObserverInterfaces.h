#pragma once

#include "pdcore/datamodel/datamodeldll/notifications/EventId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

// The observer-registration face of the data model that data sources and handlers use to
// subscribe to events and feature changes. The priority is the observer id: lower ones are
// served first.
class DataModelObserverInterfaces {
public:
    virtual ~DataModelObserverInterfaces() = default;

    virtual void RegisterObserver(IObserver& observer, const EventId& event, unsigned int priority) = 0;
    virtual void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdWithContext& setting, const FeatureChangeId& change,
                                  unsigned int priority) = 0;
    // Every kind of change of the setting (FEAT_CHANGE_ANY).
    virtual void RegisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                  const SettingIdWithContext& setting, unsigned int priority) = 0;
    virtual void UnregisterObserver(IObserver& observer, const EventId& event, unsigned int priority) = 0;
    virtual void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdWithContext& setting, const FeatureChangeId& change,
                                    unsigned int priority) = 0;
    virtual void UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance,
                                    const SettingIdWithContext& setting, unsigned int priority) = 0;
};

}  // namespace pdcore
