// Needs no more than the platform core: leave the system bindings out.
#define PDCORE_PAGESIZES_CORE_ONLY

#include "pdcore/datamodel/pagesizes/PageSize.h"

#include "pdcore/datamodel/pagesizes/PageSizeDictionaryEntry.h"

namespace pdcore {

// Each field is taken from the entry's getters, both display strings and the margins included, so
// GetDisplayString on the copy chooses between the same two strings the entry holds at the time of
// copying.
PageSize::PageSize(const PageSizeDictionaryEntry& entry)
    : m_value(entry.GetValueId()),
      m_width(entry.GetWidth()),
      m_length(entry.GetLength()),
      m_displayUnits(entry.GetDisplayUnits()),
      m_defaultDisplayString(entry.GetDefaultDisplayString()),
      m_overrideDisplayString(entry.GetOverrideDisplayString()),
      m_msId(entry.GetMsId()),
      m_msFormName(entry.GetMsFormName()),
      m_margins(entry.GetMargins()),
      m_type(entry.GetPageSizeType()),
      m_adobeName(entry.GetAdobeNameString()),
      m_msOptionName(entry.GetMsPageMediaSizeOptionName()),
      m_predefinedMsOptionName(entry.IsPredefinedMsOptionName()) {}

// Fills the four out-parameters side by side from the stored margins; the PageMargins overload
// returns all four together by reference instead.
void PageSize::GetMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const {
    left = m_margins.left;
    top = m_margins.top;
    right = m_margins.right;
    bottom = m_margins.bottom;
}

}  // namespace pdcore
