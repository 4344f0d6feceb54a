/*
 * Holds one page size by value: the value id that names it, width and length, display units, a
 * default and an override display string, form id and form name, margins, type, an Adobe name and
 * an option name. Objects come from the three-argument constructor, which sets only value and
 * dimensions, or from a dictionary entry, which fills every field. The setters each change one
 * field and check nothing. Equality and ordering look only at value, width and length, so sizes
 * that differ in margins, names or type compare equal.
 */
#pragma once

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/pagesizes/PageSizeIds.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// A declaration is enough here because the entry only appears as a constructor parameter;
// PageSize.cpp includes the full type to read it.
class PageSizeDictionaryEntry;

// The four unprintable borders of a page.
struct PageMargins {
    Dimension left;
    Dimension top;
    Dimension right;
    Dimension bottom;

    // The defaulted equality compares all four sides, so two margin sets are equal only when every
    // side matches.
    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// A named page size as callers hold it: a copy of its page size dictionary entry.
class PageSize {
public:
    PageSize() = default;
    // Display units, display strings, names, margins and form id keep their defaults, and the type
    // starts as PSTE_STANDARD_SIZE.
    PageSize(const ValueId& value, const Dimension& width, const Dimension& length)
        : m_value(value), m_width(width), m_length(length) {}
    explicit PageSize(const PageSizeDictionaryEntry& entry);

    const ValueId& GetValueId() const noexcept { return m_value; }
    const Dimension& GetWidth() const noexcept { return m_width; }
    const Dimension& GetLength() const noexcept { return m_length; }
    const ValueId& GetDisplayUnits() const noexcept { return m_displayUnits; }
    // The override display string when there is one, else the text made from the dimensions.
    const CKString& GetDisplayString() const noexcept {
        // An empty override counts as unset, so a size built with the three-argument constructor
        // always returns its default display string.
        return m_overrideDisplayString.IsEmpty() ? m_defaultDisplayString : m_overrideDisplayString;
    }
    const CKString& GetDefaultDisplayString() const noexcept { return m_defaultDisplayString; }
    const CKString& GetOverrideDisplayString() const noexcept { return m_overrideDisplayString; }
    int GetMsId() const noexcept { return m_msId; }
    const CKString& GetMsFormName() const noexcept { return m_msFormName; }
    const CKString& GetMsPageMediaSizeOptionName() const noexcept { return m_msOptionName; }
    bool IsPredefinedMsOptionName() const noexcept { return m_predefinedMsOptionName; }
    const CKString& GetAdobeNameString() const noexcept { return m_adobeName; }
    const PageMargins& GetMargins() const noexcept { return m_margins; }
    void GetMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const;
    DataModelIds::PageSizeTypeEnum GetType() const noexcept { return m_type; }

    void SetDimensions(const Dimension& width, const Dimension& length) {
        m_width = width;
        m_length = length;
    }
    void SetDisplayUnits(const ValueId& units) { m_displayUnits = units; }
    void SetMargins(const PageMargins& margins) { m_margins = margins; }
    void SetMargins(const Dimension& left, const Dimension& top, const Dimension& right, const Dimension& bottom) {
        m_margins = PageMargins{left, top, right, bottom};
    }
    void SetMsFormName(const CKString& name) { m_msFormName = name; }
    void SetMsId(int id) noexcept { m_msId = id; }
    void SetOverrideDisplayString(const CKString& text) { m_overrideDisplayString = text; }
    void SetType(DataModelIds::PageSizeTypeEnum type) noexcept { m_type = type; }

    // Two page sizes are the same when they name the same value with the same dimensions.
    friend bool operator==(const PageSize& a, const PageSize& b) {
        return a.m_value == b.m_value && a.m_width == b.m_width && a.m_length == b.m_length;
    }
    friend bool operator<(const PageSize& a, const PageSize& b) {
        // Value decides first, then width, then length; two sizes that differ only in margins,
        // names or type are neither less nor greater than each other, which matches operator==.
        if (!(a.m_value == b.m_value)) return a.m_value < b.m_value;
        if (a.m_width != b.m_width) return a.m_width < b.m_width;
        return a.m_length < b.m_length;
    }

private:
    ValueId m_value;
    Dimension m_width;
    Dimension m_length;
    ValueId m_displayUnits;
    CKString m_defaultDisplayString;
    CKString m_overrideDisplayString;
    int m_msId = 0;
    CKString m_msFormName;
    PageMargins m_margins;
    DataModelIds::PageSizeTypeEnum m_type = DataModelIds::PSTE_STANDARD_SIZE;
    CKString m_adobeName;
    CKString m_msOptionName;
    bool m_predefinedMsOptionName = false;
};

}  // namespace pdcore
