// The single-store XML import stages its working list (attributes it leaves alone are shared,
// values a document replaces are put in place at once). It must end where preparing a copy of
// the store and placing the settings into it ends: the same store, the same changed, deleted and
// emptied settings. Each case runs both ways on two equal stores and compares.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

namespace xmltest {
namespace {

using Action = AttributeTranslatorForXml::ImportListOfValuesActionEnum;

// Admits every setting except those whose leaf is the named feature.
class AllBut : public AttributeFilter {
public:
    // Both the context and the feature inclusion modes are inclusive, so IsSettingAllowed alone
    // narrows what passes.
    explicit AllBut(const char* keyword)
        : AttributeFilter(DataModelIds::IOECONTEXT_INCLUSIVE, DataModelIds::IOEFE_INCLUSIVE), m_keyword(keyword) {}
    bool IsSettingAllowed(const SettingIdWithContext& setting, bool) const override {
        // Compares the setting's id text with the keyword exactly; the second argument is ignored.
        return setting.GetSetting().GetAsSemaString() != m_keyword;
    }

private:
    CKString m_keyword;
};

// Everything the two import paths must agree on. staged records whether staging actually ran, and
// it stays false on the plain path.
struct Outcome {
    std::string store;
    std::vector<std::string> changed;
    std::vector<std::string> deleted;
    std::vector<std::string> emptied;
    bool staged = false;
};

// Keeps the set's iteration order, so comparing two Outcomes compares that order as well.
std::vector<std::string> Describe(const SetOfSettingIds& set) {
    std::vector<std::string> paths;
    for (const auto& path : set) paths.push_back(path->GetDumpDisplayString(true).str());
    return paths;
}

// A single-store translator that exposes the import steps one by one, so Run can choose between
// staging and preparing a copy and can record each step's results before the commit.
class TwoWayTranslator : public AttributeTranslatorForXml {
public:
    TwoWayTranslator(Settings& settings, std::unique_ptr<AttributeFilter> filter)
        : AttributeTranslatorForXml(std::move(filter), false), m_settings(settings) {}

    Outcome Run(const std::string& body, Action action, bool staged) {
        MicrosoftXmlParser parser;
        XmlDomDocument document = parser.Parse("<root>" + body + "</root>");
        // The document is parsed and read into pending settings through the filter before any
        // store state is built, so a parse failure leaves the store untouched.
        PendingSettings settings = ReadDomTree(document.GetDocumentElement(), GetAttributeFilter());
        SingleSettingsImportState state(m_settings, GetAttributeFilter());
        Outcome outcome;
        // StageImportedSettings may decline. When it returns false, or when staging was not asked
        // for, the destination is prepared the plain way instead, and outcome.staged tells the
        // test which path ran.
        outcome.staged = staged && StageImportedSettings(state, settings, action);
        if (!outcome.staged) PrepareDestinationForImport(action, state);
        // Placing the settings and unspecifying parents run the same way on both paths; only the
        // preparation differs.
        PlaceImportedSettings(state, settings, action);
        UnspecifyTheseParents(state);
        // Changed settings and emptied lists are read from the state before CommitImport, and
        // deleted settings are read after it.
        outcome.changed = Describe(state.GetChangedSettings());
        for (const auto& emptied : state.GetEmptiedLists()) {
            // Each emptied list is recorded with its dumped path and the item count it had before,
            // such as page-ranges with 3 from the sample store.
            outcome.emptied.push_back(emptied.path.GetDumpDisplayString(true).str() + " " +
                                      std::to_string(emptied.previousCount));
        }
        // Sorted so the comparison ignores the order in which the state lists emptied lists.
        std::sort(outcome.emptied.begin(), outcome.emptied.end());
        CommitImport(state);
        outcome.deleted = Describe(state.GetDeletedSettings());
        // The whole store is dumped after the commit, so the comparison covers untouched settings
        // too.
        outcome.store = m_settings.GetListOfAttributes().GetDumpDisplayString(true).str();
        return outcome;
    }

