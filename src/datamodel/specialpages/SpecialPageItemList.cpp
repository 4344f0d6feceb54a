/*
 * Keeps a vector of item objects in step with a list of values stored in Settings at m_rootPath,
 * so item i mirrors element i and carries i as its settings index. Each change made here writes
 * the settings, then reorders or renumbers the items and records added, deleted or moved positions
 * in the caller's ListOfValuesChangeDetails. Changes arriving through the observer registrations
 * are read back by ReinitializeFromSettings unless suspended. Operations that shift positions
 * recompute m_currentTemporaryIndex and clamp the iteration cursor.
 */
#include "pdcore/datamodel/specialpages/SpecialPageItemList.h"

#include <algorithm>
#include <numeric>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/SelectedSpecialPageItems.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

using namespace DataModelIds;

SpecialPageItemList::SpecialPageItemList(DataModelFeatureServices& services, Settings& settings, const FeatureId& root,
                                         unsigned int observerId)
    : m_services(services), m_settings(settings), m_root(root), m_rootPath(root), m_observerId(observerId) {}

// Clearing the registrations is all that unregistering does here, the same as
// UnregisterForChangeNotifications.
SpecialPageItemList::~SpecialPageItemList() {
    UnregisterForChangeNotifications();
}

// Only the settings instance of each notification is checked, not its path; the paths were chosen
// at registration. A bundle rereads at most once, however many of its notifications concern the
// current settings.
void SpecialPageItemList::ProcessNotification(const INotification& notification, unsigned int) {
    if (m_suspended > 0) return;
    bool ours = false;
    auto look = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        if (change != nullptr && change->GetSettingsInstanceId().GetEnum() == SETTINGS_CURRENT) ours = true;
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) look(single);
    } else {
        look(notification);
    }
    if (ours) ReinitializeFromSettings();
}

// The four-iterator std::equal returns false when the lists differ in length, so no item is
// compared past the shorter end.
bool SpecialPageItemList::IsEqual(const SpecialPageItemList& other) const {
    return m_root == other.m_root &&
           std::equal(m_items.begin(), m_items.end(), other.m_items.begin(), other.m_items.end(),
                      [](const SpecialPageItemPtr& a, const SpecialPageItemPtr& b) { return a->IsEqual(*b); });
}

FeatureIdWithContext SpecialPageItemList::GetLocationFeatureRelativeIdWithContext(std::uint32_t index) const {
    FeatureIdWithContext path(m_rootPath);
    path.PushItem(index);
    return path;
}

// The second path adds a FEATURE_ANY step below the root so that changes inside the list's
// elements are observed as well as the list itself.
std::vector<FeatureIdWithContext> SpecialPageItemList::GetFeaturesToObserve() const {
    FeatureIdWithContext inside(m_rootPath);
    inside.PushFeature(FeatureId(FEATURE_ANY));
    return {m_rootPath, inside};
}

// A missing value, or one of another type, counts as an empty list, so the first item added to an
// unset list goes to index 0.
std::uint32_t SpecialPageItemList::GetStoredSize() const {
    const AttributeValue* stored = m_settings.GetAttributeValue(m_rootPath);
    if (stored == nullptr || stored->GetAttributeValueType() != AVTE_LISTOFVALUES) return 0;
    return static_cast<std::uint32_t>(static_cast<const ListOfValues*>(stored)->GetNumberOfAttributes());
}

// The index comes from the stored count rather than m_items, and is set before WriteToSettings so
// the fields land in the new element. Nothing is recorded in change details here.
void SpecialPageItemList::AddItemToEndOfList(SpecialPageItemPtr item) {
    item->SetSettingsIndex(GetStoredSize());
    item->WriteToSettings();
    m_items.push_back(std::move(item));
}

