/*
 * Holds the data model's capability entries, keyed by feature number and capability type in a
 * primary index created at construction. A name index and a per-feature index are added the first
 * time they are asked for. Entries come from vocabulary rows, either tied to one feature or
 * carrying a path across several features. Each entry's spec scope follows from whether the
 * feature keyword begins with "vndr-". The analysis method derives the capabilities a feature
 * should have from its semantic syntax and syntax, compares them with existing entries, and
 * reports the missing ones as table rows or creates them.
 */
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"
#include "pdcore/datamodel/dictionaries/DictionaryKeys.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

CKString CapabilityEnumAndTypeIndex::MakeKey(tagFeatureEnum feature, CapabilityTypeEnum type) {
    // The feature number is appended first and the capability type second. The same pair always
    // yields the same key, and the primary index relies on this for both adding and looking up.
    std::string key;
    dictionarykeys::AppendFiveDigits(key, feature);
    dictionarykeys::AppendFiveDigits(key, type);
    return CKString(std::move(key));
}

CKString CapabilityEnumAndTypeIndex::GetKeyFromEntry(const CapabilityDictionaryEntry& entry, unsigned,
                                                     bool& moreKeys) const {
    // Each entry has exactly one key in this index, so the key number argument is ignored and no
    // further keys are offered.
    moreKeys = false;
    return MakeKey(entry.GetFeatureEnum(), entry.GetCapabilityType());
}

// Delegates first so that the primary index exists before any of the entry batches below is added.
CapabilityDictionary::CapabilityDictionary() : CapabilityDictionary(WithoutVocabulary{}) {
    AddFirstEntries();
    AdditionalEntries1();
    AdditionalEntries2();
    AdditionalEntries3();
    AdditionalEntries4();
}

CapabilityDictionary::CapabilityDictionary(WithoutVocabulary) {
    // Used on its own, this constructor gives a dictionary with only the primary index and no
    // entries.
    m_primaryIndex = &AddIndex(std::make_unique<CapabilityEnumAndTypeIndex>());
}

bool CapabilityDictionary::Exists(tagFeatureEnum feature, CapabilityTypeEnum type) const {
    // The const lookups use only the primary index. The name and feature lookups below are
    // non-const because they may create their index on first use.
    return m_primaryIndex->Exists(CapabilityEnumAndTypeIndex::MakeKey(feature, type));
}

bool CapabilityDictionary::Exists(const CKString& name) {
    return GetCapabilityNameIndex().Exists(name);
}

bool CapabilityDictionary::AnyExist(tagFeatureEnum feature) {
    return GetCapabilityEnumIndex().AnyExist(feature);
}

std::size_t CapabilityDictionary::NumberOfEntries(tagFeatureEnum feature) {
    return GetCapabilityEnumIndex().NumberOfEntries(feature);
}

const CapabilityDictionaryEntry& CapabilityDictionary::GetCapabilityEntryRef(tagFeatureEnum feature,
                                                                             CapabilityTypeEnum type) const {
    return m_primaryIndex->GetEntryRef(CapabilityEnumAndTypeIndex::MakeKey(feature, type));
}

const CapabilityDictionaryEntry& CapabilityDictionary::GetCapabilityEntryRef(const CKString& name) {
    return GetCapabilityNameIndex().GetEntryRef(name);
}

std::vector<const CapabilityDictionaryEntry*> CapabilityDictionary::GetCapabilityEntryRefs(tagFeatureEnum feature) {
    return GetCapabilityEnumIndex().GetEntryRefs(feature);
}

const CapabilityDictionaryEntry& CapabilityDictionary::AddNewEntry(std::unique_ptr<CapabilityDictionaryEntry> entry) {
    // A taken name is refused now, not when the name index is built later.
    GetCapabilityNameIndex();
    return AddEntry(std::move(entry));
}

