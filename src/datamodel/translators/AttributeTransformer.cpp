#include "pdcore/datamodel/translators/AttributeTransformer.h"

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

const CKString kLineBreak("\r\n");

std::size_t CountLines(const CKString& text) {
    if (text.IsEmpty()) return 0;
    std::size_t lines = 1;
    for (int at = text.Find(kLineBreak); at >= 0; at = text.Find(kLineBreak, at + 2)) ++lines;
    return lines;
}

}  // namespace

void AttributeTransformer::SetContextErrorDisplay(const CKString& text) {
    m_contextErrorDisplay = text;
    m_contextLines = CountLines(text);
}

void AttributeTransformer::NoteStep(const CKString& line) const {
    if (!m_contextErrorDisplay.IsEmpty()) m_contextErrorDisplay += kLineBreak;
    m_contextErrorDisplay += line;
    m_contextLines += CountLines(line) == 0 ? 1 : CountLines(line);
    while (m_contextLines > kMaxContextLines) {
        const int cut = m_contextErrorDisplay.Find(kLineBreak);
        if (cut < 0) break;
        m_contextErrorDisplay = m_contextErrorDisplay.Mid(cut + 2);
        --m_contextLines;
    }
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
