#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureRefComponents.h"
#include "pdcore/datamodel/specialpages/CoverItem.h"
#include "pdcore/datamodel/specialpages/ExceptionItem.h"
#include "pdcore/datamodel/specialpages/InsertItem.h"
#include "pdcore/datamodel/specialpages/PageRange.h"

namespace pdcore {

class Covers;
class ExceptionList;
class InsertList;
class SelectedSpecialPageItems;

// The special pages of one data model, over its current settings: what a user interface edits
// covers, inserts and exception pages through. Every operation that changes the settings is one
// step for undo; one that fails changes nothing.
class SpecialPagesServices {
public:
    explicit SpecialPagesServices(const FeatureRefComponents& components);
    ~SpecialPagesServices();
    SpecialPagesServices(const SpecialPagesServices&) = delete;
    SpecialPagesServices& operator=(const SpecialPagesServices&) = delete;

    // The list objects, made on first use; the Get forms answer null before that.
    Covers& GetOrCreateCovers();
    ExceptionList& GetOrCreateExceptions();
    InsertList& GetOrCreateInserts();
    Covers* GetCovers() const noexcept { return m_covers.get(); }
    ExceptionList* GetExceptions() const noexcept { return m_exceptions.get(); }
    InsertList* GetInserts() const noexcept { return m_inserts.get(); }

    // An item for the editor: a new last element of its list, marked temporary. Its settings are
    // set through GetSpecialPageFeatureRef before it is added.
    std::shared_ptr<ExceptionItem> CreateTemporaryExceptionItem();
    std::shared_ptr<InsertItem> CreateTemporaryInsertItem();

    // Lays the ranges over the exceptions with the settings of the temporary item at the
    // template's location, merges neighbours that agree and drops the temporary items. Throws
    // ExceptionMaximumSpecialPageItemsExceeded, changing nothing, when more exceptions than the
    // maximum (or the list's own ceiling) would result. False when the template is no temporary
    // item of the list.
    bool AddExceptions(const std::vector<PageRange>& ranges, std::uint32_t maximum,
                       const SpecialPageItem& templateItem);
    // The exception at the item's location gives up its pages and takes the ranges instead.
    bool EditAndCreateExceptions(const std::vector<PageRange>& ranges, std::uint32_t maximum,
                                 const SpecialPageItem& editedItem);
    // One insert per after page with the template's settings; the same maximum rule.
    bool AddInserts(const std::vector<std::uint32_t>& afterPages, std::uint32_t maximum,
                    const SpecialPageItem& templateItem);
    bool EditAndCreateInserts(const std::vector<std::uint32_t>& afterPages, std::uint32_t maximum,
                              const SpecialPageItem& editedItem);
    // Makes the cover exist ("vndr-cover-options" includes it) and returns it.
    std::shared_ptr<CoverItem> AddCover(CoverItem::WhichCoverEnum which);

    // Removal by location; a location with no item removes nothing (false).
    bool DeleteItem(const SpecialPageItem& item);
    bool DeleteItems(const SelectedSpecialPageItems& selection);
    // Every cover, exception and insert.
    bool DeleteAllItems();

    bool PromoteInserts(const SelectedSpecialPageItems& selection);
    bool DemoteInserts(const SelectedSpecialPageItems& selection);
    bool AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection);
    bool AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection);

    // Every special page that names no paper gets the given size, as one step.
    bool EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height);

    // Reads every list that exists from the settings again.
    void ReinitializeFromSettings();
    // The settings entry of an item, to read and write its members (media, sides and so on).
    ListOfFeaturesRef GetSpecialPageFeatureRef(const SpecialPageItem& item) const;

    // The lists follow changes of the settings made elsewhere (on by default).
    void RegisterForChangeNotifications();
    void UnregisterForChangeNotifications();

private:
    // Runs one operation as one undoable step with the lists not reading their own changes back.
    // On failure the settings are as before and the lists are read again.
    template <typename Operation>
    auto RunStep(Operation&& operation);
    void NotifySpecialPagesChanges();
    void SuspendLists() noexcept;
    void ResumeLists() noexcept;
    void CheckMaximum(std::uint32_t count, std::uint32_t maximum, std::uint32_t ceiling, const char* function) const;

    FeatureRefComponents m_components;
    bool m_registered = true;
    std::unique_ptr<Covers> m_covers;
    std::unique_ptr<ExceptionList> m_exceptions;
    std::unique_ptr<InsertList> m_inserts;
};

}  // namespace pdcore
