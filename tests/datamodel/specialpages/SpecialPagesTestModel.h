/*
 * Provides a data model fixture for the special pages tests, plus helpers that add exceptions and
 * inserts through a temporary item and read the stored lists back as text. The Stored… helpers
 * read the settings lists directly by feature number, and ListedExceptions reads the list objects,
 * so a test can check that the two agree. Every change goes through the manager's recorded
 * transactions, which makes undo available to tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/specialpages/Covers.h"
#include "pdcore/datamodel/specialpages/ExceptionList.h"
#include "pdcore/datamodel/specialpages/InsertList.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::test {

// A populated data model whose current settings the special pages work on, recording undo.
class SpecialPagesTestModel : public ::testing::Test {
protected:
    // Populates from an empty list of data sources and then starts recording, so later changes can
    // be undone.
    SpecialPagesTestModel() {
        std::vector<DataSource*> none;
        manager.PopulateFromSourceData(none);
        manager.RecordTransactions();
    }

    // Both accessors go through the manager each call rather than caching references.
    SpecialPagesServices& Services() { return manager.GetSpecialPagesServices(); }
    Settings& Current() { return manager.GetCurrentSettingsRef(); }

    static FeatureId MediaType() { return FeatureId(CKString("media-type")); }

    // A temporary item of the kind whose media type is set to `media`.
    template <typename Item>
    void SetMedia(const Item& item, const char* media) {
        // Writes the media type through the feature reference the services give for this item.
        Services()
            .GetSpecialPageFeatureRef(item)
            .GetOptionFeature(MediaType())
            .SetValue(ValueId(MediaType(), CKString(media)));
    }

    // The temporary item carries the media that the added exceptions take; 250 is passed as the
    // maximum unless a test gives another.
    bool AddExceptions(const std::vector<PageRange>& ranges, const char* media, std::uint32_t maximum = 250) {
        const std::shared_ptr<ExceptionItem> temporary = Services().CreateTemporaryExceptionItem();
        SetMedia(*temporary, media);
        return Services().AddExceptions(ranges, maximum, *temporary);
    }

    // Passes 250 as the limit on how many inserts the call may create.
    bool AddInserts(const std::vector<std::uint32_t>& afterPages, const char* media) {
        const std::shared_ptr<InsertItem> temporary = Services().CreateTemporaryInsertItem();
        SetMedia(*temporary, media);
        return Services().AddInserts(afterPages, 250, *temporary);
    }

    // The media type stored in an element's entry ("" when none).
    std::string StoredMedia(const FeatureIdWithContext& entry) {
        FeatureIdWithContext path(entry);
        path.PushFeature(MediaType());
        ValueId media;
        // An unstored media type gives "", so a line can end in a bare space.
        if (Current().GetOptionValue(path, media) == Settings::READ_NOT_STORED) return "";
        return media.GetValueName().str();
    }

    // An absent list counts as 0 entries; a present value is cast to ListOfValues, so the feature
    // must hold a list.
    std::uint32_t StoredCount(int listFeature) {
        const AttributeValue* stored = Current().GetAttributeValue(FeatureIdWithContext(FeatureId(listFeature)));
        return stored == nullptr
                   ? 0
                   : static_cast<std::uint32_t>(static_cast<const ListOfValues*>(stored)->GetNumberOfAttributes());
    }

    // The exceptions as the settings hold them, in order: "pages media".
    std::vector<std::string> StoredExceptions() {
        std::vector<std::string> result;
        // StoredCount is read again on each pass, so it reflects the settings at each step.
        for (std::uint32_t i = 0; i < StoredCount(199); ++i) {
            FeatureIdWithContext entry(FeatureId(199));
            entry.PushItem(i);
            FeatureIdWithContext pages(entry);
            pages.PushFeature(FeatureId(188));
            std::int32_t from = 0;
            std::int32_t to = 0;
            // Reads the range at 188 under each entry at 199, for example 4 and 4 for a single
            // page.
            Current().GetRangeValues(pages, from, to);
            // A one-page range prints as "4" and a wider one as "4-6", matching PageRange's text.
            const std::string range =
                from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
            result.push_back(range + " " + StoredMedia(entry));
        }
        return result;
    }

    // The exception items of the list object, in order, in the same form.
    std::vector<std::string> ListedExceptions() {
        // Uses each item's page string and its own location, so it shows what the list objects
        // believe.
        std::vector<std::string> result;
        for (const SpecialPageItemPtr& item : Services().GetOrCreateExceptions().GetItems()) {
            result.push_back(item->GetPagesControlString().str() + " " + StoredMedia(item->GetLocation()));
        }
        return result;
    }

    // The inserts as the settings hold them: "after media".
    std::vector<std::string> StoredInserts() {
        std::vector<std::string> result;
        for (std::uint32_t i = 0; i < StoredCount(200); ++i) {
            FeatureIdWithContext entry(FeatureId(200));
            entry.PushItem(i);
            FeatureIdWithContext after(entry);
            after.PushFeature(FeatureId(189));
            // Starts at -1, so an entry with no after page shows up as "-1".
            std::int32_t page = -1;
            Current().GetIntegerValue(after, page);
            result.push_back(std::to_string(page) + " " + StoredMedia(entry));
        }
        return result;
    }

    // Declared before manager, so it is constructed before it and destroyed after it.
    ProductStringLoader strings;
    // The two trailing false arguments are passed to the manager's constructor as given.
    DataModelManager manager{DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false};
};

}  // namespace pdcore::test