// The temporary mark is set before the write, and the new position becomes the current temporary
// item.
SpecialPageItemPtr SpecialPageItemList::CreateTemporaryItem() {
    const std::uint32_t index = GetStoredSize();
    SpecialPageItemPtr item = CreateItem(index);
    item->SetTemporary(true);
    item->WriteToSettings();
    m_items.push_back(item);
    m_currentTemporaryIndex = static_cast<std::int32_t>(index);
    return item;
}

// The clone still carries the source's location, so the index must change before CopySettingsFrom;
// otherwise that method would see the same settings and location and skip the copy.
void SpecialPageItemList::AppendCopy(const SpecialPageItemPtr& item, const SpecialPageItem& source,
                                     ListOfValuesChangeDetails& details) {
    const std::uint32_t index = GetStoredSize();
    item->SetSettingsIndex(index);
    item->CopySettingsFrom(source);
    m_items.push_back(item);
    details.RecordAdded(index);
}

std::uint32_t SpecialPageItemList::GetSizeWithoutTemporariesAndDeletedItems() const {
    return static_cast<std::uint32_t>(std::count_if(m_items.begin(), m_items.end(), [](const SpecialPageItemPtr& item) {
        return !item->IsTemporary() && !item->IsToBeDeleted();
    }));
}

SpecialPageItemPtr SpecialPageItemList::GetCorrespondingItem(const FeatureIdWithContext& location) const {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const SpecialPageItemPtr& item) { return item->GetLocation() == location; });
    return found == m_items.end() ? nullptr : *found;
}

bool SpecialPageItemList::ContainsItem(const SpecialPageItem& item) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const SpecialPageItemPtr& mine) { return mine->IsEqual(item); });
}

// Indices are sorted, deduplicated and stripped of out-of-range values: with five items, {4, 1, 4,
// 9} becomes {1, 4}. The parameter is a copy, so the caller's vector is untouched.
bool SpecialPageItemList::DeleteIndices(std::vector<std::uint32_t> indices, ListOfValuesChangeDetails& details) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(std::remove_if(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= m_items.size(); }),
                  indices.end());
    if (indices.empty()) return false;
    m_settings.DeleteListItems(m_rootPath, indices);
    // Later elements move up: the items follow them, from the back so positions stay valid.
    for (auto index = indices.rbegin(); index != indices.rend(); ++index) {
        m_items.erase(m_items.begin() + *index);
        details.RecordDeleted(*index);
    }
    // Renumbering follows the shift: removing 1 and 4 from five items turns the old 0, 2 and 3
    // into 0, 1 and 2.
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetSettingsIndex() != i) m_items[i]->SetSettingsIndex(i);
    }
    // The item being edited keeps its mark wherever it went.
    m_currentTemporaryIndex = -1;
    // If several items are temporary, the last one found becomes current.
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->IsTemporary()) m_currentTemporaryIndex = static_cast<std::int32_t>(i);
    }
    m_iterationIndex = std::min(m_iterationIndex, m_items.size());
    return true;
}

bool SpecialPageItemList::DeleteItem(const FeatureIdWithContext& location, ListOfValuesChangeDetails& details) {
    const SpecialPageItemPtr item = GetCorrespondingItem(location);
    if (item == nullptr) return false;
    return DeleteIndices({item->GetSettingsIndex()}, details);
}

// Selected items are matched by location, so the selection may hold objects other than this
// list's; those at no known location are ignored.
bool SpecialPageItemList::DeleteItems(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> indices;
    for (const SpecialPageItemPtr& selected : selection.GetItems()) {
        if (const SpecialPageItemPtr item = GetCorrespondingItem(selected->GetLocation())) {
            indices.push_back(item->GetSettingsIndex());
        }
    }
    return DeleteIndices(std::move(indices), details);
}

bool SpecialPageItemList::DeleteAllItems(ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> indices(m_items.size());
    std::iota(indices.begin(), indices.end(), 0u);
    return DeleteIndices(std::move(indices), details);
}

