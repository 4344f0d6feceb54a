/*
 * Keeps the job's inserted sheets as a list of InsertItem. Adding appends one copy of a template
 * for each after page. Inserts after one page keep their list order, and promotion and demotion
 * change that order by swapping an insert with the adjacent insert after the same page. The
 * selection is mapped to this list's positions by location before anything moves.
 */
#include "pdcore/datamodel/specialpages/InsertList.h"

#include <algorithm>

#include "pdcore/datamodel/specialpages/SelectedSpecialPageItems.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"

namespace pdcore {

using namespace specialpages;

InsertList::InsertList(DataModelFeatureServices& services, Settings& settings)
    : SpecialPageItemList(services, settings, FeatureId(kInsertSheet), kObserverId) {}

SpecialPageItemPtr InsertList::CreateItem(std::uint32_t index) {
    return std::make_shared<InsertItem>(GetSettings(), GetLocationFeatureRelativeIdWithContext(index));
}

SpecialPageItemPtr InsertList::CreateSpecialPageItemFromSettings(std::uint32_t index) {
    SpecialPageItemPtr item = CreateItem(index);
    item->ReinitializeFromSettings();
    return item;
}

std::vector<FeatureId> InsertList::GetFeaturesToIgnoreWhenComparing() const {
    return {FeatureId(kInsertAfterPageNumber)};
}

void InsertList::AddInserts(const std::vector<std::uint32_t>& afterPages, const InsertItem& templateItem,
                            ListOfValuesChangeDetails& details) {
    // After pages are appended in the given order, duplicates included, so a repeated page gets
    // several inserts in that order.
    for (const std::uint32_t afterPage : afterPages) {
        AppendCopyOf(
            templateItem, [&](SpecialPageItem& item) { static_cast<InsertItem&>(item).SetAfterPage(afterPage); },
            details);
    }
}

void InsertList::EditAndCreateInserts(const std::vector<std::uint32_t>& afterPages, InsertItem& editedItem,
                                      ListOfValuesChangeDetails& details) {
    // The edited item is marked to be deleted but is still used as the template for every copy.
    editedItem.SetToBeDeleted(true);
    AddInserts(afterPages, editedItem, details);
}

bool InsertList::FindNeighbour(std::uint32_t index, int direction, std::uint32_t& neighbour) const {
    const auto& items = GetItems();
    // Computed in 64 bits, so position 0 moving back gives -1 instead of wrapping.
    const std::int64_t candidate = static_cast<std::int64_t>(index) + direction;
    if (candidate < 0 || candidate >= static_cast<std::int64_t>(items.size())) return false;
    const SpecialPageItem& mine = *items[index];
    const SpecialPageItem& other = *items[static_cast<std::size_t>(candidate)];
    // Only the adjacent position is examined. A temporary or marked item there blocks the move,
    // and so does a temporary item being moved.
    if (other.IsTemporary() || other.IsToBeDeleted() || mine.IsTemporary()) return false;
    if (other.GetStartingPage() != mine.GetStartingPage()) return false;
    neighbour = static_cast<std::uint32_t>(candidate);
    return true;
}

std::vector<std::uint32_t> InsertList::SelectedPositions(const SelectedSpecialPageItems& selection) const {
    std::vector<std::uint32_t> positions;
    for (const SpecialPageItemPtr& selected : selection.GetItems()) {
        // Selected items that this list has no corresponding item for are skipped.
        if (const SpecialPageItemPtr item = GetCorrespondingItem(selected->GetLocation())) {
            positions.push_back(item->GetSettingsIndex());
        }
    }
    return positions;
}

bool InsertList::IsMovable(const SelectedSpecialPageItems& selection, int direction) const {
    const std::vector<std::uint32_t> positions = SelectedPositions(selection);
    std::uint32_t neighbour = 0;
    // Only the first selected insert, in the order of selecting, is checked.
    return !positions.empty() && FindNeighbour(positions.front(), direction, neighbour);
}

bool InsertList::AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const {
    return IsMovable(selection, -1);
}

bool InsertList::AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const {
    return IsMovable(selection, +1);
}

bool InsertList::Move(const SelectedSpecialPageItems& selection, int direction, ListOfValuesChangeDetails& details) {
    std::vector<std::uint32_t> positions = SelectedPositions(selection);
    // The one nearest the end it moves to goes first, so a selected block moves as one.
    std::sort(positions.begin(), positions.end());
    if (direction > 0) std::reverse(positions.begin(), positions.end());
    // Marks the positions that hold selected inserts; each swap moves the mark along with its
    // insert.
    std::vector<bool> selected(GetSize(), false);
    for (const std::uint32_t position : positions) selected[position] = true;
    bool moved = false;
    for (const std::uint32_t position : positions) {
        std::uint32_t neighbour = 0;
        // A selected neighbour blocks the move, so a block keeps its order. Example: inserts after
        // one page sit at 2, 3 and 4, with 3 and 4 selected. When promoting, 3 swaps with 2 and
        // clears the mark on 3, then 4 swaps with 3, leaving the pair at 2 and 3. If 2 were first
        // after its page, 3 would stay and 4 would stop behind it.
        if (!FindNeighbour(position, direction, neighbour) || selected[neighbour]) continue;
        SwapInserts(position, neighbour, details);
        selected[position] = false;
        selected[neighbour] = true;
        moved = true;
    }
    return moved;
}

bool InsertList::PromoteInserts(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details) {
    return Move(selection, -1, details);
}

bool InsertList::DemoteInserts(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details) {
    return Move(selection, +1, details);
}

}  // namespace pdcore
