/*
 * Keeps a bounded trail of step lines joined by "\r\n" for error reports, and queues or withdraws
 * change notifications on a store's observer manager. NoteStep appends a line and drops the oldest
 * lines once the count passes kMaxContextLines. GetLiteralContextErrorDisplay keeps a cached
 * CKString in step with that text. Both notification helpers do nothing when the store has no
 * observer manager.
 */
#include "pdcore/datamodel/translators/AttributeTransformer.h"

#include <algorithm>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Lines are counted and cut by bytes: the separator is ASCII, and the text grows to kMaxContextLines
// lines, which a search by characters would walk twice on every step.
std::size_t CountLines(const CKString& text) {
    // An empty text has no lines; otherwise the count is the number of separators plus one, so
    // "a\r\nb" gives 2.
    if (text.IsEmpty()) return 0;
    std::size_t lines = 1;
    for (std::size_t at = text.str().find("\r\n"); at != std::string::npos; at = text.str().find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

}  // namespace

void AttributeTransformer::SetContextErrorDisplay(const CKString& text) {
    m_contextText = text.str();
    m_contextLines = CountLines(text);
}

const CKString& AttributeTransformer::GetLiteralContextErrorDisplay() const {
    // The cached string is rebuilt only when it differs from the text, so repeated calls with no
    // new steps copy nothing.
    if (m_contextErrorDisplay.str() != m_contextText) m_contextErrorDisplay = CKString(m_contextText);
    return m_contextErrorDisplay;
}

void AttributeTransformer::NoteStep(const CKString& line) const {
    // The text is kept in one string that is cut in place, so a step costs no allocation once the
    // text has reached its size.
    if (!m_contextText.empty()) m_contextText += "\r\n";
    m_contextText += line.str();
    m_contextLines += std::max<std::size_t>(1, CountLines(line));  // an empty line still counts
    if (m_contextLines <= kMaxContextLines) return;
    // With 64 lines held and a two-line step appended, the count is 66; the loop moves cut past
    // the first two separators and one erase drops both old lines.
    std::size_t cut = 0;
    while (m_contextLines > kMaxContextLines) {
        const std::size_t at = m_contextText.find("\r\n", cut);
        // When no separator remains, the one line left is kept whatever the count.
        if (at == std::string::npos) break;
        cut = at + 2;
        --m_contextLines;
    }
    m_contextText.erase(0, cut);
}

CKString AttributeTransformer::GetFormattedContextErrorDisplay() const {
    return KavonUtilities::SafeFormatString(
        "\r\n###Start of context in which this error occurred:###\r\n%s\r\n###End of context in which this error "
        "occurred.###\r\n\r\n",
        m_contextText.c_str());
}

void AttributeTransformer::ReportSettingsAffectedByOperation(const Settings& settings, const SetOfSettingIds& changed,
                                                             const SetOfSettingIds& deleted) {
    FeatureChangeObserverManager* manager = settings.GetConstructionRecord().observerManager;
    if (manager == nullptr) return;
    const FeatureChangeId change(FEAT_CHANGE_VALUE_CHANGED);
    for (const auto& setting : changed) manager->AddNotification(settings.GetSettingsInstanceId(), *setting, change);
    // Deleted settings are reported with the same value-changed kind as changed ones.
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
    // Every kind in the table is withdrawn for each deleted setting, whether or not one was
    // queued.
    for (const auto& setting : deleted) {
        for (const FeatureChangeEnum kind : kinds) {
            manager->RevokeNotification(settings.GetSettingsInstanceId(), *setting, FeatureChangeId(kind));
        }
    }
}

}  // namespace pdcore
