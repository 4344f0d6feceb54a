/*
 * Runs every edit of covers, exceptions and inserts through the RunStep template, over three list
 * objects. The lists are created on first use and share the settings and feature services of one
 * FeatureRefComponents. RunStep first makes sure all three lists exist and snapshots their items.
 * When no undo recording is active, it also snapshots the five special-page settings. It then
 * opens a transaction, suspends the lists' change notifications and runs the operation. On success
 * it notifies observers and commits. On any exception it puts back the settings and list items,
 * notifies again and rethrows. A list created while m_registered is true registers itself at
 * creation.
 */
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"

#include <algorithm>
#include <optional>

#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/datamodel/specialpages/Covers.h"
#include "pdcore/datamodel/specialpages/ExceptionList.h"
#include "pdcore/datamodel/specialpages/InsertList.h"
#include "pdcore/datamodel/specialpages/SelectedSpecialPageItems.h"
#include "pdcore/datamodel/specialpages/SpecialPageIds.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace specialpages;
using KavonUtilities::SafeFormatString;

namespace {

// The settings special pages live in, as they were before a step.
class SpecialPageSettingsBackup {
public:
    // One clone per feature, in kFeatures order, or null for a feature with no stored value.
    // Restore finds each value by the same position.
    explicit SpecialPageSettingsBackup(const Settings& settings) {
        for (const tagFeatureEnum feature : kFeatures) {
            const AttributeValue* stored = settings.GetAttributeValue(FeatureIdWithContext(feature));
            m_values.push_back(stored == nullptr ? nullptr : stored->Clone());
        }
    }

    // Puts back what differs (an undo of the step's transaction may have done so already).
    void Restore(Settings& settings) const {
        // Each feature falls into one of three cases: it was absent before, it is unchanged, or it
        // must be written back.
        for (std::size_t i = 0; i < std::size(kFeatures); ++i) {
            const FeatureIdWithContext path(kFeatures[i]);
            const AttributeValue* stored = settings.GetAttributeValue(path);
            const std::unique_ptr<AttributeValue>& before = m_values[i];
            // Absent before the step: whatever is stored now is removed.
            if (before == nullptr) {
                if (stored != nullptr) settings.RemoveSetting(path);
                continue;
            }
            // A stored value that is equal and has the same specified flag is left untouched, so a
            // setting that an undo already restored is not written twice.
            if (stored != nullptr && stored->IsEqual(*before) && stored->IsSpecified() == before->IsSpecified()) {
                continue;
            }
            // The specified flag is applied separately after the value, taken from the backup's
            // own flag.
            settings.SetValue(path, *before);
            settings.SetIsSpecified(path, before->IsSpecified());
        }
    }

private:
    // Restore covers only these five settings. Anything else a step writes is not put back on
    // failure when no transaction is recording.
    static constexpr tagFeatureEnum kFeatures[] = {kPageOverrides, kInsertSheet, kCoverFront, kCoverBack,
                                                   kCoverOptions};
    std::vector<std::unique_ptr<AttributeValue>> m_values;
};

}  // namespace

SpecialPagesServices::SpecialPagesServices(const FeatureRefComponents& components) : m_components(components) {}

SpecialPagesServices::~SpecialPagesServices() = default;

// Registration follows m_registered, so a list made after UnregisterForChangeNotifications stays
// unregistered until RegisterForChangeNotifications runs.
Covers& SpecialPagesServices::GetOrCreateCovers() {
    if (!m_covers) {
        m_covers = std::make_unique<Covers>(m_components.GetDataModelFeatureServices(), m_components.GetSettings());
        if (m_registered) m_covers->RegisterForChangeNotifications();
    }
    return *m_covers;
}

ExceptionList& SpecialPagesServices::GetOrCreateExceptions() {
    if (!m_exceptions) {
        m_exceptions =
            std::make_unique<ExceptionList>(m_components.GetDataModelFeatureServices(), m_components.GetSettings());
        // The list is filled from the current settings before it starts following their changes.
        m_exceptions->ReinitializeFromSettings();
        if (m_registered) m_exceptions->RegisterForChangeNotifications();
    }
    return *m_exceptions;
}

InsertList& SpecialPagesServices::GetOrCreateInserts() {
    if (!m_inserts) {
        m_inserts =
            std::make_unique<InsertList>(m_components.GetDataModelFeatureServices(), m_components.GetSettings());
        m_inserts->ReinitializeFromSettings();
        if (m_registered) m_inserts->RegisterForChangeNotifications();
    }
    return *m_inserts;
}

// Marked noexcept because it is paired with ResumeLists in the failure path and in a guard
// destructor, and neither may throw.
void SpecialPagesServices::SuspendLists() noexcept {
    if (m_covers) m_covers->SuspendChangeNotifications();
    if (m_exceptions) m_exceptions->SuspendChangeNotifications();
    if (m_inserts) m_inserts->SuspendChangeNotifications();
}

