/*
 * Checks every change to a range before storing it, so a failing setter leaves both ends as they
 * were. Equal ends make a single page.
 */
#include "pdcore/datamodel/specialpages/PageRange.h"

#include <algorithm>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

namespace {

void CheckOrder(std::uint32_t from, std::uint32_t to) {
    if (from > to) {
        PDCORE_THROW_FROM(ExceptionFromGreaterThanToRange, "PageRange::SetRange",
                          SafeFormatString("page %lu is after page %lu", static_cast<unsigned long>(from),
                                           static_cast<unsigned long>(to)));
    }
}

}  // namespace

PageRange::PageRange(std::uint32_t from, std::uint32_t to) {
    SetRange(from, to);
}

CKString PageRange::GetRange() const {
    if (m_from == m_to) return SafeFormatString("%lu", static_cast<unsigned long>(m_from));
    return SafeFormatString("%lu-%lu", static_cast<unsigned long>(m_from), static_cast<unsigned long>(m_to));
}

// Goes through SetRange, so the check and the keep-on-failure rule hold here too.
void PageRange::SetFrom(std::uint32_t from) {
    SetRange(from, m_to);
}

void PageRange::SetTo(std::uint32_t to) {
    SetRange(m_from, to);
}

void PageRange::SetRange(std::uint32_t from, std::uint32_t to) {
    CheckOrder(from, to);
    m_from = from;
    m_to = to;
}

PageRange PageRange::Combine(const PageRange& other) const noexcept {
    // Sets the ends directly, since min and max are always in order and need no check. Pages
    // between the two ranges are included: 1-2 combined with 5-6 gives 1-6.
    PageRange combined;
    combined.m_from = std::min(m_from, other.m_from);
    combined.m_to = std::max(m_to, other.m_to);
    return combined;
}

}  // namespace pdcore
