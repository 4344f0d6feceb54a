#pragma once

#include "pdcore/datamodel/specialpages/SpecialPageItem.h"

namespace pdcore {

// The front or the back cover: the collection "cover-front" or "cover-back".
class CoverItem : public SpecialPageItem {
public:
    enum WhichCoverEnum : std::int32_t { COVER_FRONT = 0, COVER_BACK = 1 };

    CoverItem(Settings& settings, WhichCoverEnum which);

    // 0 for the front cover, the last page number there is for the back cover.
    std::uint32_t GetStartingPage() const override;
    OrderEnum GetSamePageOrderEnum() const override;
    CKString GetPagesControlString() const override { return CKString(); }
    std::shared_ptr<SpecialPageItem> CloneItem() const override { return std::make_shared<CoverItem>(*this); }
    CKString GetDumpDisplayString(bool verbose) const override;
    FeatureIdWithContext GetRootFeatureIdWithContext() const override;
    void ReinitializeFromSettings() override {}
    // A cover has no page fields; the collection is made specified when it does not exist.
    void WriteToSettings() override;
    std::vector<FeatureId> GetPageFields() const override { return {}; }

    WhichCoverEnum GetWhichCover() const noexcept { return m_which; }
    // Blank unless its "cover-type" is specified as something other than "print-none".
    bool IsCoverBlank() const;

private:
    WhichCoverEnum m_which;
};

}  // namespace pdcore
