#pragma once

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/pagesizes/PageSize.h"
#include "pdcore/datamodel/pagesizes/PageSizeIds.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class IPageSizeEnvironment;

// The physical description of one page size value: dimensions, margins, display texts and the
// names of the size in the operating system's and in PostScript's vocabularies.
class PageSizeDictionaryEntry {
public:
    PageSizeDictionaryEntry() = default;
    PageSizeDictionaryEntry(const ValueId& value, const Dimension& width, const Dimension& length,
                            const ValueId& displayUnits, DataModelIds::PageSizeTypeEnum type)
        : m_value(value), m_width(width), m_length(length), m_displayUnits(displayUnits), m_type(type) {}

    const ValueId& GetValueId() const noexcept { return m_value; }
    DataModelIds::tagValueEnum GetValueEnum() const noexcept { return m_value.GetValueEnum(); }
    const Dimension& GetWidth() const noexcept { return m_width; }
    const Dimension& GetLength() const noexcept { return m_length; }
    const ValueId& GetDisplayUnits() const noexcept { return m_displayUnits; }
    const CKString& GetDefaultDisplayString() const noexcept { return m_defaultDisplayString; }
    const CKString& GetOverrideDisplayString() const noexcept { return m_overrideDisplayString; }
    // The override display string when there is one, else the text made from the dimensions.
    const CKString& GetDisplayString() const noexcept {
        return m_overrideDisplayString.IsEmpty() ? m_defaultDisplayString : m_overrideDisplayString;
    }
    int GetMsId() const noexcept { return m_msId; }
    const CKString& GetMsFormName() const noexcept { return m_msFormName; }
    const PageMargins& GetMargins() const noexcept { return m_margins; }
    DataModelIds::PageSizeTypeEnum GetPageSizeType() const noexcept { return m_type; }
    bool IsFlaggedForDeletion() const noexcept { return m_flaggedForDeletion; }
    const CKString& GetAdobeNameString() const noexcept { return m_adobeName; }
    const CKString& GetMsPageMediaSizeOptionName() const noexcept { return m_msOptionName; }
    bool IsPredefinedMsOptionName() const noexcept { return m_predefinedMsOptionName; }
    PageSize GetPageSize() const { return PageSize(*this); }

    void SetValueId(const ValueId& value) { m_value = value; }
    void SetDimensions(const Dimension& width, const Dimension& length) {
        m_width = width;
        m_length = length;
    }
    void SetDisplayUnits(const ValueId& units) { m_displayUnits = units; }
    void SetDefaultDisplayString(const CKString& text) { m_defaultDisplayString = text; }
    void SetOverrideDisplayString(const CKString& text) { m_overrideDisplayString = text; }
    void SetMsId(int id) noexcept { m_msId = id; }
    void SetMsFormName(const CKString& name) { m_msFormName = name; }
    void SetMargins(const PageMargins& margins) { m_margins = margins; }
    void SetPageSizeType(DataModelIds::PageSizeTypeEnum type) noexcept { m_type = type; }
    void SetFlaggedForDeletion(bool flagged) noexcept { m_flaggedForDeletion = flagged; }
    void SetAdobeNameString(const CKString& name) { m_adobeName = name; }
    void SetMsPageMediaSizeOptionName(const CKString& name, bool predefined) {
        m_msOptionName = name;
        m_predefinedMsOptionName = predefined;
    }

    // The display text of a size, shorter side first: in inches or in millimetres as the units
    // say, and for other units as the running system prefers.
    static inline CKString GetPageSizeStringFromDimensions(const Dimension& width, const Dimension& length,
                                                           const ValueId& units);
    static CKString GetPageSizeStringFromDimensions(const Dimension& width, const Dimension& length,
                                                    const ValueId& units, const IPageSizeEnvironment& environment);

    // Whether the text of a size in these units is written in inches.
    static bool IsShownInInches(const ValueId& units, const IPageSizeEnvironment& environment);

private:
    ValueId m_value;
    Dimension m_width;
    Dimension m_length;
    ValueId m_displayUnits{PageSizeIds::kUnitsMillimeters};
    CKString m_defaultDisplayString;
    CKString m_overrideDisplayString;
    int m_msId = 0;
    CKString m_msFormName;
    PageMargins m_margins;
    DataModelIds::PageSizeTypeEnum m_type = DataModelIds::PSTE_STANDARD_SIZE;
    bool m_flaggedForDeletion = false;
    CKString m_adobeName;
    CKString m_msOptionName;
    bool m_predefinedMsOptionName = false;
};

}  // namespace pdcore

// Sources that need no more than the platform core define PDCORE_PAGESIZES_CORE_ONLY before their
// includes; everyone else gets the bindings to the running system.
#ifndef PDCORE_PAGESIZES_CORE_ONLY
#include "pdcore/datamodel/pagesizes/SystemPageSizeEnvironment.h"
#endif
