#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/specialpages/ListOfValuesChangeDetails.h"
#include "pdcore/datamodel/specialpages/SpecialPageItem.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/ObserverRegistration.h"

namespace pdcore {

class DataModelFeatureServices;
class SelectedSpecialPageItems;
class Settings;

// The items of one settings list of special pages ("insert-sheet", "page-overrides"), kept in
// the order of the list's elements: item i mirrors element i. Changes made through the list go to
// the settings at once; changes made to the settings from elsewhere are read back in.
class SpecialPageItemList : public IObserver {
public:
    static constexpr std::uint32_t kMaximumEntries = 250;

    ~SpecialPageItemList() override;
    SpecialPageItemList(const SpecialPageItemList&) = delete;
    SpecialPageItemList& operator=(const SpecialPageItemList&) = delete;

    // IObserver: a change of the list from elsewhere reads the settings again.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;
    virtual void Dump() const {}
    FeatureIdWithContext GetRootFeatureIdWithContext() const { return FeatureIdWithContext(m_root); }
    // The same items in the same order.
    bool IsEqual(const SpecialPageItemList& other) const;
    const FeatureId& GetRootFeatureId() const noexcept { return m_root; }
    const FeatureIdWithContext* GetLocationFeatureIdPtr() const noexcept { return &m_rootPath; }
    // The path of element `index` of the list.
    FeatureIdWithContext GetLocationFeatureRelativeIdWithContext(std::uint32_t index) const;
    // The list, and every setting inside it.
    virtual std::vector<FeatureIdWithContext> GetFeaturesToObserve() const;
    // An item for element `index`, its page fields read from the settings.
    virtual SpecialPageItemPtr CreateSpecialPageItemFromSettings(std::uint32_t index) = 0;
    virtual std::vector<FeatureId> GetFeaturesToIgnoreWhenComparing() const = 0;

    // Stores the item as a new last element (its page fields in an empty entry).
    void AddItemToEndOfList(SpecialPageItemPtr item);
    // A new last element for the editor, with the item's page fields at their defaults.
    SpecialPageItemPtr CreateTemporaryItem();

    std::uint32_t GetSize() const noexcept { return static_cast<std::uint32_t>(m_items.size()); }
    std::uint32_t GetSizeWithoutTemporariesAndDeletedItems() const;
    bool IsEmpty() const noexcept { return m_items.empty(); }
    std::uint32_t GetMaximumEntries() const noexcept { return m_maximumEntries; }
    bool MaximumEntriesReached() const { return GetSizeWithoutTemporariesAndDeletedItems() >= m_maximumEntries; }

    void ResetIndex() noexcept { m_iterationIndex = 0; }
    bool HasMoreItems() const noexcept { return m_iterationIndex < m_items.size(); }
    SpecialPageItemPtr GetNextItem() { return m_items.at(m_iterationIndex++); }
    SpecialPageItem* GetNextItemPtr() { return m_items.at(m_iterationIndex++).get(); }
    const std::vector<SpecialPageItemPtr>& GetItems() const noexcept { return m_items; }

    // The item at that location, or null.
    SpecialPageItemPtr GetCorrespondingItem(const FeatureIdWithContext& location) const;
    bool ContainsItem(const SpecialPageItem& item) const;

    // Each removes the elements from the settings as one change of the list; a location with no
    // item removes nothing. They return whether anything went.
    bool DeleteItem(const FeatureIdWithContext& location, ListOfValuesChangeDetails& details);
    bool DeleteItems(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details);
    bool DeleteAllItems(ListOfValuesChangeDetails& details);
    bool DeleteItemsMarkedForDeletion(ListOfValuesChangeDetails& details);
    bool DeleteTemporaryItems(ListOfValuesChangeDetails& details);

    // Deletes what is marked for deletion and sorts list and settings by pages.
    bool PostProcessAddOrEditChanges(ListOfValuesChangeDetails& details);
    // Orders the items (temporary ones last, the rest stably by pages) and the settings elements
    // with them; returns whether anything moved.
    bool SortListAndSettingsByPages(ListOfValuesChangeDetails& details);
    // The details have been told; they start afresh.
    void ProcessChangeDetailsAfterNotificationsSent(ListOfValuesChangeDetails& details) { details.Clear(); }

