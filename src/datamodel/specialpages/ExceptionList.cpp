/*
 * Keeps the job's page exceptions as a list of ExceptionItem whose ranges are laid over one
 * another as they are added. AddExceptions and EditAndCreateExceptions take one snapshot of the
 * counted exceptions in page order and pass it to AddSingleItem for each range. AddSingleItem
 * trims existing exceptions or gives them the new settings, appends new pieces, and keeps the
 * snapshot sorted for the next range. ConsolidateExceptions then joins neighbouring pieces whose
 * settings agree and deletes the pieces it absorbed. Temporary items and items marked to be
 * deleted are left out of all of this page arithmetic.
 */
#include "pdcore/datamodel/specialpages/ExceptionList.h"

#include <algorithm>

#include "pdcore/datamodel/specialpages/SpecialPageIds.h"

namespace pdcore {

using namespace specialpages;

ExceptionList::ExceptionList(DataModelFeatureServices& services, Settings& settings)
    : SpecialPageItemList(services, settings, FeatureId(kPageOverrides), kObserverId) {}

SpecialPageItemPtr ExceptionList::CreateItem(std::uint32_t index) {
    // A new item starts with the default range 1-1 until ReinitializeFromSettings or SetPageRange
    // gives it one.
    return std::make_shared<ExceptionItem>(GetSettings(), GetLocationFeatureRelativeIdWithContext(index));
}

SpecialPageItemPtr ExceptionList::CreateSpecialPageItemFromSettings(std::uint32_t index) {
    SpecialPageItemPtr item = CreateItem(index);
    item->ReinitializeFromSettings();
    return item;
}

std::vector<FeatureId> ExceptionList::GetFeaturesToIgnoreWhenComparing() const {
    return {FeatureId(kPages)};
}

ExceptionList::OrderedExceptions ExceptionList::GetCountedExceptionsInOrder() const {
    OrderedExceptions counted;
    for (const SpecialPageItemPtr& item : GetItems()) {
        if (item->IsTemporary() || item->IsToBeDeleted()) continue;
        // The cast holds for the items made here: CreateItem and the copies of ExceptionItem
        // templates are all ExceptionItem objects.
        counted.push_back(std::static_pointer_cast<ExceptionItem>(item));
    }
    // The sort is stable, so equal ranges keep their list order; InsertInOrder places a new equal
    // range after them to match.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a->GetPageRange() < b->GetPageRange(); });
    return counted;
}

void ExceptionList::AddExceptions(const std::vector<PageRange>& ranges, const ExceptionItem& templateItem,
                                  ListOfValuesChangeDetails& details) {
    // One snapshot serves the whole run, so each range sees the pieces that earlier ranges added.
    // Where two given ranges share pages, the later range's settings win.
    OrderedExceptions ordered = GetCountedExceptionsInOrder();
    for (const PageRange& range : ranges) AddSingleItem(range, templateItem, ordered, details);
}

void ExceptionList::InsertInOrder(OrderedExceptions& ordered, std::shared_ptr<ExceptionItem> item) {
    // upper_bound puts the item after every range equal to its own, the same place a stable sort
    // would give it.
    const auto place = std::upper_bound(ordered.begin(), ordered.end(), item->GetPageRange(),
                                        [](const PageRange& range, const std::shared_ptr<ExceptionItem>& other) {
                                            return range < other->GetPageRange();
                                        });
    ordered.insert(place, std::move(item));
}

void ExceptionList::EditAndCreateExceptions(const std::vector<PageRange>& ranges, ExceptionItem& editedItem,
                                            ListOfValuesChangeDetails& details) {
    // Its entry stays until the marked items go, so the new pieces can still copy it.
    editedItem.SetToBeDeleted(true);
    // Being marked, the edited item drops out of the snapshot, so its old pages are not cut up by
    // the new ranges.
    AddExceptions(ranges, editedItem, details);
}

void ExceptionList::AddSingleItem(const PageRange& range, const ExceptionItem& templateItem,
                                  ListOfValuesChangeDetails& details) {
    OrderedExceptions ordered = GetCountedExceptionsInOrder();
    AddSingleItem(range, templateItem, ordered, details);
}

void ExceptionList::AddSingleItem(const PageRange& range, const ExceptionItem& templateItem, OrderedExceptions& ordered,
                                  ListOfValuesChangeDetails& details) {
    // New pieces wait here because `existing` refers into `ordered`, and inserting during the loop
    // could move its elements.
    OrderedExceptions added;
    // Positions in 64 bits: a range may end on the last page number there is.
    auto addNew = [&](std::uint64_t from, std::uint64_t to) {
        // An empty gap, where from is past to, adds nothing.
        if (from > to) return;
        const PageRange pages(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
        added.push_back(std::static_pointer_cast<ExceptionItem>(AppendCopyOf(
            templateItem, [&](SpecialPageItem& item) { static_cast<ExceptionItem&>(item).SetPageRange(pages); },
            details)));
    };
    // Holds the first page of the new range that neither an exception nor a new piece covers yet.
    std::uint64_t next = range.GetFrom();
    // Exceptions that end before the range cannot touch it; with ranges apart that is a prefix.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const std::shared_ptr<ExceptionItem>& existing = ordered[i];
        const PageRange old = existing->GetPageRange();
        if (old.GetFrom() > range.GetTo()) break;
        if (!old.Overlaps(range)) continue;
        // Pages between what is covered so far and this exception get a new piece. Example:
        // exceptions 3-7 and 10-12 with the range 5-11. 3-7 is cut to 3-4 and the piece 5-7 is
        // added. Next, 8-9 is added here, 10-12 is cut to 12, and 10-11 is added. The final addNew
        // gets 12-11 and adds nothing.
        addNew(next, static_cast<std::uint64_t>(old.GetFrom()) - 1);
        const bool keepsFront = old.GetFrom() < range.GetFrom();
        const bool keepsBack = old.GetTo() > range.GetTo();
        const std::uint32_t overlapFrom = std::max(old.GetFrom(), range.GetFrom());
        const std::uint32_t overlapTo = std::min(old.GetTo(), range.GetTo());
        if (!keepsFront && !keepsBack) {
            // Entirely inside: it takes the new settings over its own pages.
            existing->CopySettingsFrom(templateItem);
            details.RecordChanged(existing->GetSettingsIndex());
        } else {
            // Only one side can stay in the existing item: its front when it starts before the
            // range, otherwise its back.
            existing->SetPageRange(keepsFront ? PageRange(old.GetFrom(), range.GetFrom() - 1)
                                              : PageRange(range.GetTo() + 1, old.GetTo()));
            existing->WriteToSettings();
            details.RecordChanged(existing->GetSettingsIndex());
            // When the range lies in the middle of the exception, a copy of the existing item,
            // still with its old settings, keeps the back pages.
            if (keepsFront && keepsBack) {
                const PageRange back(range.GetTo() + 1, old.GetTo());
                added.push_back(std::static_pointer_cast<ExceptionItem>(AppendCopyOf(
                    *existing, [&](SpecialPageItem& item) { static_cast<ExceptionItem&>(item).SetPageRange(back); },
                    details)));
            }
            // The shared pages become a new piece with the template's settings; max skips pages
            // that a piece already covers.
            addNew(std::max<std::uint64_t>(next, overlapFrom), overlapTo);
        }
        next = std::max<std::uint64_t>(next, static_cast<std::uint64_t>(overlapTo) + 1);
    }
    // Covers whatever part of the range lies after the last overlapping exception.
    addNew(next, range.GetTo());
    // A cut exception keeps its place (it kept its first pages or begins after the range); the
    // new pieces join in page order.
    const auto byPages = [](const auto& a, const auto& b) { return a->GetPageRange() < b->GetPageRange(); };
    // Sorting only when the order broke keeps a run of ranges from re-sorting the whole snapshot
    // each time.
    if (!std::is_sorted(ordered.begin(), ordered.end(), byPages)) {
        std::stable_sort(ordered.begin(), ordered.end(), byPages);
    }
    // New pieces, the copied back parts included, go in by binary search, so the snapshot stays
    // sorted for the next range.
    for (std::shared_ptr<ExceptionItem>& item : added) InsertInOrder(ordered, std::move(item));
}

bool ExceptionList::ConsolidateExceptions(ListOfValuesChangeDetails& details) {
    // GetSize counts every item, temporary and marked ones too; fewer than two can never merge.
    if (GetSize() < 2) return false;
    const std::vector<std::shared_ptr<ExceptionItem>> counted = GetCountedExceptionsInOrder();
    if (counted.empty()) return false;
    bool merged = false;
    // `previous` is the absorbing piece and stays put while its followers match, so a run merges
    // into one. Example: 5-7, 8-9 and 10-11 with equal settings give 5-9 and then 5-11, with 8-9
    // and 10-11 marked.
    std::shared_ptr<ExceptionItem> previous = counted.front();
    for (std::size_t i = 1; i < counted.size(); ++i) {
        const std::shared_ptr<ExceptionItem>& next = counted[i];
        // IsFollowedBy works in 64 bits, so a range that ends on the last page number is followed
        // by nothing.
        if (previous->GetPageRange().IsFollowedBy(next->GetPageRange()) &&
            AreNonLocationSettingsTheSameForItems(*previous, *next)) {
            previous->SetPageRange(PageRange(previous->GetPageRange().GetFrom(), next->GetPageRange().GetTo()));
            previous->WriteToSettings();
            details.RecordChanged(previous->GetSettingsIndex());
            next->SetToBeDeleted(true);
            merged = true;
        } else {
            previous = next;
        }
    }
    // The absorbed items are deleted once, after the walk, and only when something merged.
    if (merged) DeleteItemsMarkedForDeletion(details);
    return merged;
}

}  // namespace pdcore
