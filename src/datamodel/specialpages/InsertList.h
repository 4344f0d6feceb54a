#pragma once

#include <vector>

#include "pdcore/datamodel/specialpages/InsertItem.h"
#include "pdcore/datamodel/specialpages/SpecialPageItemList.h"

namespace pdcore {

// The inserted sheets of the job ("insert-sheet"). Inserts after the same page keep the order
// the person gave them; promotion and demotion change it.
class InsertList : public SpecialPageItemList {
public:
    static constexpr unsigned int kObserverId = 26202;

    InsertList(DataModelFeatureServices& services, Settings& settings);

    // One insert per after page, each a copy of the template.
    void AddInserts(const std::vector<std::uint32_t>& afterPages, const InsertItem& templateItem,
                    ListOfValuesChangeDetails& details);
    // The edited insert makes way for one copy of itself per after page.
    void EditAndCreateInserts(const std::vector<std::uint32_t>& afterPages, InsertItem& editedItem,
                              ListOfValuesChangeDetails& details);
    // Moves each selected insert one place towards the front (back) of the inserts after its page,
    // front-most (back-most) first; a selected insert never passes another selected one. Returns
    // whether anything moved.
    bool PromoteInserts(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details);
    bool DemoteInserts(const SelectedSpecialPageItems& selection, ListOfValuesChangeDetails& details);
    // Whether the first selected insert is not already first (last) after its page.
    bool AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) const;
    bool AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) const;

    SpecialPageItemPtr CreateSpecialPageItemFromSettings(std::uint32_t index) override;
    std::vector<FeatureId> GetFeaturesToIgnoreWhenComparing() const override;

protected:
    SpecialPageItemPtr CreateItem(std::uint32_t index) override;
    void SwapInserts(std::uint32_t a, std::uint32_t b, ListOfValuesChangeDetails& details) { SwapItems(a, b, details); }

private:
    // The position of the insert next to `index` after the same page (-1 before, +1 after), if any.
    bool FindNeighbour(std::uint32_t index, int direction, std::uint32_t& neighbour) const;
    // The positions of the selected inserts of this list.
    std::vector<std::uint32_t> SelectedPositions(const SelectedSpecialPageItems& selection) const;
    bool Move(const SelectedSpecialPageItems& selection, int direction, ListOfValuesChangeDetails& details);
    bool IsMovable(const SelectedSpecialPageItems& selection, int direction) const;
};

}  // namespace pdcore
