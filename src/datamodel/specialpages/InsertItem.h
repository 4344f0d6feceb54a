#pragma once

#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

namespace pdcore {

// Sheets inserted after a page (0: before the first): one element of "insert-sheet", whose
// "insert-after-page-number" member holds the page.
class InsertItem : public SpecialPageItem {
public:
    InsertItem(Settings& settings, FeatureIdWithContext location, std::uint32_t afterPage = 0);

    std::uint32_t GetStartingPage() const override { return m_afterPage; }
    OrderEnum GetSamePageOrderEnum() const override { return SPO_INSERT; }
    // "%lu" of the after page; empty before the first page.
    CKString GetPagesControlString() const override;
    std::shared_ptr<SpecialPageItem> CloneItem() const override { return std::make_shared<InsertItem>(*this); }
    // Inserts among themselves by after page (a stable sort keeps the order within one page).
    bool LessThan(const SpecialPageItem& other) const override;
    CKString GetDumpDisplayString(bool verbose) const override;
    FeatureIdWithContext GetRootFeatureIdWithContext() const override;
    void ReinitializeFromSettings() override;
    void WriteToSettings() override;
    std::vector<FeatureId> GetPageFields() const override;

    std::uint32_t GetAfterPage() const noexcept { return m_afterPage; }
    void SetAfterPage(std::uint32_t afterPage) noexcept { m_afterPage = afterPage; }
    // A copy of this item placed after another page (same location; the caller moves it).
    std::shared_ptr<InsertItem> CreateCopyButWithDifferentAfterPage(std::uint32_t afterPage) const;

private:
    std::uint32_t m_afterPage;
};

}  // namespace pdcore