CapabilityNameIndex& CapabilityDictionary::GetCapabilityNameIndex() {
    // The dictionary owns the index through AddIndex; only a pointer is kept here, and it doubles
    // as the created-yet flag.
    if (m_nameIndex == nullptr) m_nameIndex = &AddIndex(std::make_unique<CapabilityNameIndex>());
    return *m_nameIndex;
}

CapabilityEnumIndex& CapabilityDictionary::GetCapabilityEnumIndex() {
    if (m_featureIndex == nullptr) m_featureIndex = &AddIndex(std::make_unique<CapabilityEnumIndex>());
    return *m_featureIndex;
}

std::vector<const CapabilityDictionaryEntry*> CapabilityDictionary::GetAllEntries() const {
    std::vector<const CapabilityDictionaryEntry*> entries;
    // The order of the result is the primary index's iteration order. The pointers refer to
    // entries the dictionary owns.
    m_primaryIndex->ForEachEntry(
        [&](const CKString&, const CapabilityDictionaryEntry& entry) { entries.push_back(&entry); });
    return entries;
}

SpecScopeEnum CapabilityDictionary::GetSpecScopeForFeatureKeyword(const CKString& keyword) {
    // "vndr-" is five characters long, so Left(5) compares the whole prefix. "vndr-x" gives vendor
    // scope; any other keyword, including one shorter than five characters, gives public scope.
    return keyword.Left(5) == CKString("vndr-") ? SSE_VENDOR_SCOPE : SSE_PUBLIC_SCOPE;
}

void CapabilityDictionary::AddRows(std::span<const vocabulary::CapabilityRow> rows) {
    // Each row's feature must already have an entry in this thread's feature dictionary, because
    // that entry's unique name decides the scope.
    FeatureDictionary& features = GetFeatureDictionaryInstance();
    for (const auto& row : rows) {
        const auto feature = static_cast<tagFeatureEnum>(row.feature);
        const CKString& keyword = features.GetFeatureEntryRef(feature).GetUniqueName();
        AddEntry(std::make_unique<CapabilityDictionaryEntry>(
            feature, static_cast<CapabilityTypeEnum>(row.type), row.name, static_cast<AttributeValueEnum>(row.syntax),
            static_cast<SemaSyntaxEnum>(row.semaSyntax), GetSpecScopeForFeatureKeyword(keyword)));
    }
}

void CapabilityDictionary::AddElementRows(std::span<const vocabulary::CapabilityElementRow> rows) {
    for (const auto& row : rows) {
        std::vector<PathComponent> path;
        // Copies pathLength components, each tagged as a capability. The scope comes from the
        // first component, so every row needs a pathLength of at least one for front to be valid.
        for (int i = 0; i < row.pathLength; ++i) {
            path.push_back({static_cast<tagFeatureEnum>(row.path[i].feature), row.path[i].name,
                            static_cast<AttributeValueEnum>(row.path[i].syntax), AttributeId::AIDE_CAPABILITY});
        }
        const SpecScopeEnum scope = GetSpecScopeForFeatureKeyword(path.front().name);
        AddEntry(std::make_unique<CapabilityDictionaryEntry>(std::move(path), static_cast<CapabilityTypeEnum>(row.type),
                                                             row.name, static_cast<AttributeValueEnum>(row.syntax),
                                                             static_cast<SemaSyntaxEnum>(row.semaSyntax), scope));
    }
}