    // Reads the items from the settings again. The item objects at positions that still exist are
    // kept (those who hold them see the new contents), and so are their temporary marks.
    void ReinitializeFromSettings();
    // Takes back item objects held before a step that failed (its changes to the settings have
    // been taken back), at their positions then, and reads them again.
    void RestoreItems(std::vector<SpecialPageItemPtr> items);
    // The positions of the temporary items, and marking exactly those positions temporary (as
    // they were before a step that failed).
    std::vector<std::uint32_t> GetTemporaryIndices() const;
    void MarkTemporaryItems(const std::vector<std::uint32_t>& indices);
    // The item at `index` is the one being edited (-1: none).
    void SetCurrentTemporaryItem(std::int32_t index);
    std::int32_t GetCurrentTemporaryItem() const noexcept { return m_currentTemporaryIndex; }

    // Whether the two items' entries agree on everything that does not place them.
    bool AreNonLocationSettingsTheSameForItems(const SpecialPageItem& a, const SpecialPageItem& b) const {
        return a.AreNonLocationSettingsTheSame(b);
    }

    // Every entry that names no paper gets the given size (see SpecialPageItem).
    bool EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height);

    // Observing the settings (done on construction); while suspended, changes are not read back.
    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();
    void SuspendChangeNotifications() noexcept { ++m_suspended; }
    void ResumeChangeNotifications() noexcept { --m_suspended; }

protected:
    SpecialPageItemList(DataModelFeatureServices& services, Settings& settings, const FeatureId& root,
                        unsigned int observerId);

    DataModelFeatureServices& GetFeatureServices() const noexcept { return m_services; }
    Settings& GetSettings() const noexcept { return m_settings; }
    // A new last element holding a copy of the source's entry; the caller sets its page fields
    // with `place` before they are written.
    template <typename Place>
    SpecialPageItemPtr AppendCopyOf(const SpecialPageItem& source, Place&& place, ListOfValuesChangeDetails& details) {
        SpecialPageItemPtr item = source.CloneItem();
        item->SetTemporary(false);
        item->SetToBeDeleted(false);
        place(*item);
        AppendCopy(item, source, details);
        return item;
    }
    // Exchanges two elements of the settings list, and the items with them.
    void SwapItems(std::uint32_t a, std::uint32_t b, ListOfValuesChangeDetails& details);
    // An item of the list's kind with default page fields, at the given position.
    virtual SpecialPageItemPtr CreateItem(std::uint32_t index) = 0;
    // The number of elements the settings hold.
    std::uint32_t GetStoredSize() const;

private:
    void AppendCopy(const SpecialPageItemPtr& item, const SpecialPageItem& source, ListOfValuesChangeDetails& details);
    bool DeleteIndices(std::vector<std::uint32_t> indices, ListOfValuesChangeDetails& details);

    std::uint32_t m_maximumEntries = kMaximumEntries;
    DataModelFeatureServices& m_services;
    Settings& m_settings;
    FeatureId m_root;
    FeatureIdWithContext m_rootPath;
    std::size_t m_iterationIndex = 0;
    std::int32_t m_currentTemporaryIndex = -1;
    std::vector<SpecialPageItemPtr> m_items;
    unsigned int m_observerId;
    std::vector<ObserverRegistration> m_registrations;  // empty while not registered
    int m_suspended = 0;
};

// Keeps a list from reading back the changes its owner makes, for the life of the scope.
class ScopedListSuspension {
public:
    explicit ScopedListSuspension(SpecialPageItemList& list) noexcept : m_list(list) {
        m_list.SuspendChangeNotifications();
    }
    ~ScopedListSuspension() { m_list.ResumeChangeNotifications(); }
    ScopedListSuspension(const ScopedListSuspension&) = delete;
    ScopedListSuspension& operator=(const ScopedListSuspension&) = delete;

private:
    SpecialPageItemList& m_list;
};

}  // namespace pdcore