void SpecialPagesServices::ResumeLists() noexcept {
    if (m_covers) m_covers->ResumeChangeNotifications();
    if (m_exceptions) m_exceptions->ResumeChangeNotifications();
    if (m_inserts) m_inserts->ResumeChangeNotifications();
}

// One call reaches every observer of the data model's feature services. Steps call it after each
// edit and again after a failed step has been put back.
void SpecialPagesServices::NotifySpecialPagesChanges() {
    m_components.GetDataModelFeatureServices().NotifyObservers();
}

template <typename Operation>
auto SpecialPagesServices::RunStep(Operation&& operation) {
    // Every list the step may touch exists before the lists are held back.
    GetOrCreateCovers();
    GetOrCreateExceptions();
    GetOrCreateInserts();
    Settings& settings = m_components.GetSettings();
    // A recorded step takes its changes back itself; otherwise a copy is needed to put back.
    DataModelFeatureServices& services = m_components.GetDataModelFeatureServices();
    std::optional<SpecialPageSettingsBackup> backup;
    // The settings copy is made only when no recording is active.
    if (!services.GetTransactionManagerRef().IsRecording()) backup.emplace(settings);
    // These item snapshots, including which indices were temporary, are taken before anything
    // changes. They are used only to put the lists back after a failure.
    const std::vector<SpecialPageItemPtr> exceptions = m_exceptions->GetItems();
    const std::vector<SpecialPageItemPtr> inserts = m_inserts->GetItems();
    const std::vector<std::uint32_t> temporaryExceptions = m_exceptions->GetTemporaryIndices();
    const std::vector<std::uint32_t> temporaryInserts = m_inserts->GetTemporaryIndices();
    try {
        // The Resume guard is declared after the transaction, so it is destroyed first. The lists
        // resume before the transaction object ends, on both the normal and the exceptional path.
        ScopedTransaction transaction(services.GetOpenTransactionRef());
        SuspendLists();
        struct Resume {
            SpecialPagesServices& services;
            ~Resume() { services.ResumeLists(); }
        } resume{*this};
        // The return type is deduced from the operation: bool for most steps, and a shared_ptr for
        // item creation and AddCover.
        auto result = operation();
        // Observers are told of the changes before the commit, while the lists are still
        // suspended.
        NotifySpecialPagesChanges();
        transaction.Commit();
        return result;
    } catch (...) {
        // By this point the transaction and the Resume guard are gone. The settings copy is
        // applied with the lists suspended so they do not read the restore back as a fresh edit.
        if (backup) {
            SuspendLists();
            backup->Restore(settings);
            ResumeLists();
        }
        // Covers are read again from the settings, while the other two lists are rebuilt from the
        // snapshots taken before the step.
        m_covers->ReinitializeFromSettings();
        m_exceptions->RestoreItems(exceptions);
        m_inserts->RestoreItems(inserts);
        // Temporary marks are reapplied after RestoreItems, so an item the editor created as
        // temporary is still temporary after a failed step.
        m_exceptions->MarkTemporaryItems(temporaryExceptions);
        m_inserts->MarkTemporaryItems(temporaryInserts);
        NotifySpecialPagesChanges();
        // The original exception propagates unchanged to the caller.
        throw;
    }
}

void SpecialPagesServices::CheckMaximum(std::uint32_t count, std::uint32_t maximum, std::uint32_t ceiling,
                                        const char* function) const {
    // The smaller limit wins. For count 12, maximum 10 and ceiling 20, allowed is 10 and the call
    // throws "12 items would result; at most 10 are allowed". A count equal to allowed passes.
    const std::uint32_t allowed = std::min(maximum, ceiling);
    if (count <= allowed) return;
    // This is thrown from inside a RunStep operation, so the whole step is undone.
    PDCORE_THROW_FROM(ExceptionMaximumSpecialPageItemsExceeded, function,
                      SafeFormatString("%lu items would result; at most %lu are allowed",
                                       static_cast<unsigned long>(count), static_cast<unsigned long>(allowed)));
}

std::shared_ptr<ExceptionItem> SpecialPagesServices::CreateTemporaryExceptionItem() {
    ExceptionList& list = GetOrCreateExceptions();
    // Even creating a temporary item is a step, so a failure leaves both the list and the settings
    // as they were.
    return RunStep([&] { return std::static_pointer_cast<ExceptionItem>(list.CreateTemporaryItem()); });
}

std::shared_ptr<InsertItem> SpecialPagesServices::CreateTemporaryInsertItem() {
    InsertList& list = GetOrCreateInserts();
    return RunStep([&] { return std::static_pointer_cast<InsertItem>(list.CreateTemporaryItem()); });
}