bool SpecialPageItemList::DeleteItemsMarkedForDeletion(ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->IsToBeDeleted()) indices.push_back(i);
    }
    return DeleteIndices(std::move(indices), details);
}

bool SpecialPageItemList::DeleteTemporaryItems(ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->IsTemporary()) indices.push_back(i);
    }
    return DeleteIndices(std::move(indices), details);
}

bool SpecialPageItemList::PostProcessAddOrEditChanges(ListOfValuesChangeDetails& details) {
    // Both calls run before their results are combined, so a deletion does not skip the sort, and
    // the sort sees only the remaining items.
    const bool deleted = DeleteItemsMarkedForDeletion(details);
    const bool moved = SortListAndSettingsByPages(details);
    return deleted || moved;
}

bool SpecialPageItemList::SortListAndSettingsByPages(ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0u);
    // Temporary items go after all others; among the rest LessThan decides, and stable_sort keeps
    // ties in their current order. Items [temporary, page 5, page 2] give order [2, 1, 0].
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const SpecialPageItem& left = *m_items[a];
        const SpecialPageItem& right = *m_items[b];
        if (left.IsTemporary() != right.IsTemporary()) return right.IsTemporary();
        return left.LessThan(right);
    });
    bool moved = false;
    for (std::uint32_t i = 0; i < order.size(); ++i) moved = moved || order[i] != i;
    if (!moved) return false;

    // The elements are rearranged as one change of the list: one step to undo, one report.
    const AttributeValue* stored = m_settings.GetAttributeValue(m_rootPath);
    if (stored != nullptr && stored->GetAttributeValueType() == AVTE_LISTOFVALUES) {
        const auto& list = static_cast<const ListOfValues&>(*stored);
        // The settings are rewritten only when they hold as many elements as there are items;
        // element k of the new list is old element order[k].
        if (list.GetNumberOfAttributes() == m_items.size()) {
            ListOfValues sorted(list.GetElementSyntax());
            for (const std::uint32_t from : order) {
                sorted.AddAttributeValue(list.GetAttributeValueByIndex(from).Clone());
            }
            sorted.SetIsSpecified(list.IsSpecified());
            m_settings.SetValue(m_rootPath, sorted);
        }
    }
    std::vector<SpecialPageItemPtr> items;
    items.reserve(m_items.size());
    m_currentTemporaryIndex = -1;
    for (std::uint32_t to = 0; to < order.size(); ++to) {
        const std::uint32_t from = order[to];
        items.push_back(m_items[from]);
        // Only items whose position changed are renumbered and reported: in the example above,
        // moves 2 to 0 and 0 to 2 are recorded and item 1 stays.
        if (from != to) {
            items.back()->SetSettingsIndex(to);
            details.RecordMoved(from, to);
        }
        if (items.back()->IsTemporary()) m_currentTemporaryIndex = static_cast<std::int32_t>(to);
    }
    m_items = std::move(items);
    return true;
}

// Both entries are cloned before either is written, so the second write still uses the value read
// before the first one changed the settings.
void SpecialPageItemList::SwapItems(std::uint32_t a, std::uint32_t b, ListOfValuesChangeDetails& details) {
    if (a == b || a >= m_items.size() || b >= m_items.size()) return;
    const ListOfAttributes* first = m_items[a]->GetStoredEntry();
    const ListOfAttributes* second = m_items[b]->GetStoredEntry();
    if (first == nullptr || second == nullptr) return;
    const std::unique_ptr<AttributeValue> firstCopy = first->Clone();
    const std::unique_ptr<AttributeValue> secondCopy = second->Clone();
    m_settings.SetValue(m_items[a]->GetLocation(), *secondCopy);
    m_settings.SetValue(m_items[b]->GetLocation(), *firstCopy);
    std::swap(m_items[a], m_items[b]);
    m_items[a]->SetSettingsIndex(a);
    m_items[b]->SetSettingsIndex(b);
    details.RecordMoved(a, b);
    details.RecordMoved(b, a);
    // The current temporary index follows its item to the other position.
    if (m_currentTemporaryIndex == static_cast<std::int32_t>(a)) {
        m_currentTemporaryIndex = static_cast<std::int32_t>(b);
    } else if (m_currentTemporaryIndex == static_cast<std::int32_t>(b)) {
        m_currentTemporaryIndex = static_cast<std::int32_t>(a);
    }
}

