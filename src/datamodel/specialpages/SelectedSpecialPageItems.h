#pragma once

#include <cstddef>
#include <vector>

#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

namespace pdcore {

// The items a person has selected, in the order of selecting.
class SelectedSpecialPageItems {
public:
    // An item already selected (same location) is not added again.
    void AddSelectedItem(SpecialPageItemPtr item);
    void DeselectItem(const FeatureIdWithContext& location);
    bool IsSelected(const FeatureIdWithContext& location) const;
    bool AreAnySelected() const noexcept { return !m_items.empty(); }
    // Whether all selected items are of one kind (and at least one is selected).
    bool AreItemsOfOneType() const;
    std::size_t GetNumberSelected() const noexcept { return m_items.size(); }
    // Starts the iteration over; null when nothing is selected.
    SpecialPageItemPtr GetFirstSelectedItem();
    SpecialPageItemPtr GetNextSelectedItem();
    bool HasMoreSelectedItems() const noexcept { return m_index < m_items.size(); }
    void ResetIndex() noexcept { m_index = 0; }
    void Empty() noexcept {
        m_items.clear();
        m_index = 0;
    }
    const std::vector<SpecialPageItemPtr>& GetItems() const noexcept { return m_items; }
    // The pages of the selected items, comma-separated ("1-3, 7"); items without pages add nothing.
    CKString GetPagesControlString() const;

private:
    std::vector<SpecialPageItemPtr> m_items;
    std::size_t m_index = 0;
};

}  // namespace pdcore
