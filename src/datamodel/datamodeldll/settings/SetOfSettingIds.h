#pragma once

#include <memory>
#include <set>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

// An ordered set of setting paths, one element per distinct path. Copies copy the paths;
// InsertSettingsAndSyncSource makes two sets share path objects on purpose.
class SetOfSettingIds {
public:
    using Element = std::shared_ptr<SettingIdWithContext>;

    SetOfSettingIds() = default;
    SetOfSettingIds(const SetOfSettingIds& other);
    SetOfSettingIds& operator=(const SetOfSettingIds& other);
    SetOfSettingIds(SetOfSettingIds&&) noexcept = default;
    SetOfSettingIds& operator=(SetOfSettingIds&&) noexcept = default;

    void InsertSetting(const SettingIdWithContext& setting) { m_settings.insert(setting.Clone()); }
    void InsertSetting(Element setting) { m_settings.insert(std::move(setting)); }
    void InsertSettings(const SetOfSettingIds& other);
    // Inserts every element of other; where this set already holds an equal path, other's
    // element is replaced by this set's, so both share one object.
    void InsertSettingsAndSyncSource(SetOfSettingIds& other);
    bool Contains(const SettingIdWithContext& setting) const;
    bool IsEmpty() const noexcept { return m_settings.empty(); }
    std::size_t Size() const noexcept { return m_settings.size(); }
    void Clear() noexcept { m_settings.clear(); }

    void ForEach(SettingIdWithContextOperator& op) const;
    // Visits the elements of this set that other contains too.
    void ForEach(SettingIdWithContextOperator& op, const SetOfSettingIds& other) const;
    void ForEachConditionallyRemove(SettingIdWithContextOperator& op);
    void RemoveEachThatStartsWith(const SettingIdWithContext& prefix);
    void RemoveSettingsIfInThisSet(const SetOfSettingIds& other);
    // Removes every element held by this set alone.
    void RemoveUnsharedIds();
    void EnsureParentListOfValuesHaveItemIds();
    void PopulateVector(std::vector<Element>& out) const {
        out.insert(out.end(), m_settings.begin(), m_settings.end());
    }

    auto begin() const noexcept { return m_settings.begin(); }
    auto end() const noexcept { return m_settings.end(); }

private:
    std::set<Element, SettingIdWithContextPointerLess> m_settings;
};

}  // namespace pdcore