namespace {

// One capability a feature is expected to have. The suffix is appended to the feature keyword to
// form the capability name.
struct ExpectedCapability {
    CapabilityTypeEnum type;
    const char* suffix;
    AttributeValueEnum syntax;
    SemaSyntaxEnum semaSyntax;  // ESEMA_NOT_A_SYNTAX: the feature's own
};

// The capabilities a feature needs, from its semantic syntax and syntax.
std::vector<ExpectedCapability> ExpectedCapabilities(const FeatureId& feature) {
    const SemaSyntaxEnum sema = feature.GetSemaSyntax();
    const AttributeValueEnum syntax = feature.GetUniqueSyntax();
    const tagFeatureEnum number = feature.GetFeatureEnum();
    // Each case checks the unique syntax as well. A combination that is not listed returns an
    // empty vector, which the caller reports as having no capability.
    switch (sema) {
        case ESEMA_INTEGER:
            if (syntax == AVTE_OPTION)
                return {{CAPTYPE_SUPPORTED_VALUES, "-supported", AVTE_OPTION, ESEMA_1SETOF_RANGE}};
            // The three feature numbers listed here get a list of ranges, not the single range
            // other integers get.
            if (syntax == AVTE_INTEGER && (number == 176 || number == 179 || number == 540)) {
                return {{CAPTYPE_LIST_OF_RANGES, "-supported", AVTE_RANGEOFINTEGER, ESEMA_1SETOF_RANGE}};
            }
            if (syntax == AVTE_INTEGER) return {{CAPTYPE_INT_RANGE, "-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE}};
            if (syntax == AVTE_DIMENSION) {
                return {{CAPTYPE_DIMENSION_RANGE, "-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION}};
            }
            return {};
        case ESEMA_KEYWORD:
        case ESEMA_ENUM:
        case ESEMA_MIMEMEDIA:
            if (syntax == AVTE_OPTION)
                return {{CAPTYPE_SUPPORTED_VALUES, "-supported", AVTE_OPTION, ESEMA_NOT_A_SYNTAX}};
            return {};
        case ESEMA_TEXT:
        case ESEMA_NAME:
        case ESEMA_URI:
            if (syntax == AVTE_STRING) {
                // Text-like strings expect two entries: a supported flag, and a length range under
                // the "-length" suffix.
                return {{CAPTYPE_IS_SUPPORTED, "-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
                        {CAPTYPE_INT_RANGE, "-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE}};
            }
            return {};
        case ESEMA_RANGE:
            if (syntax == AVTE_RANGEOFINTEGER)
                return {{CAPTYPE_INT_RANGE, "-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE}};
            if (syntax == AVTE_DIMENSION || syntax == AVTE_RANGEOFDIMENSION) {
                return {{CAPTYPE_DIMENSION_RANGE, "-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION}};
            }
            return {};
        case ESEMA_RESOLUTION:
            if (syntax == AVTE_RESOLUTION) {
                return {{CAPTYPE_SUPPORTED_VALUES, "-supported", AVTE_RESOLUTION, ESEMA_1SETOF_RESOLUTION}};
            }
            return {};
        case ESEMA_DIMENSION:
            if (syntax == AVTE_DIMENSION) {
                return {{CAPTYPE_DIMENSION_RANGE, "-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION}};
            }
            return {};
        case ESEMA_RANGEOFDIMENSION:
            if (syntax == AVTE_RANGEOFDIMENSION) {
                return {{CAPTYPE_DIMENSION_RANGE, "-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION}};
            }
            return {};
        case ESEMA_KEYWORD_OR_NAME:
            // Keyword-or-name features expect two entries whatever their syntax, so this case
            // never returns empty.
            return {{CAPTYPE_SUPPORTED_VALUES, "-supported", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
                    {CAPTYPE_INT_RANGE, "-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE}};
        case ESEMA_COLLECTION:
            if (syntax == AVTE_LISTOFATTRIBUTES) {
                return {{CAPTYPE_SUPPORTED_FEATURES, "-supported", AVTE_OPTION, ESEMA_1SETOF_KEYWORD}};
            }
            return {};
        default:
            return {};
    }
}

// One report line, written as a row of the capability tables.
CKString ReportLine(const FeatureId& feature, const ExpectedCapability& capability, const CKString& name,
                    SemaSyntaxEnum semaSyntax) {
    // Pads with spaces up to the width but never truncates, so longer text simply runs past its
    // column.
    auto column = [](const CKString& text, int width) {
        CKString padded = text;
        while (padded.GetLength() < width) padded += ' ';
        return padded;
    };
    // The macro depends on whether the feature is a list of values. Its arguments are the feature
    // number, capability type, quoted name, syntax and semantic syntax.
    const char* macro =
        feature.GetSyntax() == AVTE_LISTOFVALUES ? "ADD_LIST_OF_VALUES_CAP_ENTRY" : "ADD_BASIC_CAP_ENTRY";
    CKString line = CKString(macro) + "(";
    // For feature 7 this column holds "7," padded to 33 characters.
    line += column(SafeFormatString("%d,", static_cast<int>(feature.GetFeatureEnum())), 33);
    line += column(CKString(GetDebugDisplayString(capability.type)) + ",", 27);
    line += column("\"" + name + "\",", 46);
    line += column(CKString(GetAttributeValueEnumDebugString(capability.syntax)) + ",", 23);
    line += column(CKString(GetDebugDisplayString(semaSyntax)), 30);
    line += ")";
    return line;
}

}  // namespace

CapabilityAnalysisReport CapabilityDictionary::AnalyzeFeatureAndValidateSuggestOrCreateCapability(
    const FeatureId& feature, bool create) {
    CapabilityAnalysisReport report;
    const auto expected = ExpectedCapabilities(feature);
    const CKString keyword = feature.GetUniqueName();
    // A feature with no expected capability gets a single note in others and nothing else.
    if (expected.empty()) {
        report.others.push_back(SafeFormatString("%s: no capability for semantic syntax %s and syntax %s",
                                                 keyword.c_str(), GetDebugDisplayString(feature.GetSemaSyntax()),
                                                 GetAttributeValueEnumDebugString(feature.GetUniqueSyntax())));
        return report;
    }
    for (const ExpectedCapability& capability : expected) {
        // ESEMA_NOT_A_SYNTAX means the entry uses the feature's own semantic syntax. A keyword
        // option feature expecting it therefore gets ESEMA_KEYWORD.
        const SemaSyntaxEnum sema =
            capability.semaSyntax == ESEMA_NOT_A_SYNTAX ? feature.GetSemaSyntax() : capability.semaSyntax;
        const CKString name = keyword + capability.suffix;
        // An existing entry is only compared, never replaced. A difference in syntax or semantic
        // syntax is reported as a mismatch row.
        if (Exists(feature.GetFeatureEnum(), capability.type)) {
            const CapabilityDictionaryEntry& entry = GetCapabilityEntryRef(feature.GetFeatureEnum(), capability.type);
            if (entry.GetSyntax() != capability.syntax || entry.GetSemaSyntax() != sema) {
                report.syntaxMismatches.push_back(ReportLine(feature, capability, name, sema));
            }
            continue;
        }
        if (!create) {
            // In report mode, each missing capability becomes a table row, so it can be added to
            // the entry tables.
            report.missingEntries.push_back(ReportLine(feature, capability, name, sema));
            continue;
        }
        // A name already held by another capability of the feature (a string feature whose
        // length range is called "-supported", say) cannot be given to a second entry.
        if (Exists(name)) {
            // The name check also goes through the name index, which is created here if it does
            // not exist yet.
            report.others.push_back(SafeFormatString("%s: cannot create %s, the name is taken", keyword.c_str(),
                                                     ReportLine(feature, capability, name, sema).c_str()));
            continue;
        }
        // The created entry's scope follows the same "vndr-" rule as the vocabulary rows.
        AddEntry(std::make_unique<CapabilityDictionaryEntry>(feature.GetFeatureEnum(), capability.type, name,
                                                             capability.syntax, sema,
                                                             GetSpecScopeForFeatureKeyword(keyword)));
    }
    return report;
}

CapabilityDictionary& GetCapabilityDictionaryInstance() {
    // Each thread gets its own dictionary from per-thread storage. A reference taken on one thread
    // is the dictionary of that thread only.
    return CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObject().GetCapabilityDictionary();
}

}  // namespace pdcore
