#pragma once

#include "pdcore/datamodel/specialpages/PageRange.h"
#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

namespace pdcore {

// Pages printed with settings of their own: one element of "page-overrides", whose "pages"
// member holds the range.
class ExceptionItem : public SpecialPageItem {
public:
    ExceptionItem(Settings& settings, FeatureIdWithContext location, const PageRange& range = PageRange());

    std::uint32_t GetStartingPage() const override { return m_range.GetFrom(); }
    OrderEnum GetSamePageOrderEnum() const override { return SPO_EXCEPTION; }
    CKString GetPagesControlString() const override { return m_range.GetRange(); }
    std::shared_ptr<SpecialPageItem> CloneItem() const override { return std::make_shared<ExceptionItem>(*this); }
    // Exceptions among themselves by page range.
    bool LessThan(const SpecialPageItem& other) const override;
    CKString GetDumpDisplayString(bool verbose) const override;
    FeatureIdWithContext GetRootFeatureIdWithContext() const override;
    void ReinitializeFromSettings() override;
    void WriteToSettings() override;
    std::vector<FeatureId> GetPageFields() const override;

    const PageRange& GetPageRange() const noexcept { return m_range; }
    // The item's range only; WriteToSettings stores it.
    void SetPageRange(const PageRange& range) noexcept { m_range = range; }

private:
    PageRange m_range;
};

}  // namespace pdcore
