/*
 * Checks the built-in feature vocabulary of FeatureDictionary against the reference lists in
 * VocabularyLists.h and against fixed counts. One test calls each Add...Entries builder alone on
 * an empty probe dictionary. It compares the plain entries that builder adds, by number and
 * keyword, with the list rows tagged for it. The other tests build a full FeatureDictionary and
 * check keyword lookups, "-default" names, unused numbers, property rows, element-entry paths,
 * semantic syntax, context parents and value sharing through the ValueDictionary instance. Several
 * tests depend on the same totals (669 entries, 639 plain, 30 element), so adding or removing a
 * feature means updating all of them together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VocabularyLists.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using vocabularylists::Builder;

namespace {

// Runs the builders one at a time on an otherwise empty dictionary.
class FeatureBuilderProbe : public FeatureDictionary {
public:
    // The WithoutVocabulary tag selects the base constructor that leaves the dictionary empty, so
    // every entry counted later comes from the one builder the test calls.
    FeatureBuilderProbe() : FeatureDictionary(WithoutVocabulary{}) {}
};

// Copies the text into a std::string so it compares directly with the const char* keywords of the
// lists and prints readably in gtest failure messages.
std::string Name(const CKString& text) {
    return text.c_str();
}

// Keeps GetAllEntries order; the pointers belong to the dictionary and are only usable while it
// lives.
std::vector<const FeatureDictionaryEntry*> PlainEntries(const FeatureDictionary& dictionary) {
    std::vector<const FeatureDictionaryEntry*> plain;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        if (!entry->IsElementEntry()) plain.push_back(entry);
    }
    return plain;
}

// Complement of PlainEntries: for any dictionary the two vectors together hold every entry exactly
// once.
std::vector<const FeatureDictionaryEntry*> ElementEntries(const FeatureDictionary& dictionary) {
    std::vector<const FeatureDictionaryEntry*> elements;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        if (entry->IsElementEntry()) elements.push_back(entry);
    }
    return elements;
}

// The 21 numbers of a table row, in the order the tables give them.
std::vector<int> Numbers(const FeatureProperties& p) {
    // The row is copied into a vector so EXPECT_EQ can compare it with the literal lists in
    // TellingRowsHoldExactly and print both sides on mismatch.
    const auto row = p.ToRow();
    return {row.begin(), row.end()};
}

// Keeps the order of GetFeaturesWithSameValues, because the expected lists are compared as ordered
// vectors.
std::vector<int> SameValues(const FeatureDictionaryEntry& entry) {
    std::vector<int> numbers;
    for (const FeatureId& feature : entry.GetFeaturesWithSameValues()) numbers.push_back(feature.GetFeatureEnum());
    return numbers;
}

// One row per builder: a label for SCOPED_TRACE, the member to call on the probe, the Builder tag
// that selects its rows from kPlainFeatures, and how many plain and element entries it must add.
struct BuilderCase {
    const char* name;
    void (FeatureDictionary::*build)();
    Builder builder;
    std::size_t plain;
    std::size_t elements;
};

// The plain counts sum to 639 (334+17+72+54+27+24+55+56) and the element counts to 30
// (18+1+1+6+4). These are the figures asserted in PropertyCountsAcrossPlainFeatures and
// ElementEntriesFollowThePathRules, and 669 in all, the total checked at the end of the next test.
const BuilderCase kBuilders[] = {
    {"constructor", &FeatureDictionary::AddJobAndDocumentEntries, vocabularylists::kJobAndDocument, 334, 18},
    {"AddColorAdjustmentImageEntries", &FeatureDictionary::AddColorAdjustmentImageEntries,
     vocabularylists::kColorAdjustmentImage, 17, 0},
    {"AddLanFaxEntries", &FeatureDictionary::AddLanFaxEntries, vocabularylists::kLanFax, 72, 1},
    {"AddMediaEntries", &FeatureDictionary::AddMediaEntries, vocabularylists::kMedia, 54, 1},
    {"AddFinishingEntries", &FeatureDictionary::AddFinishingEntries, vocabularylists::kFinishing, 27, 0},
    {"AddCbrEntries", &FeatureDictionary::AddCbrEntries, vocabularylists::kCbr, 24, 6},
    {"AddMiscEntries", &FeatureDictionary::AddMiscEntries, vocabularylists::kMisc, 55, 4},
    {"AddContextEntries", &FeatureDictionary::AddContextEntries, vocabularylists::kContext, 56, 0},
};

}  // namespace

TEST(FeatureVocabularyTest, EachBuilderAddsExactlyItsFeatures) {
    std::size_t total = 0;
    for (const BuilderCase& c : kBuilders) {
        SCOPED_TRACE(c.name);
        // A fresh probe per case keeps one builder's entries from being counted for another; the
        // builder runs through the member pointer on the following line.
        FeatureBuilderProbe probe;
        (probe.*c.build)();
        const auto plain = PlainEntries(probe);
        EXPECT_EQ(plain.size(), c.plain);
        EXPECT_EQ(ElementEntries(probe).size(), c.elements);
        // Maps keyed by feature number make the comparison independent of the order GetAllEntries
        // returns and show exactly which numbers are missing or extra.
        std::map<int, std::string> expected;
        for (const auto& feature : vocabularylists::kPlainFeatures) {
            if (feature.builder == c.builder) expected[feature.number] = feature.keyword;
        }
        std::map<int, std::string> actual;
        // Only plain entries are compared by name; element entries are covered by the count check
        // above and by the path test.
        for (const FeatureDictionaryEntry* entry : plain) actual[entry->GetFeatureEnum()] = Name(entry->GetLeafName());
        EXPECT_EQ(actual, expected);
        // All entries are summed, element ones included, so the 669 below covers both kinds.
        total += probe.GetAllEntries().size();
    }
    EXPECT_EQ(total, 669u);
    // The separate runs must add up to a default-constructed dictionary's size, so the full
    // constructor adds no entries beyond these builders. This is checked by count only, not by
    // identity.
    EXPECT_EQ(FeatureDictionary().GetAllEntries().size(), 669u);
}

TEST(FeatureVocabularyTest, EveryKeywordResolvesToItsNumber) {
    FeatureDictionary dictionary;
    for (const auto& feature : vocabularylists::kPlainFeatures) {
        // ASSERT rather than EXPECT, so GetFeatureEntryRef is never reached for a keyword the
        // dictionary does not know.
        ASSERT_TRUE(dictionary.Exists(CKString(feature.keyword))) << feature.keyword;
        EXPECT_EQ(dictionary.GetFeatureEntryRef(CKString(feature.keyword)).GetFeatureEnum(), feature.number)
            << feature.keyword;
    }
    for (const auto& list : vocabularylists::kListFeatures) {
        ASSERT_TRUE(dictionary.Exists(CKString(list.keyword))) << list.keyword;
        // A list keyword resolves to the entry whose leaf name is list.leaf, which may differ from
        // the keyword itself.
        const FeatureDictionaryEntry& entry = dictionary.GetFeatureEntryRef(CKString(list.keyword));
        EXPECT_EQ(entry.GetFeatureEnum(), list.number) << list.keyword;
        EXPECT_EQ(Name(entry.GetLeafName()), list.leaf) << list.keyword;
    }
}

TEST(FeatureVocabularyTest, NamesAreUniqueAndDefaultNamesOnlyForDefaultNameFeatures) {
    FeatureDictionary dictionary;
    std::set<std::string> names;
    std::size_t defaultNames = 0;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        // set::insert returns false in .second when the name is already present, so any duplicate
        // unique name fails here.
        EXPECT_TRUE(names.insert(Name(entry->GetUniqueName())).second) << entry->GetUniqueName();
        const CKString defaultName = entry->GetUniqueName() + "-default";
        // A feature marked DNE_XXX_DEFAULT_NAME must also answer to "<unique name>-default" with
        // the very same entry object, compared by address; no other feature may have such a name.
        if (entry->GetProperties().defaultName == DNE_XXX_DEFAULT_NAME) {
            ++defaultNames;
            EXPECT_EQ(&dictionary.GetFeatureEntryRef(defaultName), entry) << defaultName;
        } else {
            EXPECT_FALSE(dictionary.Exists(defaultName)) << defaultName;
        }
    }
    // The same 87 is asserted over plain entries in PropertyCountsAcrossPlainFeatures, which works
    // because element entries never carry a default name.
    EXPECT_EQ(defaultNames, 87u);
    // Feature 162 is "media" (see TellingRowsHoldExactly), so its "-default" alias resolves to it
    // both through the dictionary and through the FeatureId string constructor. "job-name" is not
    // marked and gets no alias.
    EXPECT_EQ(dictionary.GetFeatureEntryRef(CKString("media-default")).GetFeatureEnum(), 162);
    EXPECT_EQ(FeatureId(CKString("media-default")), FeatureId(162));
    EXPECT_FALSE(dictionary.Exists(CKString("job-name-default")));
}

TEST(FeatureVocabularyTest, SixtyThreeNumbersBelow734AreUnused) {
    FeatureDictionary dictionary;
    int unused = 0;
    // The probe covers 732 numbers (2 to 733 inclusive); with 63 unused, 669 are in use, matching
    // the entry total.
    for (int number = 2; number <= 733; ++number) {
        if (!dictionary.Exists(static_cast<tagFeatureEnum>(number))) ++unused;
    }
    EXPECT_EQ(unused, 63);
    // Neither special constant names a dictionary entry.
    EXPECT_FALSE(dictionary.Exists(FEATURE_ANY));
    EXPECT_FALSE(dictionary.Exists(FEATURE_FIRST_DYNAMIC));
    // Every entry lies inside the probed range, so the 63 above counts every gap there is.
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        EXPECT_GE(entry->GetFeatureEnum(), 2);
        EXPECT_LE(entry->GetFeatureEnum(), 733);
    }
}

TEST(FeatureVocabularyTest, TellingRowsHoldExactly) {
    // Each row pins one feature's leaf name, all 21 property numbers, its semantic syntax and its
    // same-values list as literals. Any change to that feature's table row has to be mirrored
    // here.
    struct Row {
        int feature;
        const char* keyword;
        std::vector<int> numbers;
        int sema;
        std::vector<int> same;
    };
    const Row rows[] = {
        {2,
         "vndr-job",
         {12, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 133, 212, 221},
         414,
         {}},
        {43,
         "copies",
         {3, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222},
         401,
         {}},
        {46,
         "sides",
         {2, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222},
         403,
         {}},
        {78,
         "job-name",
         {5, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221},
         406,
         {}},
        {94,
         "printer-resolution",
         {10, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222},
         410,
         {}},
        {162,
         "media",
         {2, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222},
         413,
         {163, 177, 573, 191, 193, 599}},
        {210,
         "media-col",
         {12, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 185, 192, 101, 132, 212, 222},
         414,
         {}},
        {9,
         "vndr-ms-color-mode",
         {2, 1, 111, 21, 11, 32, 41, 52, 62, 72, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221},
         403,
         {115}},
    };
    FeatureDictionary dictionary;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keyword);
        // Looked up by number rather than keyword, so the test also confirms the number-to-name
        // mapping.
        const FeatureDictionaryEntry& entry = dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(row.feature));
        EXPECT_EQ(Name(entry.GetLeafName()), row.keyword);
        EXPECT_FALSE(entry.IsElementEntry());
        EXPECT_EQ(Numbers(entry.GetProperties()), row.numbers);
        EXPECT_EQ(entry.GetProperties().semaSyntax, row.sema);
        EXPECT_EQ(SameValues(entry), row.same);
        // For these plain features the display string is the leaf name itself.
        EXPECT_EQ(entry.GetDisplayString(), entry.GetLeafName());
    }
}

TEST(FeatureVocabularyTest, PropertyCountsAcrossPlainFeatures) {
    FeatureDictionary dictionary;
    const auto plain = PlainEntries(dictionary);
    ASSERT_EQ(plain.size(), 639u);
    // Generic counter: field projects a property to int and the lambda counts plain entries whose
    // projection equals number. The int casts in the projections let enum fields compare against
    // enum constants passed as int.
    auto count = [&](auto field, int number) {
        return std::count_if(plain.begin(), plain.end(),
                             [&](const FeatureDictionaryEntry* e) { return field(e->GetProperties()) == number; });
    };
    const auto kind = [](const FeatureProperties& p) { return static_cast<int>(p.kindOfFeature); };
    const auto parent = [](const FeatureProperties& p) { return static_cast<int>(p.parentFeatureType); };
    const auto status = [](const FeatureProperties& p) { return static_cast<int>(p.status); };
    const auto code = [](const FeatureProperties& p) { return static_cast<int>(p.codeDriven); };
    const auto defaultName = [](const FeatureProperties& p) { return static_cast<int>(p.defaultName); };
    const auto stock = [](const FeatureProperties& p) { return static_cast<int>(p.stockListParticipate); };
    EXPECT_EQ(count(kind, KFE_NORMAL), 639);
    // 62 is also the number of context features counted in
    // ContextFeaturesBelongToParentsThatExist.
    EXPECT_EQ(count(parent, PFE_SEMA_CONTEXT_PARENT), 62);
    EXPECT_EQ(count(parent, PFE_CONTEXT_PARENT), 33);
    EXPECT_EQ(count(status, SE_IS_STATUS), 37);
    EXPECT_EQ(count(code, CDE_IS_CODE_DRIVEN), 28);
    EXPECT_EQ(count(defaultName, DNE_XXX_DEFAULT_NAME), 87);
    // 19 plain features take part in a stock list; 17 use SLPE_IN_STOCK_LIST_ANY_IF_PARENT,
    // leaving 2 with some other participation value.
    EXPECT_EQ(count(stock, SLPE_NOT_IN_STOCK_LIST), 639 - 19);
    EXPECT_EQ(count(stock, SLPE_IN_STOCK_LIST_ANY_IF_PARENT), 17);
}

TEST(FeatureVocabularyTest, ElementEntriesLeaveThePlainFeatureCountsAlone) {
    // Counted over every entry the figures stay the same: element entries are normal, not status,
    // not code-driven, without "-default" names, outside stock lists and never context parents.
    FeatureDictionary dictionary;
    for (const FeatureDictionaryEntry* entry : ElementEntries(dictionary)) {
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        const FeatureProperties& p = entry->GetProperties();
        EXPECT_EQ(p.kindOfFeature, KFE_NORMAL);
        EXPECT_EQ(p.status, SE_NOT_STATUS);
        EXPECT_EQ(p.codeDriven, CDE_NOT_CODE_DRIVEN);
        EXPECT_EQ(p.defaultName, DNE_NO_DEFAULT_NAME);
        EXPECT_EQ(p.stockListParticipate, SLPE_NOT_IN_STOCK_LIST);
        // Element entries may be implied parents, but never either kind of context parent. This
        // keeps the 62 and 33 counts valid over all entries.
        EXPECT_TRUE(p.parentFeatureType == PFE_NOT_A_PARENT || p.parentFeatureType == PFE_IMPLIED_PARENT);
    }
}

TEST(FeatureVocabularyTest, ElementEntriesFollowThePathRules) {
    FeatureDictionary dictionary;
    const auto elements = ElementEntries(dictionary);
    // 30 is the sum of the builders' element counts in kBuilders.
    ASSERT_EQ(elements.size(), 30u);
    for (const auto& list : vocabularylists::kListFeatures) {
        SCOPED_TRACE(list.keyword);
        // The list's own number leads to the element entry, not to a plain entry for the list.
        const FeatureDictionaryEntry& entry = dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(list.number));
        ASSERT_TRUE(entry.IsElementEntry());
        const auto& path = entry.GetPath();
        // A top-level list has a one-step path; a list nested in a collection has two, the
        // collection first.
        ASSERT_EQ(path.size(), list.outer == 0 ? 1u : 2u);
        // The last step is the list itself, a 1setOf; the entry describes its elements.
        EXPECT_EQ(path.back().feature, list.number);
        EXPECT_EQ(Name(path.back().name), list.keyword);
        EXPECT_EQ(path.back().syntax, AVTE_LISTOFVALUES);
        EXPECT_EQ(entry.GetPathSyntax(), AVTE_LISTOFVALUES);
        EXPECT_EQ(Name(entry.GetNestedName()), list.keyword);
        EXPECT_EQ(Name(entry.GetLeafName()), list.leaf);
        // The entry's own syntax is that of one element, never the list syntax recorded on the
        // path.
        EXPECT_NE(entry.GetSyntax(), AVTE_LISTOFVALUES);
        const FeatureId id(list.number);
        // FeatureId reports the list syntax for the number, while GetUniqueSyntax gives the
        // element's syntax, so the two accessors must not be swapped.
        EXPECT_EQ(id.GetSyntax(), AVTE_LISTOFVALUES);
        EXPECT_EQ(id.GetUniqueSyntax(), entry.GetSyntax());
        // Only a list whose elements are collections counts as a list of lists of attributes.
        EXPECT_EQ(id.IsListOfValuesOfListOfAttributes(), entry.GetSyntax() == AVTE_LISTOFATTRIBUTES);
        if (list.outer != 0) {
            // The collection that holds the list is a plain feature of its own.
            EXPECT_EQ(path.front().feature, list.outer);
            EXPECT_EQ(Name(path.front().name), list.outerKeyword);
            EXPECT_EQ(path.front().syntax, AVTE_LISTOFATTRIBUTES);
            const FeatureDictionaryEntry& outer =
                dictionary.GetFeatureEntryRef(static_cast<tagFeatureEnum>(list.outer));
            EXPECT_FALSE(outer.IsElementEntry());
            EXPECT_EQ(outer.GetSyntax(), AVTE_LISTOFATTRIBUTES);
            EXPECT_EQ(id.GetParentFeature(), FeatureId(list.outer));
        } else {
            // A top-level list hangs directly under FEATURE_ROOT.
            EXPECT_EQ(id.GetParentFeature(), FeatureId(FEATURE_ROOT));
        }
    }
    // Two more fixed numbers pin GetUniqueSyntax for a range feature and for a collection feature.
    EXPECT_EQ(FeatureId(60).GetUniqueSyntax(), AVTE_RANGEOFINTEGER);
    EXPECT_EQ(FeatureId(567).GetUniqueSyntax(), AVTE_LISTOFATTRIBUTES);
}

TEST(FeatureVocabularyTest, SemanticSyntaxAgreesWithSyntax) {
    // Each semantic syntax maps to the storage syntaxes it may use; an integer may also be stored
    // as an option.
    const std::map<int, std::set<int>> allowed = {
        {ESEMA_INTEGER, {AVTE_INTEGER, AVTE_OPTION}},
        {ESEMA_BOOLEAN, {AVTE_BOOLEAN}},
        {ESEMA_KEYWORD, {AVTE_OPTION}},
        {ESEMA_ENUM, {AVTE_OPTION}},
        {ESEMA_TEXT, {AVTE_STRING}},
        {ESEMA_NAME, {AVTE_STRING}},
        {ESEMA_URI, {AVTE_STRING}},
        {ESEMA_RANGE, {AVTE_RANGEOFINTEGER}},
        {ESEMA_MIMEMEDIA, {AVTE_OPTION}},
        {ESEMA_RESOLUTION, {AVTE_RESOLUTION}},
        {ESEMA_DIMENSION, {AVTE_DIMENSION}},
        {ESEMA_KEYWORD_OR_NAME, {AVTE_OPTION}},
        {ESEMA_COLLECTION, {AVTE_LISTOFATTRIBUTES}},
    };
    FeatureDictionary dictionary;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        const auto found = allowed.find(entry->GetProperties().semaSyntax);
        // A semantic syntax missing from the table fails instead of being silently skipped.
        ASSERT_NE(found, allowed.end());
        EXPECT_EQ(found->second.count(entry->GetSyntax()), 1u);
    }
}

TEST(FeatureVocabularyTest, ContextFeaturesBelongToParentsThatExist) {
    FeatureDictionary dictionary;
    int contexts = 0;
    for (const FeatureDictionaryEntry* entry : PlainEntries(dictionary)) {
        const FeatureId id(entry->GetFeatureEnum());
        // Only features FeatureId recognises as context features are checked; the rest are
        // skipped.
        if (!id.IsSemaContextFeature()) continue;
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        ++contexts;
        // Returns null when no parent is found, which fails the assert instead of being
        // dereferenced.
        const std::unique_ptr<FeatureId> parent = id.TryToGetParentFeatureCorrespondingToThisContextFeature();
        ASSERT_NE(parent, nullptr);
        // A context feature describes the capabilities of a collection's members, so it belongs
        // to a collection or to a list of collections.
        EXPECT_EQ(parent->GetUniqueSyntax(), AVTE_LISTOFATTRIBUTES);
        EXPECT_TRUE(parent->IsParentFeature());
        // Round trip: the parent's context feature must be this same feature.
        ASSERT_NE(parent->TryToGetCorrespondingContextFeature(), nullptr);
        EXPECT_EQ(*parent->TryToGetCorrespondingContextFeature(), id);
        // The context feature is a collection itself.
        EXPECT_EQ(entry->GetSyntax(), AVTE_LISTOFATTRIBUTES);
    }
    EXPECT_EQ(contexts, 62);
    // "save-context" ends like one but is an ordinary keyword feature.
    EXPECT_FALSE(FeatureId(CKString("save-context")).IsSemaContextFeature());
    // One fixed pair pins the forward lookup from a parent to its context feature.
    EXPECT_EQ(*FeatureId(164).TryToGetCorrespondingContextFeature(), FeatureId(495));
}

TEST(FeatureVocabularyTest, ContextParentsAreCollections) {
    FeatureDictionary dictionary;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        const FeatureProperties& p = entry->GetProperties();
        // Any parent type, having collection syntax, and having a managed parent type must all
        // agree for every entry.
        const bool parent = p.parentFeatureType != PFE_NOT_A_PARENT;
        EXPECT_EQ(parent, p.syntax == AVTE_LISTOFATTRIBUTES);
        EXPECT_EQ(parent, p.managedParentType != MPE_NOT_A_PARENT);
    }
    // FEATURE_ROOT, the parent of top-level lists above, also counts as a context parent.
    EXPECT_TRUE(FeatureId(FEATURE_ROOT).IsContextParentFeature());
}

TEST(FeatureVocabularyTest, FeaturesWithSameValuesShareValues) {
    FeatureDictionary dictionary;
    // A reference to the value dictionary instance, shared with the next two tests.
    ValueDictionary& values = GetValueDictionaryInstance();
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        SCOPED_TRACE(entry->GetUniqueName().c_str());
        std::set<int> own;
        // The value numbers built in for this feature.
        for (const ValueDictionaryEntry* value : values.GetValueEntryRefs(entry->GetFeatureEnum())) {
            own.insert(value->GetValueEnum());
        }
        // Each listed feature must exist, must not be this feature, and must share at least one
        // built-in value with it.
        for (const FeatureId& other : entry->GetFeaturesWithSameValues()) {
            ASSERT_TRUE(dictionary.Exists(other.GetFeatureEnum())) << other.GetFeatureEnum();
            EXPECT_NE(other.GetFeatureEnum(), entry->GetFeatureEnum());
            bool shared = false;
            for (const ValueDictionaryEntry* value : values.GetValueEntryRefs(other.GetFeatureEnum())) {
                // Once a shared value is found, the || skips the remaining lookups.
                shared = shared || own.count(value->GetValueEnum()) != 0;
            }
            EXPECT_TRUE(shared) << other.GetFeatureEnum();
        }
    }
}

TEST(FeatureVocabularyTest, FeaturesThatShareABuiltInValueAreLinkedThroughItsFirstFeature) {
    // The first feature of a shared value owns the value set: it lists every other feature of
    // the value and each of them lists it, so a value created at run time for one of them is
    // found through the owner.
    FeatureDictionary dictionary;
    int shared = 0;
    for (const ValueDictionaryEntry* value : GetValueDictionaryInstance().GetAllEntries()) {
        const FeatureIdList& features = value->GetAssociatedFeatures();
        // Values used by a single feature, or none, are not shared.
        if (features.GetNumberOfFeatures() < 2) continue;
        ++shared;
        // The feature at index 0 is treated as the owner; the loop starts at 1 so the owner is not
        // compared with itself.
        const FeatureId& owner = features.GetFeature(0);
        const FeatureIdList& ownerList =
            dictionary.GetFeatureEntryRef(owner.GetFeatureEnum()).GetFeaturesWithSameValues();
        for (std::size_t i = 1; i < features.GetNumberOfFeatures(); ++i) {
            const FeatureId& other = features.GetFeature(i);
            EXPECT_TRUE(ownerList.IsFeatureInList(other))
                << value->GetName().c_str() << ": " << owner.GetFeatureEnum() << " lacks " << other.GetFeatureEnum();
            EXPECT_TRUE(dictionary.GetFeatureEntryRef(other.GetFeatureEnum())
                            .GetFeaturesWithSameValues()
                            .IsFeatureInList(owner))
                << value->GetName().c_str() << ": " << other.GetFeatureEnum() << " lacks " << owner.GetFeatureEnum();
        }
    }
    // 677 built-in values are used by two or more features.
    EXPECT_EQ(shared, 677);
}

TEST(FeatureVocabularyTest, FeaturesWithBuiltInValuesAreOptions) {
    FeatureDictionary dictionary;
    ValueDictionary& values = GetValueDictionaryInstance();
    int withValues = 0;
    for (const FeatureDictionaryEntry* entry : dictionary.GetAllEntries()) {
        // Only features with at least one built-in value are checked.
        if (!values.AnyExist(entry->GetFeatureEnum())) continue;
        ++withValues;
        EXPECT_EQ(entry->GetSyntax(), AVTE_OPTION) << entry->GetUniqueName().c_str();
    }
    // 263 features have built-in values, and all of them must be options.
    EXPECT_EQ(withValues, 263);
}
