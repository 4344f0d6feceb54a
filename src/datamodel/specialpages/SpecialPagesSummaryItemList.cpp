/*
 * Builds one flat list of every special page from the services' three lists, creating them if
 * needed. It adds the front and back cover when present, then each exception and insert that is
 * neither temporary nor marked for deletion. The result is stable-sorted with
 * SpecialPageItemCompare.
 */
#include "pdcore/datamodel/specialpages/SpecialPagesSummaryItemList.h"

#include <algorithm>

#include "pdcore/datamodel/specialpages/Covers.h"
#include "pdcore/datamodel/specialpages/ExceptionList.h"
#include "pdcore/datamodel/specialpages/InsertList.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"

namespace pdcore {

void SpecialPagesSummaryItemList::PopulateFromSpecialPages(SpecialPagesServices& services) {
    // Cleared first, so repeated calls rebuild the list instead of appending to it.
    m_items.clear();
    Covers& covers = services.GetOrCreateCovers();
    if (auto front = covers.GetFrontCover()) m_items.push_back(std::move(front));
    if (auto back = covers.GetBackCover()) m_items.push_back(std::move(back));
    for (SpecialPageItemList* list : {static_cast<SpecialPageItemList*>(&services.GetOrCreateExceptions()),
                                      static_cast<SpecialPageItemList*>(&services.GetOrCreateInserts())}) {
        for (const SpecialPageItemPtr& item : list->GetItems()) {
            if (!item->IsTemporary() && !item->IsToBeDeleted()) m_items.push_back(item);
        }
    }
    // The stable sort keeps items that compare equal in insertion order: covers, then exceptions,
    // then inserts.
    std::stable_sort(m_items.begin(), m_items.end(), SpecialPageItemCompare());
}

}  // namespace pdcore
