/*
 * Represents one inserted sheet. It keeps its after page in memory and moves it to and from the
 * "insert-after-page-number" member of its location in the settings, which hold the page as a
 * signed 32-bit integer. Page 0 means before the first page.
 */
#include "pdcore/datamodel/specialpages/InsertItem.h"

#include <algorithm>
#include <limits>

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

using namespace specialpages;

InsertItem::InsertItem(Settings& settings, FeatureIdWithContext location, std::uint32_t afterPage)
    : SpecialPageItem(settings, std::move(location)), m_afterPage(afterPage) {}

CKString InsertItem::GetPagesControlString() const {
    // Returns an empty string for page 0, which SelectedSpecialPageItems::GetPagesControlString
    // then leaves out.
    if (m_afterPage == 0) return CKString();
    return SafeFormatString("%lu", static_cast<unsigned long>(m_afterPage));
}

bool InsertItem::LessThan(const SpecialPageItem& other) const {
    // Against any other kind of item, the base class decides the order.
    if (const auto* insert = dynamic_cast<const InsertItem*>(&other)) return m_afterPage < insert->m_afterPage;
    return SpecialPageItem::LessThan(other);
}

CKString InsertItem::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("InsertItem - after page %ld for %s", static_cast<long>(m_afterPage),
                            SpecialPageItem::GetDumpDisplayString(verbose).c_str());
}

FeatureIdWithContext InsertItem::GetRootFeatureIdWithContext() const {
    return FeatureIdWithContext(kInsertSheet);
}

void InsertItem::ReinitializeFromSettings() {
    std::int32_t afterPage = 0;
    const FeatureIdWithContext path =
        GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(kInsertAfterPageNumber));
    // Nothing stored reads as 0, before the first page.
    if (GetSettings().GetIntegerValue(path, afterPage) == Settings::READ_NOT_STORED) {
        m_afterPage = 0;
        return;
    }
    // Negative stored values clamp to 0, so -3 becomes 0.
    m_afterPage = static_cast<std::uint32_t>(std::max(afterPage, 0));
}

void InsertItem::WriteToSettings() {
    // Clamped to the int32 maximum so that a large page cannot turn negative: 3000000000 is stored
    // as 2147483647.
    const auto stored =
        static_cast<std::int32_t>(std::min<std::uint32_t>(m_afterPage, std::numeric_limits<std::int32_t>::max()));
    GetSettings().SetIntegerValue(GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(kInsertAfterPageNumber)),
                                  stored);
}

std::vector<FeatureId> InsertItem::GetPageFields() const {
    return {FeatureId(kInsertAfterPageNumber)};
}

std::shared_ptr<InsertItem> InsertItem::CreateCopyButWithDifferentAfterPage(std::uint32_t afterPage) const {
    // The copy keeps this item's location and settings; only the after page differs.
    auto copy = std::make_shared<InsertItem>(*this);
    copy->m_afterPage = afterPage;
    return copy;
}

}  // namespace pdcore
