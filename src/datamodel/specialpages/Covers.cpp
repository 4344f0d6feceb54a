/*
 * Keeps the job's front and back cover objects in step with the cover-options setting, which alone
 * decides which covers exist. Every change writes the options and the collections first and then
 * rebuilds m_front and m_back from the settings. This holds for adding a cover, deleting one, and
 * a notification about the current settings. Because of this, the two pointers are only ever
 * derived in ReinitializeFromSettings and never edited directly. Registrations are held in a list
 * that the destructor clears. Suspension is a counter, so nested suspend and resume calls balance.
 */
#include "pdcore/datamodel/specialpages/Covers.h"

#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

using namespace DataModelIds;
using namespace specialpages;

namespace {

// True for the three option values that include a front cover; kCoverNone, kCoverBackOnly and any
// unknown value give false.
bool HasFront(tagValueEnum options) {
    return options == kCoverFrontOnly || options == kCoverBothSame || options == kCoverBothDifferent;
}

bool HasBack(tagValueEnum options) {
    return options == kCoverBackOnly || options == kCoverBothSame || options == kCoverBothDifferent;
}

// Neither cover gives kCoverNone, and both give kCoverBothDifferent, never kCoverBothSame, which
// only AddCover keeps when it is already set.
tagValueEnum OptionsFor(bool front, bool back) {
    if (front && back) return kCoverBothDifferent;
    if (front) return kCoverFrontOnly;
    return back ? kCoverBackOnly : kCoverNone;
}

}  // namespace

// The covers are read at once, but changes from elsewhere arrive only after
// RegisterForChangeNotifications.
Covers::Covers(DataModelFeatureServices& services, Settings& settings) : m_services(services), m_settings(settings) {
    ReinitializeFromSettings();
}

Covers::~Covers() {
    UnregisterForChangeNotifications();
}

tagValueEnum Covers::GetCoverOptions() const {
    ValueId options;
    // An option that is unset or not specified counts as no covers.
    if (m_settings.GetOptionValue(FeatureIdWithContext(kCoverOptions), options) != Settings::READ_SPECIFIED) {
        return kCoverNone;
    }
    return options.GetValueEnum();
}

void Covers::SetCoverOptions(tagValueEnum options) {
    // Writes only when the value differs or is not yet specified, so an equal value that is
    // already specified is not written again.
    if (GetCoverOptions() == options && m_settings.IsSpecified(FeatureIdWithContext(kCoverOptions))) return;
    m_settings.SetOptionValue(FeatureIdWithContext(kCoverOptions), ValueId(options));
}

bool Covers::IsAFrontCover() const {
    return HasFront(GetCoverOptions());
}

bool Covers::IsABackCover() const {
    return HasBack(GetCoverOptions());
}

std::shared_ptr<CoverItem> Covers::AddCover(CoverItem::WhichCoverEnum which) {
    const tagValueEnum options = GetCoverOptions();
    // Example: options kCoverFrontOnly with which COVER_BACK give front and back both true, so the
    // options become kCoverBothDifferent.
    const bool front = HasFront(options) || which == CoverItem::COVER_FRONT;
    const bool back = HasBack(options) || which == CoverItem::COVER_BACK;
    // Both covers alike stay alike; any other combination names what it holds.
    if (!(options == kCoverBothSame && front && back)) SetCoverOptions(OptionsFor(front, back));
    // The collection is written through a temporary item. The returned pointer is the one rebuilt
    // from the settings, and it includes the new cover because the options were set first.
    auto cover = std::make_shared<CoverItem>(m_settings, which);
    cover->WriteToSettings();
    ReinitializeFromSettings();
    return which == CoverItem::COVER_FRONT ? m_front : m_back;
}

bool Covers::DeleteItem(const FeatureIdWithContext& location) {
    const bool front = m_front != nullptr && m_front->GetLocation() == location;
    const bool back = m_back != nullptr && m_back->GetLocation() == location;
    if (!front && !back) return false;
    // Only the matched cover is removed: deleting the back of kCoverBothSame gives front true and
    // back false, so the options become kCoverFrontOnly.
    m_settings.RemoveSetting(location);
    const tagValueEnum options = GetCoverOptions();
    SetCoverOptions(OptionsFor(HasFront(options) && !front, HasBack(options) && !back));
    ReinitializeFromSettings();
    return true;
}

bool Covers::DeleteAllItems() {
    // Reports whether any cover existed beforehand, while the settings are cleared either way.
    const bool had = m_front != nullptr || m_back != nullptr;
    m_settings.RemoveSetting(FeatureIdWithContext(kCoverFront));
    m_settings.RemoveSetting(FeatureIdWithContext(kCoverBack));
    SetCoverOptions(kCoverNone);
    ReinitializeFromSettings();
    return had;
}

bool Covers::EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height) {
    bool wrote = false;
    for (const std::shared_ptr<CoverItem>& cover : {m_front, m_back}) {
        // The call comes before ||, so each existing cover is handled even after an earlier one
        // has written.
        if (cover != nullptr) wrote = cover->EnsurePaperSizeIsSpecified(width, height) || wrote;
    }
    return wrote;
}

void Covers::ReinitializeFromSettings() {
    const tagValueEnum options = GetCoverOptions();
    m_front = HasFront(options) ? std::make_shared<CoverItem>(m_settings, CoverItem::COVER_FRONT) : nullptr;
    m_back = HasBack(options) ? std::make_shared<CoverItem>(m_settings, CoverItem::COVER_BACK) : nullptr;
}

void Covers::ProcessNotification(const INotification& notification, unsigned int) {
    // While suspended, changes are dropped and are not replayed on resume.
    if (m_suspended > 0) return;
    bool ours = false;
    auto look = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        // Only the settings instance id is checked, so any current-settings change in a bundle
        // triggers a single rebuild.
        if (change != nullptr && change->GetSettingsInstanceId().GetEnum() == SETTINGS_CURRENT) ours = true;
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) look(single);
    } else {
        look(notification);
    }
    if (ours) ReinitializeFromSettings();
}

std::vector<FeatureIdWithContext> Covers::GetFeaturesToObserve() const {
    return {FeatureIdWithContext(kCoverOptions)};
}

void Covers::RegisterForChangeNotifications() {
    // A second call while registered does nothing, so no path is registered twice.
    if (!m_registrations.empty()) return;
    FeatureChangeObserverManager& changes = m_services.GetFeatureChangeObserverManagerRef();
    for (const FeatureIdWithContext& path : GetFeaturesToObserve()) {
        m_registrations.push_back(changes.RegisterScopedObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), path,
                                                                 FeatureChangeId(FEAT_CHANGE_ANY), kObserverId));
    }
}

void Covers::UnregisterForChangeNotifications() {
    m_registrations.clear();
}

}  // namespace pdcore
