#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

// An ordered set of setting paths, one element per distinct path. Copies copy the paths;
// InsertSettingsAndSyncSource makes two sets share path objects on purpose.
//
// The paths are kept in one vector: inserting appends, and the vector is put in order (the first
// of equal paths kept) when the set is next read. Imports insert a path per setting they change
// and read the set once, so this spares them a tree node per path. Nothing may insert into a set
// while walking it, and one set is read by one thread at a time (a read may put it in order).
class SetOfSettingIds {
public:
    using Element = std::shared_ptr<SettingIdWithContext>;

    SetOfSettingIds() = default;
    SetOfSettingIds(const SetOfSettingIds& other);
    SetOfSettingIds& operator=(const SetOfSettingIds& other);
    SetOfSettingIds(SetOfSettingIds&&) noexcept = default;
    SetOfSettingIds& operator=(SetOfSettingIds&&) noexcept = default;

    void InsertSetting(const SettingIdWithContext& setting) { InsertSetting(Element(setting.Clone())); }
    void InsertSetting(Element setting);
    void InsertSettings(const SetOfSettingIds& other);
    // Inserts every element of other; where this set already holds an equal path, other's
    // element is replaced by this set's, so both share one object.
    void InsertSettingsAndSyncSource(SetOfSettingIds& other);
    bool Contains(const SettingIdWithContext& setting) const;
    bool IsEmpty() const noexcept { return m_settings.empty(); }
    std::size_t Size() const {
        Normalize();
        return m_settings.size();
    }
    void Clear() noexcept {
        m_settings.clear();
        m_ordered = true;
    }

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
        Normalize();
        out.insert(out.end(), m_settings.begin(), m_settings.end());
    }

    std::vector<Element>::const_iterator begin() const {
        Normalize();
        return m_settings.cbegin();
    }
    std::vector<Element>::const_iterator end() const {
        Normalize();
        return m_settings.cend();
    }

private:
    // Puts the vector in order and drops the later of equal paths.
    void Normalize() const;

    mutable std::vector<Element> m_settings;
    mutable bool m_ordered = true;
};

}  // namespace pdcore
