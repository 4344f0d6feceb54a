#pragma once

#include <vector>

#include "pdcore/datamodel/specialpages/ExceptionItem.h"
#include "pdcore/datamodel/specialpages/SpecialPageItemList.h"

namespace pdcore {

// The exception page ranges of the job ("page-overrides").
class ExceptionList : public SpecialPageItemList {
public:
    static constexpr unsigned int kObserverId = 26201;

    ExceptionList(DataModelFeatureServices& services, Settings& settings);

    // Lays each range over the list with the template's settings (see AddSingleItem).
    void AddExceptions(const std::vector<PageRange>& ranges, const ExceptionItem& templateItem,
                       ListOfValuesChangeDetails& details);
    // The edited exception gives up its pages and lays the ranges with its settings.
    void EditAndCreateExceptions(const std::vector<PageRange>& ranges, ExceptionItem& editedItem,
                                 ListOfValuesChangeDetails& details);
    // Merges neighbours (one ends on the page before the other begins) whose settings agree.
    // Returns whether anything merged.
    bool ConsolidateExceptions(ListOfValuesChangeDetails& details);

    SpecialPageItemPtr CreateSpecialPageItemFromSettings(std::uint32_t index) override;
    std::vector<FeatureId> GetFeaturesToIgnoreWhenComparing() const override;

protected:
    // One new range with the template's settings: the new settings win on the pages it shares
    // with existing exceptions, which keep only their pages outside it; pages no exception covers
    // get exceptions of their own.
    void AddSingleItem(const PageRange& range, const ExceptionItem& templateItem, ListOfValuesChangeDetails& details);
    SpecialPageItemPtr CreateItem(std::uint32_t index) override;

private:
    using OrderedExceptions = std::vector<std::shared_ptr<ExceptionItem>>;
    // The same, keeping `ordered` (the counted exceptions in page order) up to date, so that a
    // run of ranges orders the list once.
    void AddSingleItem(const PageRange& range, const ExceptionItem& templateItem, OrderedExceptions& ordered,
                       ListOfValuesChangeDetails& details);
    static void InsertInOrder(OrderedExceptions& ordered, std::shared_ptr<ExceptionItem> item);
    // The exceptions that count (neither temporary nor to be deleted), in page order.
    OrderedExceptions GetCountedExceptionsInOrder() const;
};

}  // namespace pdcore
