/*
 * Implements a page exception: a special page item under the page-overrides root, whose page range
 * is held in m_range and mirrored to the item's pages field. ReinitializeFromSettings reads the
 * range from the settings and puts it in order. WriteToSettings writes m_range back as a list
 * holding one integer range. Exceptions order among themselves by range, and against other item
 * kinds by the base rule.
 */
#include "pdcore/datamodel/specialpages/ExceptionItem.h"

#include <limits>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

using namespace specialpages;

ExceptionItem::ExceptionItem(Settings& settings, FeatureIdWithContext location, const PageRange& range)
    : SpecialPageItem(settings, std::move(location)), m_range(range) {}

bool ExceptionItem::LessThan(const SpecialPageItem& other) const {
    if (const auto* exception = dynamic_cast<const ExceptionItem*>(&other)) return m_range < exception->m_range;
    return SpecialPageItem::LessThan(other);
}

CKString ExceptionItem::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("ExceptionItem - pages %s for %s", m_range.GetRange().c_str(),
                            SpecialPageItem::GetDumpDisplayString(verbose).c_str());
}

FeatureIdWithContext ExceptionItem::GetRootFeatureIdWithContext() const {
    return FeatureIdWithContext(kPageOverrides);
}

void ExceptionItem::ReinitializeFromSettings() {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    const FeatureIdWithContext pages = GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(kPages));
    // Only READ_NOT_STORED resets m_range to an empty PageRange; every other read result uses
    // lower and upper as they come back.
    if (GetSettings().GetRangeValues(pages, lower, upper) == Settings::READ_NOT_STORED) {
        m_range = PageRange();
        return;
    }
    // A stored range below page 0 is read as the nearest range there is.
    const auto page = [](std::int32_t value) { return static_cast<std::uint32_t>(value < 0 ? 0 : value); };
    const std::uint32_t from = page(lower);
    const std::uint32_t to = page(upper);
    // The bounds are sorted so a reversed range still reads forward: a stored -3..5 becomes 0..5,
    // and a stored 9..4 becomes 4..9.
    m_range.SetRange(std::min(from, to), std::max(from, to));
}

void ExceptionItem::WriteToSettings() {
    // The store holds signed numbers; pages beyond them are kept at the largest it holds.
    const auto stored = [](std::uint32_t page) {
        // Example: page 3000000000 is written as 2147483647, while page 12 stays 12.
        return static_cast<std::int32_t>(std::min<std::uint32_t>(page, std::numeric_limits<std::int32_t>::max()));
    };
    ListOfValues pages(AVTE_RANGEOFINTEGER);
    auto range =
        std::make_unique<RangeOfIntegerValue>(RangeOfInteger(stored(m_range.GetFrom()), stored(m_range.GetTo())));
    range->SetIsSpecified(true);
    pages.AddAttributeValue(std::move(range));
    pages.SetIsSpecified(true);
    GetSettings().SetValue(GetLocationFeatureRelativeIdWithContext(FeatureIdWithContext(kPages)), pages);
}

// The pages field is the only field an exception owns.
std::vector<FeatureId> ExceptionItem::GetPageFields() const {
    return {FeatureId(kPages)};
}

}  // namespace pdcore