    // Imports that go through ImportFromBuffer also get a single-store state over m_settings,
    // filtered by the given filter.
    std::unique_ptr<ImportState> CreateImportState(const AttributeFilter& filter) override {
        return std::make_unique<SingleSettingsImportState>(m_settings, filter);
    }
    // No DTD validation and a bare root template, since these tests only import.
    void GetXmlValidationDetails(bool& validate, CKString& dtd) const override {
        validate = false;
        dtd = CKString();
    }
    void GetXmlTemplate(ByteBuffer& xmlTemplate) const override { xmlTemplate = ByteBuffer::FromString("<root/>"); }

protected:
    void ExportToDomDocument(KavonDomDocument&, XmlDomElement&) const override {}
    // Sends imports to the single-store path, the one Run reproduces step by step.
    void ImportDomTreeIntoDestinations(XmlDomDocument&, XmlDomElement& root, Action action) override {
        ImportDomTreeIntoSingleStore(root, action);
    }

private:
    Settings& m_settings;
};

// Marks the value specified and hands it back, so values can be built inline as arguments.
std::unique_ptr<AttributeValue> Specified(std::unique_ptr<AttributeValue> value) {
    value->SetIsSpecified(true);
    return value;
}

// A store with scalars, an unspecified setting, a list of values and a nested collection.
std::unique_ptr<Settings> SampleStore() {
    // Starts from MakeStore and adds every kind of setting the import paths treat differently.
    auto store = MakeStore();
    store->SetIntegerValue(Path("copies"), 2);
    store->SetStringValue(Path("job-name"), CKString("first"));
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("one-sided")));
    store->SetIntegerValue(Path("adjust-lightness"), 1);
    // adjust-lightness stays stored but unspecified, so filters that admit unspecified settings
    // see it while the default filter does not.
    store->SetIsSpecified(Path("adjust-lightness"), false);
    store->SetIntegerValue(Path("x-image-shift"), 50);
    ListOfValues ranges(AVTE_RANGEOFINTEGER);
    // Three ranges: 1-2, 2-3 and 3-4.
    for (int i = 1; i <= 3; ++i)
        ranges.AddAttributeValue(Specified(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(i, i + 1))));
    ranges.SetIsSpecified(true);
    store->SetValue(Path("page-ranges"), ranges);
    ListOfAttributes size;
    size.AddAttribute(std::make_shared<Attribute>(FeatureId(CKString("x-dimension")).Clone(),
                                                  Specified(std::make_unique<IntegerValue>(21000))));
    size.AddAttribute(std::make_shared<Attribute>(FeatureId(CKString("y-dimension")).Clone(),
                                                  Specified(std::make_unique<IntegerValue>(29700))));
    size.SetIsSpecified(true);
    ListOfAttributes media;
    // media-col holds media-size, which holds the x and y dimensions, giving two levels of
    // collection; size is cloned into media.
    media.AddAttribute(std::make_shared<Attribute>(FeatureId(CKString("media-size")).Clone(), size.Clone()));
    media.SetIsSpecified(true);
    store->SetValue(Path("media-col"), media);
    return store;
}

// Runs 6 bodies under 3 actions and 7 filters, 126 cases in all, each on two fresh equal stores.
TEST(XmlImportStagingTest, StagedImportEndsWhereThePlainOneDoes) {
    const std::string fullTicket =
        "<copies syntax=\"integer\">3</copies><job-name syntax=\"name\">second</job-name>"
        "<sides syntax=\"keyword\">two-sided-long-edge</sides><adjust-lightness syntax=\"integer\">4</adjust-lightness>"
        "<page-ranges syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">7"
        "</lower-bound><upper-bound syntax=\"integer\">9</upper-bound></value></page-ranges>"
        "<media-col syntax=\"collection\"><media-size syntax=\"collection\"><x-dimension syntax=\"integer\">"
        "10000</x-dimension></media-size></media-col>";
    // The empty body, and copies set to its current value of 2, check imports that change nothing.
    const std::vector<std::string> bodies = {
        fullTicket,
        "",
        "<copies syntax=\"integer\">2</copies>",
        // one attribute twice, and a list twice
        "<copies syntax=\"integer\">5</copies><copies syntax=\"integer\">6</copies>"
        "<page-ranges syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1"
        "</lower-bound><upper-bound syntax=\"integer\">2</upper-bound></value></page-ranges>"
        "<page-ranges syntax=\"1setOf\"/>",
        // a setting the store does not hold yet, and a collection without specified members
        "<job-account-id syntax=\"name\">acct</job-account-id>"
        "<media-col syntax=\"collection\"><media-size syntax=\"collection\"/></media-col>",
        // a value of another kind than the stored one, and a value this build does not know
        "<copies syntax=\"1setOf\"/><sides syntax=\"keyword\">no-such-value</sides>",
    };
    const Action actions[] = {AttributeTranslatorForXml::E_ACTION_REPLACE, AttributeTranslatorForXml::E_ACTION_ADD,
                              AttributeTranslatorForXml::E_ACTION_MERGE};
    const std::vector<std::function<std::unique_ptr<AttributeFilter>()>> filters = {
        [] { return Everything(); },
        [] { return Everything(AttributeFilter::E_ALLOW_ANY_UNSPECIFIED); },
        [] { return Everything(AttributeFilter::E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN); },
        [] { return std::make_unique<AllBut>("copies"); },
        [] { return std::make_unique<AllBut>("page-ranges"); },
        [] { return std::make_unique<AllBut>("media-col"); },
        [] { return std::make_unique<AllBut>("media-size"); },
    };
    for (const std::string& body : bodies) {
        for (const Action action : actions) {
            for (std::size_t f = 0; f < filters.size(); ++f) {
                SCOPED_TRACE(body + " action " + std::to_string(action) + " filter " + std::to_string(f));
                auto plainStore = SampleStore();
                auto stagedStore = SampleStore();
                // Each run gets a fresh store and a fresh filter, because the translator takes
                // ownership of the filter and the import changes the store.
                const Outcome plain = TwoWayTranslator(*plainStore, filters[f]()).Run(body, action, false);
                const Outcome staged = TwoWayTranslator(*stagedStore, filters[f]()).Run(body, action, true);
                // Staging must accept every case here, so each comparison really pits the staged
                // path against the plain one.
                EXPECT_TRUE(staged.staged);
                EXPECT_EQ(staged.store, plain.store);
                EXPECT_EQ(staged.changed, plain.changed);
                EXPECT_EQ(staged.deleted, plain.deleted);
                EXPECT_EQ(staged.emptied, plain.emptied);
            }
        }
    }
}

