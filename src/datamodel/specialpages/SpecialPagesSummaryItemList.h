#pragma once

#include <vector>

#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

namespace pdcore {

class SpecialPagesServices;

// Every special page of the job in page order: covers, exceptions and inserts together.
class SpecialPagesSummaryItemList {
public:
    // Fills the list from the services' covers, exceptions and inserts (temporary items aside).
    void PopulateFromSpecialPages(SpecialPagesServices& services);
    const std::vector<SpecialPageItemPtr>& GetItemList() const noexcept { return m_items; }

private:
    std::vector<SpecialPageItemPtr> m_items;
};

}  // namespace pdcore
