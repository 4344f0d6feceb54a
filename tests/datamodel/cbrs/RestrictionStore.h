/*
 * Builds the settings paths of a context-based restriction entry and writes values at them, in the
 * form an imported restriction document leaves. A path runs from the restrictions list item
 * through its context to a job-creation-times list item and its children, or from the list item to
 * its restricted collection. MakeRestrictionStore gives a standalone restriction settings store
 * for tests that need no manager.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore::cbrtest {

// Writes restriction entries into a store the way an imported restriction document leaves them.
class RestrictionWriter {
public:
    explicit RestrictionWriter(Settings& settings) : m_settings(settings) {}

    // entry is the list item number under the context-based restrictions feature.
    static SettingIdWithContext Entry(std::uint32_t entry) {
        SettingIdWithContext path{FeatureId(CbrIds::kContextBasedRestrictions)};
        path.PushListOfValuesItemId(ListOfValuesItemId(entry));
        return path;
    }
    static SettingIdWithContext Context(std::uint32_t entry) { return Child(Entry(entry), CbrIds::kContext); }
    // Appends item as a list item under the job creation times of that entry's context.
    static SettingIdWithContext Times(std::uint32_t entry, std::uint32_t item) {
        SettingIdWithContext path = Child(Context(entry), CbrIds::kJobCreationTimes);
        path.PushListOfValuesItemId(ListOfValuesItemId(item));
        return path;
    }
    // Copies the path before pushing, so the caller's path is left untouched; the overload below
    // takes a feature by name.
    static SettingIdWithContext Child(const SettingIdWithContext& path, std::int32_t feature) {
        SettingIdWithContext child(path);
        child.PushSetting(FeatureId(feature));
        return child;
    }
    static SettingIdWithContext Child(const SettingIdWithContext& path, const char* feature) {
        SettingIdWithContext child(path);
        child.PushSetting(FeatureId(CKString(feature)));
        return child;
    }

    void User(std::uint32_t entry, const char* name) {
        m_settings.SetStringValue(Child(Context(entry), CbrIds::kUserName), CKString(name));
    }
    void Applications(std::uint32_t entry, std::initializer_list<const char*> names, bool allBut = false) {
        const std::int32_t feature = allBut ? CbrIds::kApplicationsAllBut : CbrIds::kApplications;
        // As an import leaves them: values of the list feature itself, made at run time.
        ListOfValues list(AVTE_OPTION);
        for (const char* name : names) {
            // Values are made with GetValueIdForStringValue, unlike Options below, which builds
            // ValueId from the feature and name.
            list.AddAttributeValue(
                std::make_unique<OptionValue>(ValueId::GetValueIdForStringValue(FeatureId(feature), CKString(name))));
        }
        m_settings.SetValue(Child(Context(entry), feature), list);
    }
    // One job-creation-times item: days (none: the feature is left out) and periods.
    void Time(std::uint32_t entry, std::uint32_t item, std::initializer_list<const char*> days,
              std::initializer_list<std::pair<std::int32_t, std::int32_t>> periods) {
        // With no days the feature is not written, which readers treat as every day.
        if (days.size() != 0)
            m_settings.SetValue(Child(Times(entry, item), CbrIds::kDaysOfWeek), Options(CbrIds::kDaysOfWeek, days));
        // With no periods the feature is not written, which readers treat as the whole day.
        if (periods.size() != 0) {
            ListOfValues ranges(AVTE_RANGEOFINTEGER);
            // Pairs are stored as given, unchecked, so tests can write reversed or out-of-day
            // ranges.
            for (const auto& [from, to] : periods) {
                ranges.AddAttributeValue(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(from, to)));
            }
            m_settings.SetValue(Child(Times(entry, item), CbrIds::kDayTimePeriods), ranges);
        }
    }
    // A restricted (or, with allBut, the only allowed) values of a top-level feature.
    void Restrict(std::uint32_t entry, const char* feature, std::initializer_list<const char*> values,
                  bool allBut = false) {
        const SettingIdWithContext collection =
            Child(Entry(entry), allBut ? CbrIds::kRestrictedAllBut : CbrIds::kRestricted);
        // The option values are keyed by the enum that the feature's name resolves to.
        m_settings.SetValue(Child(collection, feature), Options(FeatureId(CKString(feature)).GetFeatureEnum(), values));
    }

    static ListOfValues Options(std::int32_t feature, std::initializer_list<const char*> names) {
        ListOfValues list(AVTE_OPTION);
        for (const char* name : names) {
            list.AddAttributeValue(std::make_unique<OptionValue>(ValueId(FeatureId(feature), CKString(name))));
        }
        return list;
    }

private:
    // The writer does not own the store, which must outlive it.
    Settings& m_settings;
};

// Each call makes a new, empty store owned by the caller.
inline std::unique_ptr<Settings> MakeRestrictionStore() {
    SettingsConstructionRecord record;
    record.instance = DataModelIds::SETTINGS_CBRS;
    return std::make_unique<Settings>(record);
}

}  // namespace pdcore::cbrtest
