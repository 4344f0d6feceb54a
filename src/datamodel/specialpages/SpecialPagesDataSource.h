#pragma once

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class DataModelObserverInterfaces;
class FeatureServices;

// Keeps "vndr-one-or-more-exceptions" and "vndr-one-or-more-inserts" true exactly while
// "page-overrides" and "insert-sheet" hold at least one element, on a device that supports them.
class SpecialPagesDataSource : public DataSource, public IObserver {
public:
    static constexpr unsigned int kObserverId = 26204;

    SpecialPagesDataSource() = default;
    ~SpecialPagesDataSource() override;
    SpecialPagesDataSource(const SpecialPagesDataSource&) = delete;
    SpecialPagesDataSource& operator=(const SpecialPagesDataSource&) = delete;

    // DataSource: observes the two lists from here on (the state features follow them for the
    // life of the data model), and sets the state features from the current settings.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& featureServices) override;

    // IObserver
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    // Sets the state feature of the list from its element count.
    void UpdateSpecialPagesStateFeature(const FeatureId& list);
    // Whether the device supports the list (and so the state feature exists).
    bool AreSpecialPagesSupported(const FeatureId& list) const;
    bool NeedToAddSpecialPageStateFeature(const FeatureId& list) const { return AreSpecialPagesSupported(list); }

private:
    void Register();
    void Unregister();

    DataModelObserverInterfaces* m_observerInterfaces = nullptr;
    FeatureServices* m_featureServices = nullptr;
    bool m_updating = false;
};

}  // namespace pdcore