bool SpecialPagesServices::AddExceptions(const std::vector<PageRange>& ranges, std::uint32_t maximum,
                                         const SpecialPageItem& templateItem) {
    ExceptionList& list = GetOrCreateExceptions();
    const SpecialPageItemPtr found = list.GetCorrespondingItem(templateItem.GetLocation());
    // The template must be a temporary item of this list. Otherwise false is returned without
    // opening a step or touching anything.
    if (found == nullptr || !found->IsTemporary()) return false;
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        // The found item is passed, not templateItem, so the settings come from the list's own
        // temporary entry at that location.
        list.AddExceptions(ranges, static_cast<const ExceptionItem&>(*found), details);
        list.PostProcessAddOrEditChanges(details);
        NotifySpecialPagesChanges();
        // Consolidation comes before the count, so neighbours merged because their settings agree
        // are counted once.
        list.ConsolidateExceptions(details);
        // The size excludes temporary and deleted items, so the template itself does not count
        // toward the maximum.
        CheckMaximum(list.GetSizeWithoutTemporariesAndDeletedItems(), maximum, list.GetMaximumEntries(),
                     "SpecialPagesServices::AddExceptions");
        list.DeleteTemporaryItems(details);
        NotifySpecialPagesChanges();
        list.ProcessChangeDetailsAfterNotificationsSent(details);
        return true;
    });
}

bool SpecialPagesServices::EditAndCreateExceptions(const std::vector<PageRange>& ranges, std::uint32_t maximum,
                                                   const SpecialPageItem& editedItem) {
    ExceptionList& list = GetOrCreateExceptions();
    const SpecialPageItemPtr found = list.GetCorrespondingItem(editedItem.GetLocation());
    // Unlike adding, editing accepts any item at the location, temporary or not.
    if (found == nullptr) return false;
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        list.EditAndCreateExceptions(ranges, static_cast<ExceptionItem&>(*found), details);
        list.PostProcessAddOrEditChanges(details);
        NotifySpecialPagesChanges();
        list.ConsolidateExceptions(details);
        CheckMaximum(list.GetSizeWithoutTemporariesAndDeletedItems(), maximum, list.GetMaximumEntries(),
                     "SpecialPagesServices::EditAndCreateExceptions");
        list.DeleteTemporaryItems(details);
        NotifySpecialPagesChanges();
        list.ProcessChangeDetailsAfterNotificationsSent(details);
        return true;
    });
}

bool SpecialPagesServices::AddInserts(const std::vector<std::uint32_t>& afterPages, std::uint32_t maximum,
                                      const SpecialPageItem& templateItem) {
    InsertList& list = GetOrCreateInserts();
    const SpecialPageItemPtr found = list.GetCorrespondingItem(templateItem.GetLocation());
    if (found == nullptr || !found->IsTemporary()) return false;
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        // Inserts have no consolidation, so the maximum is checked right after post-processing,
        // and observers are notified only once.
        list.AddInserts(afterPages, static_cast<const InsertItem&>(*found), details);
        list.PostProcessAddOrEditChanges(details);
        CheckMaximum(list.GetSizeWithoutTemporariesAndDeletedItems(), maximum, list.GetMaximumEntries(),
                     "SpecialPagesServices::AddInserts");
        list.DeleteTemporaryItems(details);
        NotifySpecialPagesChanges();
        list.ProcessChangeDetailsAfterNotificationsSent(details);
        return true;
    });
}

bool SpecialPagesServices::EditAndCreateInserts(const std::vector<std::uint32_t>& afterPages, std::uint32_t maximum,
                                                const SpecialPageItem& editedItem) {
    InsertList& list = GetOrCreateInserts();
    const SpecialPageItemPtr found = list.GetCorrespondingItem(editedItem.GetLocation());
    if (found == nullptr) return false;
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        list.EditAndCreateInserts(afterPages, static_cast<InsertItem&>(*found), details);
        list.PostProcessAddOrEditChanges(details);
        CheckMaximum(list.GetSizeWithoutTemporariesAndDeletedItems(), maximum, list.GetMaximumEntries(),
                     "SpecialPagesServices::EditAndCreateInserts");
        list.DeleteTemporaryItems(details);
        NotifySpecialPagesChanges();
        list.ProcessChangeDetailsAfterNotificationsSent(details);
        return true;
    });
}

std::shared_ptr<CoverItem> SpecialPagesServices::AddCover(CoverItem::WhichCoverEnum which) {
    Covers& covers = GetOrCreateCovers();
    return RunStep([&] { return covers.AddCover(which); });
}

bool SpecialPagesServices::DeleteItem(const SpecialPageItem& item) {
    SelectedSpecialPageItems selection;
    // A single item goes through a one-element selection, so single and multiple deletion share
    // one path.
    selection.AddSelectedItem(item.CloneItem());
    return DeleteItems(selection);
}

