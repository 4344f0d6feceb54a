/*
 * Each translator's export is checked against a parse-and-reserialise round trip. Each test builds
 * one or more Settings stores, hands them to a translator and exports the document twice: compact
 * and laid out. It then parses only the compact text and serialises that one tree both ways,
 * expecting each result to match the matching export byte for byte. The translators under test are
 * the job ticket, restriction file, plain attribute form and the three sections of a capabilities
 * file. The last test covers a format that leaves empty lists out, where nothing may remain of the
 * dropped list or of a collection it empties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "XmlTestSupport.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/translators/cbrtranslator/CbrTranslator.h"
#include "pdcore/datamodel/translators/dcdltranslator/DcdlTranslator.h"
#include "pdcore/datamodel/translators/jtmltranslator/JtmlTranslator.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

// The translators write their documents as a stream of markup. These tests hold the bytes to
// what libxml2 itself serialises for the same tree, compact and laid out: the written document
// is parsed back and serialised again, which must give it unchanged.

namespace xmltest {
namespace {

// Marks the value as specified and hands ownership back, so a value can be built, flagged and
// passed in one expression; the filter from Everything admits only specified values by default.
template <typename Value>
std::unique_ptr<Value> Specified(std::unique_ptr<Value> value) {
    value->SetIsSpecified(true);
    return value;
}

// Clones the keyword's FeatureId for the Attribute and moves the value in, giving the shared
// pointer that AddAttribute takes.
std::shared_ptr<Attribute> Member(const char* keyword, std::unique_ptr<AttributeValue> value) {
    return std::make_shared<Attribute>(FeatureId(CKString(keyword)).Clone(), std::move(value));
}

// A store with what needs care in the markup: escapes, xml:space="preserve", an empty string, an
// empty list, ranges, a resolution, a collection inside a collection, and both ticket groups.
std::unique_ptr<Settings> RichStore() {
    auto store = MakeStore();
    // Leading and trailing spaces, a CR LF pair and non-ASCII letters need whitespace kept and the
    // text encoded as is, while &, <, > and the quotes need escaping.
    store->SetStringValue(Path("job-name"), CKString("  Q3 & Q4 <draft> \"final\"\r\nGrüße "));
    // A default CKString gives a string element with no text.
    store->SetStringValue(Path("job-originating-user-name"), CKString());
    store->SetIntegerValue(Path("copies"), 12);
    store->SetOptionValue(Path("sides"), ValueId(FeatureId(CKString("sides")), CKString("two-sided-long-edge")));
    // Three items, 1-10, 2-20 and 3-30; each item is flagged as well as the list itself.
    ListOfValues ranges(AVTE_RANGEOFINTEGER);
    for (int i = 1; i <= 3; ++i) {
        ranges.AddAttributeValue(Specified(std::make_unique<RangeOfIntegerValue>(RangeOfInteger(i, 10 * i))));
    }
    ranges.SetIsSpecified(true);
    store->SetValue(Path("page-ranges"), ranges);
    // Empty but specified, so PlainXmlTranslator, which allows empty lists by default, still
    // writes it.
    ListOfValues empty(AVTE_INTEGER);
    empty.SetIsSpecified(true);
    store->SetValue(Path("finishings"), empty);
    // The temporary unique_ptr lives to the end of the full expression, so dereferencing it for
    // SetValue is sound.
    store->SetValue(Path("printer-resolution"),
                    *Specified(std::make_unique<ResolutionValue>(Resolution(600, 1200, 3))));
    ListOfAttributes size;
    size.AddAttribute(Member("x-dimension", Specified(std::make_unique<IntegerValue>(21000))));
    size.AddAttribute(Member("y-dimension", Specified(std::make_unique<IntegerValue>(29700))));
    size.SetIsSpecified(true);
    ListOfAttributes media;
    // Clone gives the outer collection its own copy of the inner one, putting a collection two
    // levels below the store.
    media.AddAttribute(Member("media-size", size.Clone()));
    media.AddAttribute(Member("media-color", Specified(std::make_unique<StringValue>(CKString("blue & white")))));
    media.SetIsSpecified(true);
    store->SetValue(Path("media-col"), media);
    return store;
}

// legible false asks for the compact form, true for the laid-out one.
std::string Exported(const AttributeTranslatorForXml& translator, bool legible) {
    ByteBuffer buffer;
    translator.ExportToBuffer(buffer, legible);
    return Text(buffer);
}

// Pairs a label, used only in failure messages, with a factory that builds the translator over a
// store the test owns.
struct Model {
    const char* what;
    std::function<std::unique_ptr<AttributeTranslatorForXml>(Settings&)> translator;
};

TEST(XmlStreamedExportTest, WrittenBytesAreWhatLibxml2SerialisesForTheSameTree) {
    const Model models[] = {
        {"job ticket",
         [](Settings& store) {
             return std::make_unique<JtmlTranslator>(CKString(PDCORE_SOURCE_DATA_DIR), Everything(), store);
         }},
        {"restriction file", [](Settings& store) { return std::make_unique<CbrTranslator>(Everything(), store); }},
        {"plain form", [](Settings& store) { return std::make_unique<PlainXmlTranslator>(store, Everything()); }},
    };
    // The empty store checks that a document with nothing in it also matches.
    const std::function<std::unique_ptr<Settings>()> stores[] = {
        [] { return RichStore(); },
        [] { return MakeStore(); },
    };
    for (const Model& model : models) {
        for (const auto& makeStore : stores) {
            auto store = makeStore();
            // The store is declared first, so it outlives the translator that was built over it.
            auto translator = model.translator(*store);
            const std::string compact = Exported(*translator, false);
            const std::string legible = Exported(*translator, true);
            // Only the compact text is parsed, so the laid-out export is compared with that same
            // tree and must carry exactly the same content.
            XmlDomDocument tree = MicrosoftXmlParser().Parse(compact);
            EXPECT_EQ(compact, tree.Serialize(false)) << model.what;
            EXPECT_EQ(legible, tree.Serialize(true)) << model.what;
        }
    }
}

TEST(XmlStreamedExportTest, SectionsOfACapabilitiesFileAreWrittenAsLibxml2SerialisesThem) {
    // A capabilities translator takes five stores: an empty capabilities store, rich defaults, a
    // supplemental store holding only copies 3, an empty printer store and rich current settings.
    auto capabilities = MakeStore(DataModelIds::SETTINGS_CAPABILITIES);
    auto defaults = RichStore();
    auto supplemental = MakeStore(DataModelIds::SETTINGS_DEFAULT);
    supplemental->SetIntegerValue(Path("copies"), 3);
    auto printer = MakeStore(DataModelIds::SETTINGS_DEFAULT);
    auto current = RichStore();
    for (const auto contents :
         {DcdlTranslator::EDCDL_DRIVER, DcdlTranslator::EDCDL_PRINTER, DcdlTranslator::EDCDL_USER_STOCKS}) {
        DcdlTranslator translator(contents, DcdlTranslator::EDCDL_DO_NOT_FULLY_POPULATE_ON_IMPORT, Everything(),
                                  Everything(), *capabilities, *defaults, *supplemental, *printer, *current);
        const std::string compact = Exported(translator, false);
        const std::string legible = Exported(translator, true);
        XmlDomDocument tree = MicrosoftXmlParser().Parse(compact);
        EXPECT_EQ(compact, tree.Serialize(false)) << DcdlTranslator::GetDebugDisplayString(contents);
        EXPECT_EQ(legible, tree.Serialize(true)) << DcdlTranslator::GetDebugDisplayString(contents);
    }
}

TEST(XmlStreamedExportTest, ALeftOutListLeavesNoTrace) {
    // Under a format that leaves empty lists out, an empty list inside a collection goes with
    // everything written for it; a collection left with nothing else goes as well.
    for (const bool withColor : {true, false}) {
        auto store = MakeStore();
        ListOfAttributes media;
        auto emptyList = std::make_unique<ListOfValues>(AVTE_INTEGER);
        emptyList->SetIsSpecified(true);
        media.AddAttribute(Member("media-size", std::move(emptyList)));
        if (withColor)
            media.AddAttribute(Member("media-color", Specified(std::make_unique<StringValue>(CKString("blue")))));
        media.SetIsSpecified(true);
        store->SetValue(Path("media-col"), media);
        // Copies keeps the root non-empty, so the document still has content after media-col is
        // dropped.
        store->SetIntegerValue(Path("copies"), 2);
        // false turns off empty lists for this translator.
        PlainXmlTranslator translator(*store, Everything(), false);
        for (const bool legible : {false, true}) {
            const std::string written = Exported(translator, legible);
            // Not even an empty media-size element may remain.
            EXPECT_EQ(written.find("media-size"), std::string::npos) << written;
            // Matching "<media-col" without the closing bracket catches both a start tag and an
            // empty-element tag; without the colour, the collection must be gone entirely.
            EXPECT_EQ(written.find("<media-col") != std::string::npos, withColor) << written;
            EXPECT_EQ(written.find(">blue</media-color>") != std::string::npos, withColor) << written;
            XmlDomDocument tree = MicrosoftXmlParser().Parse(written);
            EXPECT_EQ(written, tree.Serialize(legible)) << written;
        }
    }
}

}  // namespace
}  // namespace xmltest
