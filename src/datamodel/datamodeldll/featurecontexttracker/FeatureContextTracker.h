#pragma once

#include <map>
#include <set>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class FeatureChangeObserverManager;
class FeatureChangeNotification;
class Settings;

// Keeps, per feature, the paths at which the capabilities support it and the paths at which it
// occurs in the current settings. It learns the first from capability changes while data
// sources integrate, and follows the second through value changes of the current settings.
class FeatureContextTracker : public DataSource, public IObserver {
public:
    static constexpr unsigned int kCapabilitiesObserverId = 26002;
    static constexpr unsigned int kCurrentSettingsObserverId = 26003;

    explicit FeatureContextTracker(FeatureChangeObserverManager& observerManager);
    ~FeatureContextTracker() override;
    FeatureContextTracker(const FeatureContextTracker&) = delete;
    FeatureContextTracker& operator=(const FeatureContextTracker&) = delete;

    // The paths at which the capabilities support the feature, in path order.
    void GetSupportedContexts(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) const;
    // The paths at which the feature occurs in the current settings, in path order. Once the
    // tracker knows the current settings, a path that is no longer stored there (its setting
    // removed, its list item deleted) is not answered.
    void GetCurrentSettingsContexts(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) const;
    // The store whose contexts are followed; null before it exists and after it has gone.
    void SetCurrentSettings(const Settings* settings) noexcept { m_currentSettings = settings; }
    // The path of a feature at one of its recorded supported contexts (a context-parent feature
    // is recorded by its context).
    static FeatureIdWithContext GetFeaturePathAtContext(const FeatureId& feature, const FeatureIdWithContext& context);
    // Follows the current settings from now on (done on the first supported context learnt).
    void StartTrackingFeature();
    // The path recorded for a changed setting: a context-parent feature is known by its context.
    static FeatureIdWithContext GetContextHelper(const SettingIdWithContext& changed);
    // Reads every setting of the store into the current contexts.
    void RefreshFromSettings(const Settings& settings);

    // DataSource
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& featureServices) override;

    // IObserver
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

private:
    void Record(const FeatureChangeNotification& change);

    FeatureChangeObserverManager& m_observerManager;
    std::map<DataModelIds::tagFeatureEnum, std::set<FeatureIdWithContext>> m_supported;
    std::map<DataModelIds::tagFeatureEnum, std::set<FeatureIdWithContext>> m_current;
    bool m_trackingCurrentSettings = false;
    const Settings* m_currentSettings = nullptr;
};

}  // namespace pdcore