bool SpecialPagesServices::DeleteItems(const SelectedSpecialPageItems& selection) {
    Covers& covers = GetOrCreateCovers();
    ExceptionList& exceptions = GetOrCreateExceptions();
    InsertList& inserts = GetOrCreateInserts();
    return RunStep([&] {
        ListOfValuesChangeDetails exceptionDetails;
        ListOfValuesChangeDetails insertDetails;
        bool deleted = exceptions.DeleteItems(selection, exceptionDetails);
        // The call comes before "|| deleted" so that each list's deletion always runs. With the
        // operands the other way round, short-circuiting would skip inserts once exceptions had
        // deleted something.
        deleted = inserts.DeleteItems(selection, insertDetails) || deleted;
        for (const SpecialPageItemPtr& item : selection.GetItems()) {
            // Every selected location is also tried against the covers. The result is true if any
            // list removed anything.
            deleted = covers.DeleteItem(item->GetLocation()) || deleted;
        }
        return deleted;
    });
}

bool SpecialPagesServices::DeleteAllItems() {
    Covers& covers = GetOrCreateCovers();
    ExceptionList& exceptions = GetOrCreateExceptions();
    InsertList& inserts = GetOrCreateInserts();
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        bool deleted = exceptions.DeleteAllItems(details);
        // Exceptions and inserts share one details object here, and it is discarded when the step
        // ends.
        deleted = inserts.DeleteAllItems(details) || deleted;
        deleted = covers.DeleteAllItems() || deleted;
        return deleted;
    });
}

bool SpecialPagesServices::PromoteInserts(const SelectedSpecialPageItems& selection) {
    InsertList& inserts = GetOrCreateInserts();
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        // The change details are local to the step and dropped after the call.
        return inserts.PromoteInserts(selection, details);
    });
}

bool SpecialPagesServices::DemoteInserts(const SelectedSpecialPageItems& selection) {
    InsertList& inserts = GetOrCreateInserts();
    return RunStep([&] {
        ListOfValuesChangeDetails details;
        return inserts.DemoteInserts(selection, details);
    });
}

bool SpecialPagesServices::AreSelectedInsertsPromotable(const SelectedSpecialPageItems& selection) {
    // These checks are queries: no step and no snapshot, though they still create the insert list
    // if it does not exist yet.
    return GetOrCreateInserts().AreSelectedInsertsPromotable(selection);
}

bool SpecialPagesServices::AreSelectedInsertsDemotable(const SelectedSpecialPageItems& selection) {
    return GetOrCreateInserts().AreSelectedInsertsDemotable(selection);
}

bool SpecialPagesServices::EnsurePaperSizeIsSpecified(std::int32_t width, std::int32_t height) {
    Covers& covers = GetOrCreateCovers();
    ExceptionList& exceptions = GetOrCreateExceptions();
    InsertList& inserts = GetOrCreateInserts();
    return RunStep([&] {
        // Each list is asked in turn, with the call placed first so none is skipped. The step
        // reports true if any of the three wrote a paper size.
        bool wrote = covers.EnsurePaperSizeIsSpecified(width, height);
        wrote = exceptions.EnsurePaperSizeIsSpecified(width, height) || wrote;
        return inserts.EnsurePaperSizeIsSpecified(width, height) || wrote;
    });
}

void SpecialPagesServices::ReinitializeFromSettings() {
    // Only lists that exist are refreshed. A list created later reads the settings when it is
    // made.
    if (m_covers) m_covers->ReinitializeFromSettings();
    if (m_exceptions) m_exceptions->ReinitializeFromSettings();
    if (m_inserts) m_inserts->ReinitializeFromSettings();
}

ListOfFeaturesRef SpecialPagesServices::GetSpecialPageFeatureRef(const SpecialPageItem& item) const {
    // The reference is built from the item's location alone, without consulting any list object.
    return ListOfFeaturesRef(m_components, item.GetLocation());
}

void SpecialPagesServices::RegisterForChangeNotifications() {
    // The flag is set first so that lists created afterwards register themselves too.
    m_registered = true;
    if (m_covers) m_covers->RegisterForChangeNotifications();
    if (m_exceptions) m_exceptions->RegisterForChangeNotifications();
    if (m_inserts) m_inserts->RegisterForChangeNotifications();
}

void SpecialPagesServices::UnregisterForChangeNotifications() {
    // Cleared first so that a list created while unregistered does not register itself on
    // creation.
    m_registered = false;
    if (m_covers) m_covers->UnregisterForChangeNotifications();
    if (m_exceptions) m_exceptions->UnregisterForChangeNotifications();
    if (m_inserts) m_inserts->UnregisterForChangeNotifications();
}

}  // namespace pdcore
