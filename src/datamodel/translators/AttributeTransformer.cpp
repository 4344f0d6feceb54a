#include "pdcore/datamodel/translators/AttributeTransformer.h"

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

void AttributeTransformer::NoteStep(const CKString& line) const {
    if (!m_contextErrorDisplay.IsEmpty()) m_contextErrorDisplay += "\r\n";
    m_contextErrorDisplay += line;
}

CKString AttributeTransformer::GetFormattedContextErrorDisplay() const {
    return KavonUtilities::SafeFormatString(
        "\r\n###Start of context in which this error occurred:###\r\n%s\r\n###End of context in which this error "
        "occurred.###\r\n\r\n",
        m_contextErrorDisplay.c_str());
}

void AttributeTransformer::ReportSettingsAffectedByOperation(const Settings& settings, const SetOfSettingIds& changed,
                                                             const SetOfSettingIds& deleted) {
    FeatureChangeObserverManager* manager = settings.GetConstructionRecord().observerManager;
    if (manager == nullptr) return;
    const FeatureChangeId change(FEAT_CHANGE_VALUE_CHANGED);
    for (const auto& setting : changed) manager->AddNotification(settings.GetSettingsInstanceId(), *setting, change);
    for (const auto& setting : deleted) manager->AddNotification(settings.GetSettingsInstanceId(), *setting, change);
}

void AttributeTransformer::RevokeNotificationsForDeletedSettings(const Settings& settings,
                                                                 const SetOfSettingIds& deleted) {
    FeatureChangeObserverManager* manager = settings.GetConstructionRecord().observerManager;
    if (manager == nullptr) return;
    static constexpr FeatureChangeEnum kinds[] = {
        FEAT_CHANGE_STATE_CHANGED,
        FEAT_CHANGE_VALUE_CHANGED,
        FEAT_CHANGE_OPTIONS_STATE_CHANGED,
        FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED,
        FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED,
    };
    for (const auto& setting : deleted) {
        for (const FeatureChangeEnum kind : kinds) {
            manager->RevokeNotification(settings.GetSettingsInstanceId(), *setting, FeatureChangeId(kind));
        }
    }
}

}  // namespace pdcore
