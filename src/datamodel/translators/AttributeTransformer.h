#pragma once

#include <cstddef>
#include <string>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Base of everything that reads or rewrites a settings store as a whole (the translators, the
// settings importer and validator). Collects one line per step in a context-error text, so that
// a failure deep inside can be reported with the steps that led to it.
class AttributeTransformer {
public:
    AttributeTransformer() = default;
    AttributeTransformer(const AttributeTransformer&) = default;
    AttributeTransformer& operator=(const AttributeTransformer&) = default;
    virtual ~AttributeTransformer() = default;

    void SetContextErrorDisplay(const CKString& text);
    // Adds one line (lines are separated by "\r\n"). A transformer lives as long as its model and
    // notes steps for every operation, so only the newest kMaxContextLines lines are kept.
    void AppendContextErrorDisplay(const CKString& line) { NoteStep(line); }
    const CKString& GetLiteralContextErrorDisplay() const;
    static constexpr std::size_t kMaxContextLines = 64;
    // The text wrapped in the start and end markers of an error context.
    CKString GetFormattedContextErrorDisplay() const;

    static ListOfAttributes& GetListOfAttributesFromSettings(Settings& settings) {
        return settings.GetListOfAttributes();
    }
    static const ListOfAttributes& GetListOfAttributesFromSettings(const Settings& settings) {
        return settings.GetListOfAttributes();
    }

    // Queues FEAT_CHANGE_VALUE_CHANGED on the store's observer manager for every setting of the
    // two sets (nothing when the store reports to no observer manager).
    static void ReportSettingsAffectedByOperation(const Settings& settings, const SetOfSettingIds& changed,
                                                  const SetOfSettingIds& deleted);
    // Withdraws the queued, not yet delivered changes of settings that no longer exist.
    static void RevokeNotificationsForDeletedSettings(const Settings& settings, const SetOfSettingIds& deleted);

protected:
    // AppendContextErrorDisplay for const operations (an export notes its steps too).
    void NoteStep(const CKString& line) const;

private:
    mutable std::string m_contextText;
    mutable std::size_t m_contextLines = 0;
    // m_contextText as a CKString, brought up to date when asked for.
    mutable CKString m_contextErrorDisplay;
};

}  // namespace pdcore
