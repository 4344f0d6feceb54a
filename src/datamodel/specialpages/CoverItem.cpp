/*
 * Implements a front or back cover as a special page item. The cover kind given at construction
 * decides its settings root once: the collection kCoverFront or kCoverBack. That kind also decides
 * its start page, its order on a shared page and its dump text. Writing a cover only makes its
 * collection exist, and whether the cover is blank is read from the cover-type field inside that
 * collection.
 */
#include "pdcore/datamodel/specialpages/CoverItem.h"

#include <limits>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

using namespace specialpages;

CoverItem::CoverItem(Settings& settings, WhichCoverEnum which)
    : SpecialPageItem(settings, FeatureIdWithContext(which == COVER_FRONT ? kCoverFront : kCoverBack)),
      m_which(which) {}

std::uint32_t CoverItem::GetStartingPage() const {
    // The back cover starts at 4294967295, the largest uint32, which no real page number can
    // exceed.
    return m_which == COVER_FRONT ? 0 : std::numeric_limits<std::uint32_t>::max();
}

SpecialPageItem::OrderEnum CoverItem::GetSamePageOrderEnum() const {
    return m_which == COVER_FRONT ? SPO_FRONT_COVER : SPO_BACK_COVER;
}

CKString CoverItem::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("CoverItem - %s for %s", m_which == COVER_FRONT ? "front" : "back",
                            SpecialPageItem::GetDumpDisplayString(verbose).c_str());
}

FeatureIdWithContext CoverItem::GetRootFeatureIdWithContext() const {
    return FeatureIdWithContext(m_which == COVER_FRONT ? kCoverFront : kCoverBack);
}

void CoverItem::WriteToSettings() {
    // When an entry is already stored, nothing is written, so its existing contents are never
    // replaced by an empty collection.
    if (GetStoredEntry() != nullptr) return;
    ListOfAttributes empty;
    empty.SetIsSpecified(true);
    GetSettings().SetValue(GetLocation(), empty);
}

bool CoverItem::IsCoverBlank() const {
    ValueId type;
    const FeatureIdWithContext path = GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(kCoverType));
    // Any read result other than READ_SPECIFIED, such as a type that is not stored, counts as
    // blank.
    if (GetSettings().GetOptionValue(path, type) != Settings::READ_SPECIFIED) return true;
    return type.GetValueEnum() == kPrintNone;
}

}  // namespace pdcore
