#pragma once

#include <vector>

#include "pdcore/datamodel/specialpages/CoverItem.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/ObserverRegistration.h"

namespace pdcore {

class DataModelFeatureServices;
class Settings;

// The front and back covers. Which of them exist is the value of "vndr-cover-options"; each
// existing cover's settings are the collection "cover-front" or "cover-back".
class Covers : public IObserver {
public:
    static constexpr unsigned int kObserverId = 26203;

    Covers(DataModelFeatureServices& services, Settings& settings);
    ~Covers() override;
    Covers(const Covers&) = delete;
    Covers& operator=(const Covers&) = delete;

    // The cover, or null when the job has none.
    std::shared_ptr<CoverItem> GetFrontCover() const { return m_front; }
    std::shared_ptr<CoverItem> GetBackCover() const { return m_back; }
    bool IsAFrontCover() const;
    bool IsABackCover() const;
    // Makes the cover exist ("vndr-cover-options" grows to include it) and returns it.
    std::shared_ptr<CoverItem> AddCover(CoverItem::WhichCoverEnum which);
    // Removes that cover's collection and takes it out of "vndr-cover-options"; false when the
    // location is no cover of the job.
    bool DeleteItem(const FeatureIdWithContext& location);
    // Removes both collections; "vndr-cover-options" becomes "cover-none".
    bool DeleteAllItems();

    // Each existing cover that names no paper gets the given size (see SpecialPageItem).
    bool EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height);

    void ReinitializeFromSettings();
    // IObserver: changes of the covers from elsewhere are read back.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;
    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();
    void SuspendChangeNotifications() noexcept { ++m_suspended; }
    void ResumeChangeNotifications() noexcept { --m_suspended; }

private:
    DataModelIds::tagValueEnum GetCoverOptions() const;
    void SetCoverOptions(DataModelIds::tagValueEnum options);
    std::vector<FeatureIdWithContext> GetFeaturesToObserve() const;

    DataModelFeatureServices& m_services;
    Settings& m_settings;
    std::vector<ObserverRegistration> m_registrations;  // empty while not registered
    int m_suspended = 0;
    std::shared_ptr<CoverItem> m_front;
    std::shared_ptr<CoverItem> m_back;
};

}  // namespace pdcore