// Items beyond the stored count are dropped; the rest are renumbered, lose their delete marks and
// reread their fields; missing positions get new items. With three items and five stored elements,
// items 3 and 4 are created.
void SpecialPageItemList::ReinitializeFromSettings() {
    const std::uint32_t size = GetStoredSize();
    if (m_items.size() > size) m_items.resize(size);
    for (std::uint32_t index = 0; index < m_items.size(); ++index) {
        SpecialPageItem& item = *m_items[index];
        if (item.GetSettingsIndex() != index) item.SetSettingsIndex(index);
        item.SetToBeDeleted(false);
        item.ReinitializeFromSettings();
    }
    m_items.reserve(size);
    for (auto index = static_cast<std::uint32_t>(m_items.size()); index < size; ++index) {
        m_items.push_back(CreateSpecialPageItemFromSettings(index));
    }
    // Temporary marks are not cleared here; only a current index beyond the new size is reset.
    if (m_currentTemporaryIndex >= static_cast<std::int32_t>(size)) m_currentTemporaryIndex = -1;
    m_iterationIndex = std::min(m_iterationIndex, m_items.size());
}

void SpecialPageItemList::RestoreItems(std::vector<SpecialPageItemPtr> items) {
    m_items = std::move(items);
    ReinitializeFromSettings();
}

std::vector<std::uint32_t> SpecialPageItemList::GetTemporaryIndices() const {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->IsTemporary()) indices.push_back(i);
    }
    return indices;
}

// Each listed index in range is marked; the current temporary item becomes the last valid one in
// list order, not the largest. With no valid index it stays -1.
void SpecialPageItemList::MarkTemporaryItems(const std::vector<std::uint32_t>& indices) {
    m_currentTemporaryIndex = -1;
    for (const SpecialPageItemPtr& item : m_items) item->SetTemporary(false);
    for (const std::uint32_t index : indices) {
        if (index >= m_items.size()) continue;
        m_items[index]->SetTemporary(true);
        m_currentTemporaryIndex = static_cast<std::int32_t>(index);
    }
}

// A negative or out-of-range index only clears the current index; the mark on the previously
// current item is left as it is.
void SpecialPageItemList::SetCurrentTemporaryItem(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_items.size()) {
        m_items[static_cast<std::size_t>(index)]->SetTemporary(true);
        m_currentTemporaryIndex = index;
    } else {
        m_currentTemporaryIndex = -1;
    }
}

bool SpecialPageItemList::EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height) {
    bool wrote = false;
    // The item call is evaluated before `|| wrote`, so every item is processed even after one has
    // written.
    for (const SpecialPageItemPtr& item : m_items) wrote = item->EnsurePaperSizeIsSpecified(width, height) || wrote;
    return wrote;
}

void SpecialPageItemList::RegisterForChangeNotifications() {
    // Calling again while registered does nothing, so each observed path is registered once.
    if (!m_registrations.empty()) return;
    FeatureChangeObserverManager& changes = m_services.GetFeatureChangeObserverManagerRef();
    for (const FeatureIdWithContext& path : GetFeaturesToObserve()) {
        m_registrations.push_back(changes.RegisterScopedObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), path,
                                                                 FeatureChangeId(FEAT_CHANGE_ANY), m_observerId));
    }
}

void SpecialPageItemList::UnregisterForChangeNotifications() {
    m_registrations.clear();
}

}  // namespace pdcore
