/*
 * Holds the selected items, matched by location, with a cursor for walking them. DeselectItem
 * moves the cursor so that a walk in progress neither skips nor repeats an item.
 */
#include "pdcore/datamodel/specialpages/SelectedSpecialPageItems.h"

#include <algorithm>
#include <typeinfo>

namespace pdcore {

void SelectedSpecialPageItems::AddSelectedItem(SpecialPageItemPtr item) {
    // Null is ignored, and so is an item whose location is already selected.
    if (item == nullptr || IsSelected(item->GetLocation())) return;
    m_items.push_back(std::move(item));
}

void SelectedSpecialPageItems::DeselectItem(const FeatureIdWithContext& location) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const SpecialPageItemPtr& item) { return item->GetLocation() == location; });
    if (found == m_items.end()) return;
    // Example: after items 0 and 1 have been returned, the cursor is 2. Removing item 0 makes it
    // 1, which now points at the former item 2.
    if (static_cast<std::size_t>(found - m_items.begin()) < m_index) --m_index;
    m_items.erase(found);
}

bool SelectedSpecialPageItems::IsSelected(const FeatureIdWithContext& location) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const SpecialPageItemPtr& item) { return item->GetLocation() == location; });
}

bool SelectedSpecialPageItems::AreItemsOfOneType() const {
    if (m_items.empty()) return false;
    const auto& front = *m_items.front();
    // typeid on a dereferenced object gives its dynamic type, so two different subclasses of
    // SpecialPageItem count as different types.
    const std::type_info& first = typeid(front);
    return std::all_of(m_items.begin(), m_items.end(), [&](const SpecialPageItemPtr& item) {
        const auto& each = *item;
        return typeid(each) == first;
    });
}

SpecialPageItemPtr SelectedSpecialPageItems::GetFirstSelectedItem() {
    ResetIndex();
    return HasMoreSelectedItems() ? GetNextSelectedItem() : nullptr;
}

SpecialPageItemPtr SelectedSpecialPageItems::GetNextSelectedItem() {
    return HasMoreSelectedItems() ? m_items[m_index++] : nullptr;
}

CKString SelectedSpecialPageItems::GetPagesControlString() const {
    CKString text;
    for (const SpecialPageItemPtr& item : m_items) {
        const CKString pages = item->GetPagesControlString();
        // Items without pages, such as inserts before the first page, add neither an empty entry
        // nor an extra comma.
        if (pages.IsEmpty()) continue;
        if (!text.IsEmpty()) text += ", ";
        text += pages;
    }
    return text;
}

}  // namespace pdcore
