#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

// What one import works on and what it has changed so far. An import never writes into its
// destination stores while it runs: it fills private working lists in place of their root
// lists, and only Commit puts the result in place. An import that fails half-way therefore leaves every
// destination as it was (input from files and the registry may be damaged or hostile).
class ImportState {
public:
    ImportState() = default;
    ImportState(const ImportState&) = delete;
    ImportState& operator=(const ImportState&) = delete;
    virtual ~ImportState() = default;

    // Puts the imported content in place in the destination store(s). Only the first call acts.
    virtual void Commit() = 0;
    virtual bool IsCommitted() const = 0;
};

// The import state of one settings store.
class SingleSettingsImportState : public ImportState {
public:
    // The filter must outlive the state.
    SingleSettingsImportState(Settings& destination, const AttributeFilter& filter);

    Settings& GetDestination() noexcept { return m_destination; }
    const Settings& GetDestination() const noexcept { return m_destination; }
    const AttributeFilter& GetFilter() const noexcept { return m_filter; }
    // The list the import reads and writes in place of the destination's root list: a copy of
    // it, made on first use, unless the import handed in a list of its own first.
    ListOfAttributes& GetWorkingList();
    const ListOfAttributes& GetWorkingList() const;
    bool HasWorkingList() const noexcept { return m_working != nullptr; }
    // A working list the import built itself. It may share elements with the destination's
    // root list where the import leaves them as they are, and must own every element it changes.
    void SetWorkingList(std::unique_ptr<ListOfAttributes> working) { m_working = std::move(working); }

    // Settings whose value or state the import changed, and settings it removed.
    SetOfSettingIds& GetChangedSettings() noexcept { return m_changed; }
    const SetOfSettingIds& GetChangedSettings() const noexcept { return m_changed; }
    SetOfSettingIds& GetDeletedSettings() noexcept { return m_deleted; }
    const SetOfSettingIds& GetDeletedSettings() const noexcept { return m_deleted; }
    bool HasChanges() const noexcept { return !m_changed.IsEmpty() || !m_deleted.IsEmpty(); }

    // A list of values whose items the preparation removed, with how many it held; the items
    // past the list's final length are deleted settings (see AttributeTranslator::CommitImport).
    struct EmptiedList {
        SettingIdWithContext path;
        std::size_t previousCount;
    };
    void AddEmptiedList(const SettingIdWithContext& path, std::size_t previousCount) {
        m_emptiedLists.push_back({path, previousCount});
    }
    const std::vector<EmptiedList>& GetEmptiedLists() const noexcept { return m_emptiedLists; }

    // The working list's elements become the destination's content, as one recorded change of
    // its root; nothing happens when the import changed nothing.
    void Commit() override;
    bool IsCommitted() const override { return m_committed; }

private:
    Settings& m_destination;
    const AttributeFilter& m_filter;
    std::unique_ptr<ListOfAttributes> m_working;
    SetOfSettingIds m_changed;
    SetOfSettingIds m_deleted;
    std::vector<EmptiedList> m_emptiedLists;
    bool m_committed = false;
};

// The import state of a format that fills several stores at once: one state per store, all
// committed together once every part has been read.
class MultipleSettingsImportState : public ImportState {
public:
    // Adds the state of one store; returns it.
    SingleSettingsImportState& AddSettings(Settings& destination, const AttributeFilter& filter);
    // The state of that store, or nullptr when it takes no part.
    SingleSettingsImportState* GetStateFor(const Settings& destination);
    std::size_t GetSize() const noexcept { return m_states.size(); }
    SingleSettingsImportState& GetAt(std::size_t index) { return *m_states.at(index); }
    const SingleSettingsImportState& GetAt(std::size_t index) const { return *m_states.at(index); }

    void Commit() override;
    bool IsCommitted() const override { return m_committed; }

private:
    std::vector<std::unique_ptr<SingleSettingsImportState>> m_states;
    bool m_committed = false;
};

}  // namespace pdcore