TEST(XmlImportStagingTest, TheStoreSharesNothingWithTheDocumentsThatFollow) {
    // A value put in place whole belongs to the store: later imports and writes leave the
    // earlier results alone, and an attribute the import did not touch stays the same object.
    auto store = SampleStore();
    // Keeps the attribute's address before the import; under a filter refusing x-image-shift, the
    // store must still hold that same object afterward, not a copy.
    const Attribute* untouched = store->GetListOfAttributes().GetAttribute(FeatureId(CKString("x-image-shift")));
    TwoWayTranslator translator(*store, std::make_unique<AllBut>("x-image-shift"));
    translator.Run("<copies syntax=\"integer\">3</copies>", AttributeTranslatorForXml::E_ACTION_REPLACE, true);
    EXPECT_EQ(store->GetListOfAttributes().GetAttribute(FeatureId(CKString("x-image-shift"))), untouched);
    // A second staged import must treat the first one's results as the store's own: copies becomes
    // 4 and x-image-shift keeps 50.
    translator.Run("<copies syntax=\"integer\">4</copies>", AttributeTranslatorForXml::E_ACTION_REPLACE, true);
    std::int32_t copies = 0;
    EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("copies"))), copies),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 4);
    std::int32_t priority = 0;
    EXPECT_EQ(store->GetIntegerValue(FeatureIdWithContext(FeatureId(CKString("x-image-shift"))), priority),
              Settings::READ_SPECIFIED);
    EXPECT_EQ(priority, 50);
}

TEST(XmlImportStagingTest, AnImportedTicketIsOneUndoableStep) {
    ProductStringLoader strings(CKString("sample-office"));
    // A full manager populated from the sample product, so imports go through its JTML translator
    // over the current settings.
    DataModelManager manager(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);
    // Transactions are recorded from here on, so the changes after this point can be undone.
    manager.RecordTransactions();
    const FeatureIdWithContext copiesFeature{FeatureId(CKString("copies"))};
    manager.GetIntegerFeature(copiesFeature).SetValue(5);
    ByteBuffer before;
    // before holds the ticket with copies at 5, the state the undo must restore.
    manager.GetJtmlTranslator(DataModelIds::FPE_JTML_PRINT_FEATURES)->ExportToBuffer(before, false);

    auto other = MakeStore();
    other->SetIntegerValue(Path("copies"), 3);
    other->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("two-sided-short-edge")));
    ByteBuffer ticket;
    // The ticket comes from a separate store with copies 3 and sides two-sided-short-edge, so the
    // import changes two settings.
    JtmlTranslator(CKString(PDCORE_SOURCE_DATA_DIR), Everything(), *other).ExportToBuffer(ticket, false);
    {
        // The whole import runs inside one transaction committed after it, so a single
        // UndoLastTransaction must revert every setting the ticket changed.
        ScopedTransaction transaction(manager.GetOpenTransactionRef());
        manager.GetJtmlTranslator(DataModelIds::FPE_JTML_PRINT_FEATURES)
            ->ImportFromBuffer(ticket, JtmlTranslator::E_ACTION_REPLACE);
        transaction.Commit();
    }
    std::int32_t copies = 0;
    manager.GetCurrentSettingsRef().GetIntegerValue(copiesFeature, copies);
    EXPECT_EQ(copies, 3);
    ASSERT_TRUE(manager.CanUndo());
    manager.UndoLastTransaction();
    ByteBuffer after;
    manager.GetJtmlTranslator(DataModelIds::FPE_JTML_PRINT_FEATURES)->ExportToBuffer(after, false);
    // Comparing the exported bytes checks that sides is restored as well as copies.
    EXPECT_EQ(Text(after), Text(before));
    // The store is whole after the undo: a later write works on it as on any other.
    manager.GetIntegerFeature(copiesFeature).SetValue(6);
    manager.GetCurrentSettingsRef().GetIntegerValue(copiesFeature, copies);
    EXPECT_EQ(copies, 6);
    // Undoing the write of 6 must return to the same bytes as before, which shows the undo left a
    // store that later transactions can build on.
    manager.UndoLastTransaction();
    ByteBuffer undone;
    manager.GetJtmlTranslator(DataModelIds::FPE_JTML_PRINT_FEATURES)->ExportToBuffer(undone, false);
    EXPECT_EQ(Text(undone), Text(before));
}

}  // namespace
}  // namespace xmltest
