/*
 * Converts attribute trees to XML elements and back. On export, a template document is parsed, and
 * each attribute of a ListValue is written through an XmlStreamWriter as an element named after
 * its identifier and tagged with a "syntax" attribute. Lists and collections recurse through
 * WriteAttributeList, and the filter's unspecified policy decides which attributes and empty lists
 * are kept. On import, a lazily built validating parser yields a DOM: element names become feature
 * or capability identifiers, "syntax" texts become value kinds checked against each setting's
 * declared syntax, and texts or child elements become values, all gathered as PendingSettings in
 * document order. For a single store the whole tree is read first; StageImportedSettings then
 * builds a working copy of the destination and places the settings that replace stored attributes,
 * and PlaceImportedSettings places the rest, skipping any setting whose value staging already
 * moved or cleared.
 */
#include "pdcore/datamodel/translators/attributetranslatorforxml/AttributeTranslatorForXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityEntries.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"
#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/translators/attributetranslatorforxml/XmlOutputAttributeComparator.h"
#include "pdcore/platform/core/Dimension.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/xml/XmlFileIo.h"

namespace pdcore {

using namespace DataModelIds;
using KavonUtilities::SafeFormatString;

namespace {

// The dictionary entry of a feature keyword, or nullptr; one search of the name index.
const FeatureDictionaryEntry* FindFeature(std::string_view name) {
    return GetFeatureDictionaryInstance().GetFeatureNameIndex().FindEntry(name);
}

// The value of feature named so, or nullptr.
const ValueDictionaryEntry* FindValue(tagFeatureEnum feature, std::string_view name) {
    return GetValueDictionaryInstance().GetValueNameIndex().FindEntry(feature, name);
}

// Built once, on first use, and shared by every element written afterwards, so the name is not
// rebuilt from kSyntax for each attribute.
const CKString& SyntaxAttributeName() {
    static const CKString name(AttributeTranslatorForXml::kSyntax);
    return name;
}

// The element's "syntax" attribute (empty when absent), read in place where it can be.
std::string_view SyntaxOf(const XmlDomElement& element, std::string& scratch) {
    // The returned view may point into scratch, so the caller must keep scratch alive for as long
    // as it uses the view; every caller here declares scratch in the same scope.
    return element.GetAttributeView(AttributeTranslatorForXml::kSyntax, scratch).value_or(std::string_view());
}

// True when the leaf of a path is a list-of-values item rather than a feature or a capability.
bool IsItem(const AttributeId& id) {
    return id.GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
}

// The syntax one value at path must have: a list item takes its list's element syntax.
AttributeValueEnum DeclaredSyntax(const SettingIdWithContext& path) {
    const SettingId& setting = path.GetSetting();
    const AttributeValueEnum syntax = setting.GetSyntax();
    // For example, the path of one item of a setting declared AVTE_LISTOFVALUES gets the unique
    // syntax of its elements, while the path of the list itself keeps AVTE_LISTOFVALUES.
    if (IsItem(path.GetLeafAttributeId()) && syntax == AVTE_LISTOFVALUES) return setting.GetUniqueSyntax();
    return syntax;
}

// The syntax of the items of a list read for path.
AttributeValueEnum DeclaredItemSyntax(const SettingIdWithContext& path) {
    const SettingId& setting = path.GetSetting();
    // Unlike DeclaredSyntax, the leaf is not checked here: the path names the list itself, and the
    // answer is what its children must be.
    return setting.GetSyntax() == AVTE_LISTOFVALUES ? setting.GetUniqueSyntax() : setting.GetSyntax();
}

// Where one value is declared, the stores take a list of such values too.
bool Fits(const SettingIdWithContext& path, AttributeValueEnum declared, AttributeValueEnum kind) {
    // For example, a setting declared AVTE_INTEGER accepts a 1setOf element when the path is not
    // an item. An item path never accepts a list here, and neither does a collection or an
    // unspecified declaration.
    if (kind == declared) return true;
    return kind == AVTE_LISTOFVALUES && !IsItem(path.GetLeafAttributeId()) && declared != AVTE_LISTOFATTRIBUTES &&
           declared != AVTE_UNSPECIFIED;
}

// The kind of value a "syntax" text reads as, for a setting that declares `declared`.
AttributeValueEnum KindOfSyntax(AttributeValueEnum declared, std::string_view syntax) {
    // The declared syntax settles the words that can read several ways. "integer" gives an
    // integer, an option, or otherwise a dimension, so a setting declared AVTE_STRING reads
    // "integer" as a dimension. A range gives an integer range only when one is declared. Any
    // other word gives AVTE_UNSPECIFIED, which callers treat as a reason to skip the element.
    switch (SemaSyntax::GetSimpleSyntaxEnum(syntax)) {
        case ESEMA_INTEGER:
            if (declared == AVTE_INTEGER) return AVTE_INTEGER;
            return declared == AVTE_OPTION ? AVTE_OPTION : AVTE_DIMENSION;
        case ESEMA_BOOLEAN:
            return AVTE_BOOLEAN;
        case ESEMA_KEYWORD:
        case ESEMA_ENUM:
        case ESEMA_MIMEMEDIA:
            return AVTE_OPTION;
        case ESEMA_TEXT:
            return AVTE_STRING;
        case ESEMA_NAME:
        case ESEMA_URI:
            return declared == AVTE_OPTION ? AVTE_OPTION : AVTE_STRING;
        case ESEMA_RANGE:
            return declared == AVTE_RANGEOFINTEGER ? AVTE_RANGEOFINTEGER : AVTE_RANGEOFDIMENSION;
        case ESEMA_RESOLUTION:
            return AVTE_RESOLUTION;
        case ESEMA_COLLECTION:
            return AVTE_LISTOFATTRIBUTES;
        case ESEMA_1SETOF:
            return AVTE_LISTOFVALUES;
        default:
            return AVTE_UNSPECIFIED;
    }
}

long Micrometres(const Dimension& dimension) {
    // std::lround rounds halves away from zero, so exported dimensions are whole micrometres; for
    // example 210 mm is written as 210000.
    return std::lround(dimension.GetValueIn(Dimension::UNITS_MICROMETERS));
}

// These capabilities hold features as their values instead of values of the capability's own
// feature, so option values are written and read as feature keywords.
bool IsListCapabilityOfFeatures(const SettingId& setting) {
    if (setting.GetAttributeIdEnum() != AttributeId::AIDE_CAPABILITY) return false;
    const CapabilityTypeEnum type = static_cast<const CapabilityId&>(setting).GetCapabilityTypeEnum();
    return type == CAPTYPE_SUPPORTED_FEATURES || type == CAPTYPE_REQUIRED_FEATURES || type == CAPTYPE_USER_DEFINABLE;
}

// ConvertToAttributeId tries the type words as suffixes in this order and takes the first one
// whose remaining prefix is an existing feature, so moving an entry changes how ambiguous element
// names split.
constexpr CapabilityTypeEnum kCapabilityTypesLongestWordFirst[] = {
    CAPTYPE_DIMENSION_RANGE,   CAPTYPE_USER_DEFINABLE,
    CAPTYPE_LIST_OF_RANGES,    CAPTYPE_IS_SUPPORTED,
    CAPTYPE_SUPPORTED_CHARS,   CAPTYPE_SUPPORTED_FEATURES,
    CAPTYPE_REQUIRED_FEATURES, CAPTYPE_SUPPORTED_VALUES,
    CAPTYPE_INT_RANGE,         CAPTYPE_ANY,
};

// The syntax of one value of a capability the dictionary does not have yet.
AttributeValueEnum CapabilityItemSyntax(CapabilityTypeEnum type, const XmlDomElement& element) {
    // This syntax is given to EnsureCapabilityEntry when an element names a capability that has no
    // entry yet. Ranges and characters have a fixed syntax, while supported values become
    // resolutions only when the element itself, or its first "value" child, says "resolution".
    switch (type) {
        case CAPTYPE_INT_RANGE:
        case CAPTYPE_LIST_OF_RANGES:
            return AVTE_RANGEOFINTEGER;
        case CAPTYPE_DIMENSION_RANGE:
            return AVTE_RANGEOFDIMENSION;
        case CAPTYPE_SUPPORTED_CHARS:
            return AVTE_STRING;
        case CAPTYPE_IS_SUPPORTED:
        case CAPTYPE_USER_DEFINABLE:
            return AVTE_BOOLEAN;
        case CAPTYPE_SUPPORTED_VALUES: {
            const CKString resolution("resolution");
            // An absent attribute yields an empty optional, which never equals the resolution
            // text, so the check falls through to the first child.
            if (element.GetAttribute(CKString("syntax")) == std::optional<CKString>(resolution)) return AVTE_RESOLUTION;
            const XmlDomElement first = element.GetFirstChildElement(CKString("value"));
            if (!first.IsNull() && first.GetAttribute(CKString("syntax")) == std::optional<CKString>(resolution)) {
                return AVTE_RESOLUTION;
            }
            return AVTE_OPTION;
        }
        default:
            return AVTE_OPTION;
    }
}

// The message names the element, its line, the text found and what was expected; every caller lets
// the exception leave the import.
[[noreturn]] void ThrowBadValue(const XmlDomElement& element, const CKString& text, const char* what) {
    PDCORE_THROW_FROM(JtmlParseException, "AttributeTranslatorForXml::ConvertToAttributeValue",
                      SafeFormatString("Element '%s' at line %ld holds '%s', which is not %s",
                                       element.GetTagName().c_str(), element.GetLineNumber(), text.c_str(), what));
}

// The text is trimmed, and a single leading '+' is stepped over because std::from_chars does not
// accept one. The whole remainder must parse as one number: " +42 " gives 42, while "", "42px" or
// "2147483648" (out of range) throw.
std::int32_t ReadInteger(const XmlDomElement& element) {
    CKString text = element.GetText();
    text.Trim();
    const std::string& digits = text.str();
    std::int32_t value = 0;
    const char* begin = digits.data();
    // digits refers into text, so text must outlive the parse; both are locals of this call.
    if (!digits.empty() && digits.front() == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, digits.data() + digits.size(), value);
    // The end check rejects trailing characters, and the error check rejects overflow and text
    // with no digits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        ThrowBadValue(element, text, "a whole number within +-2147483647");
    }
    return value;
}

// Only the first child with the given name is read; a missing one throws rather than defaulting to
// zero.
std::int32_t ReadIntegerChild(const XmlDomElement& element, const char* name) {
    const XmlDomElement child = element.GetFirstChildElement(CKString(name));
    if (child.IsNull()) {
        PDCORE_THROW_FROM(JtmlParseException, "AttributeTranslatorForXml::ConvertToAttributeValue",
                          SafeFormatString("Element '%s' at line %ld lacks its '%s' element",
                                           element.GetTagName().c_str(), element.GetLineNumber(), name));
    }
    return ReadInteger(child);
}

// Whole numbers in the XML are micrometres: 210000 becomes a Dimension of 210000 micrometres,
// which is the inverse of Micrometres on export.
Dimension MicrometresToDimension(std::int32_t micrometres) {
    return Dimension(static_cast<double>(micrometres), Dimension::UNITS_MICROMETERS);
}

}  // namespace

// The filter is handed to the base translator, which owns it from here on.
AttributeTranslatorForXml::AttributeTranslatorForXml(std::unique_ptr<AttributeFilter> filter, bool)
    : AttributeTranslator(std::move(filter)) {
    PDCORE_LOG_DEBUG("* AttributeTranslatorForXml");
}

AttributeTranslatorForXml::~AttributeTranslatorForXml() = default;

// ---- Export -------------------------------------------------------------------------------

MicrosoftXmlParser AttributeTranslatorForXml::CreateParser(ValidationEnum validation) const {
    // Validation happens only when it is asked for and GetXmlValidationDetails sets validate;
    // otherwise, and always for the export template, a non-validating parser is built.
    bool validate = false;
    CKString dtdFile;
    if (validation == E_VALIDATE) GetXmlValidationDetails(validate, dtdFile);
    return validate ? MicrosoftXmlParser(dtdFile) : MicrosoftXmlParser();
}

MicrosoftXmlParser& AttributeTranslatorForXml::GetImportParser() {
    // The validating parser is created on the first import and reused by every import after it, so
    // its DTD details are read only once.
    if (!m_importParser) m_importParser = std::make_unique<MicrosoftXmlParser>(CreateParser(E_VALIDATE));
    return *m_importParser;
}

XmlDomDocument AttributeTranslatorForXml::CreateInitialDomDocument() const {
    ByteBuffer xmlTemplate;
    // Every export starts from the template's DOM, so elements and attributes that the template
    // holds appear in the output ahead of the exported ones.
    GetXmlTemplate(xmlTemplate);
    MicrosoftXmlParser parser = CreateParser(E_NO_VALIDATION);
    return parser.Parse(xmlTemplate);
}

std::unique_ptr<KavonDomDocument> AttributeTranslatorForXml::CreateKavonDomDocument(XmlDomDocument document,
                                                                                    bool legible) const {
    return std::make_unique<KavonDomDocument>(std::move(document), legible);
}

// The buffer is replaced as a whole by the serialized document, not appended to; the legibility
// flag only reaches KavonDomDocument.
void AttributeTranslatorForXml::ExportToBuffer(ByteBuffer& buffer, bool legible) const {
    const CKString line = SafeFormatString("* AttributeTranslatorForXml::ExportToBuffer( fEnhanceXmlLegibility=%s )",
                                           legible ? "True" : "False");
    NoteStep(line);
    PDCORE_LOG_DEBUG("%s", line.c_str());
    std::unique_ptr<KavonDomDocument> document = CreateKavonDomDocument(CreateInitialDomDocument(), legible);
    XmlDomElement root = document->GetDocument().GetDocumentElement();
    ExportToDomDocument(*document, root);
    buffer = ByteBuffer(document->Serialize());
}

void AttributeTranslatorForXml::ExportFile(const CKString& path, bool legible) const {
    const CKString line = SafeFormatString("* AttributeTranslatorForXml::ExportFile( '%s', fEnhanceXmlLegibility=%s )",
                                           path.c_str(), legible ? "True" : "False");
    NoteStep(line);
    PDCORE_LOG_DEBUG("%s", line.c_str());
    ByteBuffer buffer;
    ExportToBuffer(buffer, legible);
    // The serialized bytes are viewed as characters without a copy, so buffer must stay alive
    // until the write returns.
    WriteXmlFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize()));
}

SettingIdWithContext AttributeTranslatorForXml::ChildPath(const SettingIdWithContext& parent, const AttributeId& id,
                                                          bool isList) const {
    // Throws when the identifier cannot name a setting under parent. Because both export and
    // import resolve each child through here, such an identifier aborts the operation instead of
    // being skipped.
    std::optional<SettingIdWithContext> path = GetUpdatedContextForAttribute(parent, id, isList);
    if (!path) {
        PDCORE_THROW_FROM(ExceptionInappropriateAttributeId, "AttributeTranslatorForXml::ChildPath",
                          SafeFormatString("%s cannot name a setting here", id.GetDumpDisplayString(false).c_str()));
    }
    return std::move(*path);
}

XmlDomElement AttributeTranslatorForXml::GetParentNode(KavonDomDocument&, XmlDomElement& parent, bool,
                                                       const AttributeId&) const {
    // Every written element is appended directly under the element passed in; the document, the
    // top-level flag and the identifier do not change the choice here.
    return parent;
}

// The names written here are the ones ConvertToAttributeId reads back: a feature's sema string,
// "<feature>-<type word>" for a capability, and kValue for a list item. Any other identifier
// throws.
CKString AttributeTranslatorForXml::ConvertToElementNode(const AttributeId& id) {
    switch (id.GetAttributeIdEnum()) {
        case AttributeId::AIDE_FEATURE:
            return id.GetAsSemaString();
        case AttributeId::AIDE_CAPABILITY: {
            // The feature's keyword and the capability type's word: the same for a capability
            // whatever its dictionary entry is called, and never the name of a feature.
            const auto& capability = static_cast<const CapabilityId&>(id);
            return capability.GetFeatureId().GetUniqueName() + "-" + capability.GetCapabilityTypeString();
        }
        case AttributeId::AIDE_ITEM_ID:
            return CKString(kValue);
        default:
            PDCORE_THROW_FROM(ExceptionInappropriateAttributeId, "AttributeTranslatorForXml::ConvertToElementNode",
                              SafeFormatString("%s has no element", id.GetDumpDisplayString(false).c_str()));
    }
}

// Chooses the "syntax" word written for one value. Options and strings defer to the setting's own
// sema syntax; every other kind maps to one fixed syntax, and a kind with no entry throws.
SemaSyntax AttributeTranslatorForXml::ConvertToSemaSyntax(const SettingIdWithContext& path,
                                                          const AttributeValue& value) const {
    const SettingId& setting = path.GetSetting();
    switch (value.GetAttributeValueType()) {
        case AVTE_OPTION: {
            if (IsListCapabilityOfFeatures(setting)) return SemaSyntax(ESEMA_KEYWORD);
            const AttributeId& id = static_cast<const OptionValue&>(value).GetValue();
            const bool isName =
                id.GetAttributeIdEnum() == AttributeId::AIDE_VALUE && id.IsDynamicallyGeneratedAttributeId();
            return SemaSyntax(setting.GetSemaSyntax()).GetSimpleSyntax(isName);
        }
        case AVTE_INTEGER:
            return SemaSyntax(ESEMA_INTEGER);
        case AVTE_DIMENSION:
            return SemaSyntax(ESEMA_DIMENSION);
        case AVTE_STRING:
            // A string is text of its own: keyword-or-name decides for name.
            return SemaSyntax(setting.GetSemaSyntax()).GetSimpleSyntax(true);
        case AVTE_BOOLEAN:
            return SemaSyntax(ESEMA_BOOLEAN);
        case AVTE_RANGEOFINTEGER:
            return SemaSyntax(ESEMA_RANGE);
        case AVTE_RANGEOFDIMENSION:
            return SemaSyntax(ESEMA_RANGEOFDIMENSION);
        case AVTE_RESOLUTION:
            return SemaSyntax(ESEMA_RESOLUTION);
        case AVTE_LISTOFVALUES:
            return SemaSyntax(ESEMA_1SETOF);
        case AVTE_LISTOFATTRIBUTES:
            return SemaSyntax(ESEMA_COLLECTION);
        default:
            PDCORE_THROW_FROM(ExceptionUnhandledSyntax, "AttributeTranslatorForXml::ConvertToSemaSyntax",
                              SafeFormatString("%s: %s has no form in XML", path.GetDumpDisplayString().c_str(),
                                               GetAttributeValueEnumDebugString(value.GetAttributeValueType())));
    }
}

// The start tag always carries the syntax attribute; the space-preserving attribute is added only
// when the syntax asks for it, so that whitespace in the text survives a reload.
void AttributeTranslatorForXml::StartElementForAttribute(XmlStreamWriter& writer, const AttributeId& id,
                                                         const SemaSyntax& syntax) const {
    writer.StartElement(ConvertToElementNode(id));
    writer.AddAttribute(SyntaxAttributeName(), CKString(syntax.GetSyntaxString()));
    // This attribute must be added before any text or child is written, because it belongs to the
    // start tag.
    if (syntax.RequiresSemaSpacePreserve()) writer.AddAttribute(CKString(kXmlSpace), CKString(kPreserve));
}

void AttributeTranslatorForXml::WriteSimpleElement(XmlStreamWriter& writer, const CKString& name,
                                                   std::int64_t value) const {
    // Twenty-four characters hold any std::int64_t: the longest, the minimum with its sign, has
    // twenty.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    writer.StartElement(name);
    writer.AddAttribute(SyntaxAttributeName(), CKString("integer"));
    writer.AddText(CKString(std::string(digits, end)));
    writer.EndElement();
}

// The pointers refer into list, so the result is valid only while list is alive and unchanged.
std::vector<const Attribute*> AttributeTranslatorForXml::InOutputOrder(const ListValue& list) {
    std::vector<const Attribute*> ordered;
    ordered.reserve(list.GetNumberOfAttributes());
    for (const auto& element : list.GetElements()) ordered.push_back(element.get());
    // The stable sort keeps attributes that the comparator ranks equal in their list order, so
    // repeated exports of one list give the same document.
    std::stable_sort(ordered.begin(), ordered.end(), XmlOutputAttributeComparator());
    return ordered;
}

// Each attribute gets a fresh writer from the document, and only what WriteAttributeInstance
// accepted is appended under the parent. The result tells whether anything written was, or held, a
// specified value.
bool AttributeTranslatorForXml::ExportAttributeList(const ListValue& list, const AttributeFilter& filter,
                                                    const SettingIdWithContext& context, KavonDomDocument& document,
                                                    XmlDomElement& parent, bool topLevel) const {
    bool anySpecified = false;
    for (const Attribute* attribute : InOutputOrder(list)) {
        // A rejected attribute leaves nothing in the writer, so a writer is started for every
        // attribute but appended only on success.
        XmlStreamWriter& writer = document.StartWriting();
        if (WriteAttributeInstance(*attribute, filter, context, writer, topLevel, anySpecified)) {
            document.AppendWritten(GetParentNode(document, parent, topLevel, attribute->GetAttributeId()));
        }
    }
    return anySpecified;
}

bool AttributeTranslatorForXml::WriteAttributeList(const ListValue& list, const AttributeFilter& filter,
                                                   const SettingIdWithContext& context, XmlStreamWriter& writer) const {
    bool anySpecified = false;
    for (const Attribute* attribute : InOutputOrder(list)) {
        // The per-attribute result is not needed here, because a rejected attribute leaves no text
        // behind: scalars stop before the start tag, and lists cut back to their mark.
        WriteAttributeInstance(*attribute, filter, context, writer, false, anySpecified);
    }
    return anySpecified;
}

// Writes one attribute, or nothing, and returns whether it was written. The checks run in order:
// the unspecified policy, the child path (which can throw), the filter, an unspecified type, and
// the top-level rule. After them, scalars are written in place and lists recurse.
bool AttributeTranslatorForXml::WriteAttributeInstance(const Attribute& attribute, const AttributeFilter& filter,
                                                       const SettingIdWithContext& context, XmlStreamWriter& writer,
                                                       bool topLevel, bool& anySpecified) const {
    const AttributeValue& value = attribute.GetAttributeValue();
    const AttributeId& id = attribute.GetAttributeId();
    const bool noFiltering = filter.IsNoFiltering();
    const AttributeFilter::UnspecifiedPolicyEnum policy = filter.GetUnspecifiedPolicy();
    // When only specified values are allowed, an unspecified attribute is dropped before its path
    // is worked out, so it can never make ChildPath throw.
    if (!value.IsSpecified() && !noFiltering && policy == AttributeFilter::E_ALLOW_ONLY_SPECIFIED) return false;
    // The path is built with the value's list flag, so the filter sees a list and a scalar of one
    // identifier as different settings.
    const SettingIdWithContext path = ChildPath(context, id, value.IsList());
    if (!noFiltering && !filter.IsSettingAllowed(path, value.IsList())) return false;
    if (value.GetAttributeValueType() == AVTE_UNSPECIFIED) return false;
    // At the top level, IsExportedAtTopLevel can veto an attribute that every other check accepts.
    if (topLevel && !IsExportedAtTopLevel(id)) return false;

    if (!value.IsList()) {
        // An unspecified scalar is written only under E_ALLOW_ANY_UNSPECIFIED, even when filtering
        // is off.
        if (!value.IsSpecified() && policy != AttributeFilter::E_ALLOW_ANY_UNSPECIFIED) return false;
        const AttributeValueEnum kind = value.GetAttributeValueType();
        // An empty string is left out unless AllowEmptyStringValuesToBeExported says otherwise;
        // other kinds are never dropped for having empty text.
        if (kind == AVTE_STRING && value.GetAsSemaString().IsEmpty() && !AllowEmptyStringValuesToBeExported()) {
            return false;
        }
        StartElementForAttribute(writer, id, ConvertToSemaSyntax(path, value));
        switch (kind) {
            // Ranges and resolutions become child elements with integer syntax instead of text;
            // ConvertToAttributeValue reads back the same child names.
            case AVTE_RANGEOFINTEGER: {
                const RangeOfInteger& range = static_cast<const RangeOfIntegerValue&>(value).GetValue();
                WriteSimpleElement(writer, CKString(kLowerBound), range.GetLowerBound());
                WriteSimpleElement(writer, CKString(kUpperBound), range.GetUpperBound());
                break;
            }
            case AVTE_RANGEOFDIMENSION: {
                const RangeOfDimension& range = static_cast<const RangeOfDimensionValue&>(value).GetValue();
                // Dimension bounds go out as whole micrometres: a range from 100 mm to 200 mm is
                // written as 100000 and 200000.
                WriteSimpleElement(writer, CKString(kLowerBound), Micrometres(range.GetLowerBound()));
                WriteSimpleElement(writer, CKString(kUpperBound), Micrometres(range.GetUpperBound()));
                break;
            }
            case AVTE_RESOLUTION: {
                const Resolution& resolution = static_cast<const ResolutionValue&>(value).GetValue();
                WriteSimpleElement(writer, CKString(kCrossFeed), resolution.GetCrossFeedValue());
                WriteSimpleElement(writer, CKString(kFeedDirection), resolution.GetFeedValue());
                WriteSimpleElement(writer, CKString(kUnits), resolution.GetUnits());
                break;
            }
            default:
                // Every other kind is written as its sema string in the element's text.
                writer.AddText(value.GetAsSemaString());
                break;
        }
        writer.EndElement();
        // anySpecified is only ever set, never cleared, so across siblings it reports whether any
        // of them was specified.
        if (value.IsSpecified()) anySpecified = true;
        return true;
    }

    // The mark is taken before the start tag, so cutting back to it removes the list element
    // together with every child written under it.
    const XmlStreamWriter::Mark mark = writer.GetMark();
    StartElementForAttribute(writer, id, ConvertToSemaSyntax(path, value));
    // If the text has not grown past this length by the time the children are done, no child was
    // written, which makes the list empty.
    const std::size_t startTagEnd = writer.GetText().size();
    const bool anyChildSpecified = WriteAttributeList(value.GetListValue(), filter, path, writer);
    const bool hasChildren = writer.GetText().size() != startTagEnd;
    writer.EndElement();
    // A list is kept when filtering is off, when it is specified, under allow-any-unspecified, or
    // when a child is specified and the policy is not only-specified. For example, an unspecified
    // list with one specified item is kept under the middle policy.
    bool keep = noFiltering || value.IsSpecified() || policy == AttributeFilter::E_ALLOW_ANY_UNSPECIFIED ||
                (anyChildSpecified && policy != AttributeFilter::E_ALLOW_ONLY_SPECIFIED);
    // An empty list is dropped unless AllowEmptyListsToBeExported says otherwise, even when
    // filtering is off or the list is specified.
    if (!hasChildren && !AllowEmptyListsToBeExported()) keep = false;
    if (!keep) {
        writer.CutBackTo(mark);
        return false;
    }
    // A kept list counts as specified for its parent only when it, or one of its children, is
    // specified.
    if (value.IsSpecified() || anyChildSpecified) anySpecified = true;
    return true;
}

// ---- Import -------------------------------------------------------------------------------

void AttributeTranslatorForXml::ImportFromBuffer(const ByteBuffer& buffer, ImportListOfValuesActionEnum action) {
    const CKString line = SafeFormatString("* AttributeTranslatorForXml::ImportFromBuffer( ListOfValues Handling=%s )",
                                           GetDebugDisplayString(action));
    NoteStep(line);
    PDCORE_LOG_DEBUG("%s", line.c_str());
    // Buffer and file imports share the one validating parser built by GetImportParser.
    XmlDomDocument document = GetImportParser().Parse(buffer);
    ImportDocument(document, action);
}

void AttributeTranslatorForXml::ImportFile(const CKString& path, ImportListOfValuesActionEnum action) {
    const CKString line = SafeFormatString("* AttributeTranslatorForXml::ImportFile( '%s', ListOfValues Handling=%s )",
                                           path.c_str(), GetDebugDisplayString(action));
    NoteStep(line);
    PDCORE_LOG_DEBUG("%s", line.c_str());
    XmlDomDocument document = GetImportParser().ParseFile(path);
    ImportDocument(document, action);
}

void AttributeTranslatorForXml::ImportDocument(XmlDomDocument& document, ImportListOfValuesActionEnum action) {
    XmlDomElement root = document.GetDocumentElement();
    // A document without a root element throws before any setting is read, so nothing in the
    // destination changes.
    if (root.IsNull()) {
        PDCORE_THROW_FROM(JtmlParseException, "AttributeTranslatorForXml::ImportFromBuffer",
                          "The XML document has no root element");
    }
    ImportDomTreeIntoDestinations(document, root, action);
}

AttributeTranslatorForXml::PendingSettings AttributeTranslatorForXml::ReadDomTree(const XmlDomElement& parent,
                                                                                  const AttributeFilter& filter) const {
    // The top-level attributes: the root's children, with grouping elements read in their place.
    std::vector<XmlDomElement> elements;
    for (const XmlDomElement& child : parent.GetChildElements()) {
        if (!IsDocumentCategory(child)) {
            elements.push_back(child);
            continue;
        }
        // Only one level is flattened: a member of a grouping element is read as an attribute even
        // if it is itself a grouping element.
        for (XmlDomElement member = child.GetFirstChildElement(); !member.IsNull();
             member = member.GetNextSiblingElement()) {
            elements.push_back(member);
        }
    }
    PendingSettings settings;
    settings.reserve(elements.size());
    const SettingIdWithContext root;
    // Elements are read in document order with an empty context, so PendingSettings keeps document
    // order, which staging relies on when the last setting of an attribute wins.
    for (const XmlDomElement& element : elements) ImportDomNodeInstance(element, root, filter, settings);
    return settings;
}

void AttributeTranslatorForXml::ReadTopLevelElement(const XmlDomElement& element, const AttributeFilter& filter,
                                                    PendingSettings& into) const {
    // Reads a single element as if it were a child of the root, appending what it yields to into.
    ImportDomNodeInstance(element, SettingIdWithContext(), filter, into);
}

// A feature keyword is tried first, then "<feature>-<type word>" suffixes, then the whole name as
// a capability's own name. A null result makes the caller skip the element. A capability found
// through a suffix gets a dictionary entry here if it lacks one, even when the filter later
// rejects the element.
std::unique_ptr<AttributeId> AttributeTranslatorForXml::ConvertToAttributeId(const XmlDomElement& element) const {
    std::string scratch;
    const std::string_view text = element.GetTagNameView(scratch);
    if (const FeatureDictionaryEntry* entry = FindFeature(text))
        return std::make_unique<FeatureId>(entry->GetFeatureEnum());
    // "<feature keyword>-<capability type word>"; the longer words are tried first, so that
    // "x-dimension-range" is the range of "x-dimension" only when "x" has no dimension range.
    for (const CapabilityTypeEnum type : kCapabilityTypesLongestWordFirst) {
        const std::string suffix = std::string("-") + GetCapabilityTypeString(type);
        // The tag must be strictly longer than the suffix, so the feature part is never empty.
        if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const CKString featureName(text.substr(0, text.size() - suffix.size()));
        // A matching suffix whose prefix is not a known feature does not end the search; the next,
        // shorter word is tried.
        if (!FeatureId::DoesFeatureIdExist(featureName)) continue;
        const FeatureId feature(featureName);
        if (!CapabilityId::DoesCapabilityIdExist(feature.GetFeatureEnum(), type)) {
            // The new entry's item syntax is guessed from the element that first names it, through
            // CapabilityItemSyntax.
            EnsureCapabilityEntry(feature.GetFeatureEnum(), type, CapabilityItemSyntax(type, element));
        }
        return std::make_unique<CapabilityId>(feature.GetFeatureEnum(), type);
    }
    const CKString name(text);
    // The last chance: a capability known under the element's full name.
    if (CapabilityId::DoesCapabilityIdExist(name)) return std::make_unique<CapabilityId>(name);
    return nullptr;
}

AttributeValueEnum AttributeTranslatorForXml::ConvertToAttributeValueSyntax(const SettingIdWithContext& path,
                                                                            const CKString& syntax) const {
    // Uses the same mapping as the import of an element, with the declared syntax of path
    // resolving ambiguous words.
    return KindOfSyntax(DeclaredSyntax(path), std::string_view(syntax.str()));
}

std::unique_ptr<AttributeId> AttributeTranslatorForXml::ConvertToOptionAttributeId(const SettingIdWithContext& path,
                                                                                   std::string_view text,
                                                                                   bool isName) const {
    // For capabilities that list features, the text must be a feature keyword and nothing else.
    // For other settings, a known value of the setting's feature is used first, and a new value is
    // created only in the case below.
    const SettingId& setting = path.GetSetting();
    if (IsListCapabilityOfFeatures(setting)) {
        const FeatureDictionaryEntry* entry = FindFeature(text);
        if (entry == nullptr) return nullptr;
        return std::make_unique<FeatureId>(entry->GetFeatureEnum());
    }
    if (const ValueDictionaryEntry* entry = FindValue(setting.GetFeatureEnum(), text)) {
        return std::make_unique<ValueId>(entry->GetValueEnum());
    }
    // A name the user gave (a paper name, say) becomes a value of its feature; unknown keywords
    // come from other builds and are skipped.
    const FeatureId feature(setting.GetFeatureEnum());
    // Empty text, a syntax other than name, or a feature that does not accept generated values all
    // return null, which makes the caller skip the value.
    if (isName && !text.empty() && feature.AreDynamicallyGeneratedValuesAllowed()) {
        return std::make_unique<ValueId>(ValueId::CreateNewValue(feature, CKString(text)));
    }
    return nullptr;
}

std::unique_ptr<AttributeValue> AttributeTranslatorForXml::ConvertToAttributeValue(
    const XmlDomElement& element, std::string_view syntax, const SettingIdWithContext& path, AttributeValueEnum kind,
    const AttributeFilter& filter) const {
    std::unique_ptr<AttributeValue> value;
    switch (kind) {
        case AVTE_OPTION: {
            std::string scratch;
            const std::string_view text = element.GetTextView(scratch);
            // Only the exact syntax "name" counts as a user-given name; "keyword" or an absent
            // syntax never creates a new value.
            auto id = ConvertToOptionAttributeId(path, text, syntax == "name");
            // An unknown option is logged and skipped, not thrown, so one unknown keyword does not
            // stop the rest of the import.
            if (!id) {
                PDCORE_LOG_DEBUG("Skipping unknown value '%s' of %s", std::string(text).c_str(),
                                 path.GetDumpDisplayString().c_str());
                return nullptr;
            }
            value = std::make_unique<OptionValue>(std::move(id));
            break;
        }
        case AVTE_INTEGER:
            // A malformed integer throws JtmlParseException out of the whole import instead of
            // skipping the element.
            value = std::make_unique<IntegerValue>(ReadInteger(element));
            break;
        case AVTE_DIMENSION:
            // The text is whole micrometres, so "210000" becomes 210 mm.
            value = std::make_unique<DimensionValue>(MicrometresToDimension(ReadInteger(element)));
            break;
        case AVTE_STRING:
            // String text is taken as GetText returns it; no trimming is done here.
            value = std::make_unique<StringValue>(element.GetText());
            break;
        case AVTE_BOOLEAN: {
            const CKString text = element.GetText();
            // Only these four spellings read as true; anything else, such as "True" or "no", reads
            // as false, and the text is compared without trimming here.
            value = std::make_unique<BooleanValue>(text == "true" || text == "TRUE" || text == "1" || text == "yes");
            break;
        }
        case AVTE_RANGEOFINTEGER:
            value = std::make_unique<RangeOfIntegerValue>(
                RangeOfInteger(ReadIntegerChild(element, kLowerBound), ReadIntegerChild(element, kUpperBound)));
            break;
        case AVTE_RANGEOFDIMENSION:
            value = std::make_unique<RangeOfDimensionValue>(
                RangeOfDimension(MicrometresToDimension(ReadIntegerChild(element, kLowerBound)),
                                 MicrometresToDimension(ReadIntegerChild(element, kUpperBound))));
            break;
        case AVTE_RESOLUTION:
            value = std::make_unique<ResolutionValue>(Resolution(ReadIntegerChild(element, kCrossFeed),
                                                                 ReadIntegerChild(element, kFeedDirection),
                                                                 ReadIntegerChild(element, kUnits)));
            break;
        case AVTE_LISTOFVALUES: {
            // What each item's path declares, worked out once for the list.
            const AttributeValueEnum itemDeclared = DeclaredItemSyntax(path);
            // The list is created with the item syntax declared for the path; items of any other
            // kind are dropped below.
            auto list = std::make_unique<ListOfValues>(itemDeclared);
            // Only children named kValue are items; other child elements of a 1setOf are ignored.
            for (const XmlDomElement& child : element.GetChildElements(CKString(kValue))) {
                SettingIdWithContext itemPath(path);
                // An item's index is the number of items already added, so skipped children leave
                // no gaps: if the second child is skipped, the third becomes index 1.
                itemPath.PushListOfValuesItemId(
                    ListOfValuesItemId(static_cast<std::uint32_t>(list->GetNumberOfAttributes())));
                std::string itemScratch;
                const std::string_view itemSyntax = SyntaxOf(child, itemScratch);
                const AttributeValueEnum itemKind = KindOfSyntax(itemDeclared, itemSyntax);
                // Items with an unknown syntax, or with a kind other than the list's element
                // syntax, are skipped silently.
                if (itemKind == AVTE_UNSPECIFIED || itemKind != list->GetElementSyntax()) continue;
                // Each item is filtered on its own path, so a filter can keep a list while
                // rejecting some of its items.
                if (!filter.IsNoFiltering() && !filter.IsSettingAllowed(itemPath, itemKind == AVTE_LISTOFATTRIBUTES)) {
                    continue;
                }
                // Items recurse through this method; a null result, such as an unknown option, is
                // simply left out of the list.
                if (auto item = ConvertToAttributeValue(child, itemSyntax, itemPath, itemKind, filter)) {
                    list->AddAttributeValue(std::move(item));
                }
            }
            value = std::move(list);
            break;
        }
        case AVTE_LISTOFATTRIBUTES: {
            auto collection = std::make_unique<ListOfAttributes>();
            PendingSettings members;
            // Members are read with the collection's path as their context, so their paths and
            // filter checks are those of members, not of top-level settings.
            for (const XmlDomElement& child : element.GetChildElements()) {
                ImportDomNodeInstance(child, path, filter, members);
            }
            for (PendingSetting& member : members) {
                const AttributeId& id = member.path.GetLeafAttributeId();
                // A member named twice: the later one counts.
                collection->RemoveAttribute(id);
                // A member normally carries the identifier it was read with; the leaf of its path
                // is cloned only if it carries none.
                collection->AddAttribute(std::make_shared<Attribute>(member.id ? std::move(member.id) : id.Clone(),
                                                                     std::move(member.value)));
            }
            value = std::move(collection);
            break;
        }
        default:
            return nullptr;
    }
    // Every value returned from here is marked specified, items and members included, because it
    // was read from the document.
    value->SetIsSpecified(true);
    return value;
}

// Turns one element into at most one pending setting. Unknown names, unknown syntaxes, filtered
// settings and syntaxes that do not suit the declaration are skipped, while malformed numbers
// throw.
void AttributeTranslatorForXml::ImportDomNodeInstance(const XmlDomElement& element, const SettingIdWithContext& parent,
                                                      const AttributeFilter& filter, PendingSettings& into) const {
    std::unique_ptr<AttributeId> id = ConvertToAttributeId(element);
    if (!id) {
        PDCORE_LOG_DEBUG("Skipping unknown element '%s'", element.GetTagName().c_str());
        return;
    }
    // The path is built as a scalar's; whether the element is a list is known only once its syntax
    // is read.
    SettingIdWithContext path = ChildPath(parent, *id, false);
    std::string scratch;
    const std::string_view syntax = SyntaxOf(element, scratch);
    const AttributeValueEnum declared = DeclaredSyntax(path);
    const AttributeValueEnum kind = KindOfSyntax(declared, syntax);
    // An unknown syntax word skips the element without a log entry.
    if (kind == AVTE_UNSPECIFIED) return;
    const bool isList = kind == AVTE_LISTOFVALUES || kind == AVTE_LISTOFATTRIBUTES;
    // The filter is checked before Fits, so a rejected setting is skipped without the syntax
    // mismatch being logged.
    if (!filter.IsNoFiltering() && !filter.IsSettingAllowed(path, isList)) return;
    // For example, a "1setOf" element for a setting declared as a single integer passes, because
    // the stores accept a list of such values.
    if (!Fits(path, declared, kind)) {
        PDCORE_LOG_DEBUG("Skipping element '%s': syntax '%s' does not suit %s", element.GetTagName().c_str(),
                         std::string(syntax).c_str(), GetAttributeValueEnumDebugString(declared));
        return;
    }
    if (std::unique_ptr<AttributeValue> value = ConvertToAttributeValue(element, syntax, path, kind, filter)) {
        // The identifier is kept alongside the path so that the placing steps can reuse it instead
        // of cloning the path's leaf.
        into.push_back({std::move(path), std::move(value), std::move(id)});
    }
}

// The whole document is read, filtered and converted before any import state exists, so an
// exception while reading leaves the store untouched. The static_cast relies on CreateImportState
// returning a SingleSettingsImportState here.
void AttributeTranslatorForXml::ImportDomTreeIntoSingleStore(const XmlDomElement& root,
                                                             ImportListOfValuesActionEnum action) {
    PendingSettings settings = ReadDomTree(root, GetAttributeFilter());
    std::unique_ptr<ImportState> state = CreateImportState(GetAttributeFilter());
    auto& single = static_cast<SingleSettingsImportState&>(*state);
    // When staging declines, the destination is prepared the plain way, and placing then covers
    // every setting instead of only those not yet placed.
    if (!StageImportedSettings(single, settings, action)) PrepareDestinationForImport(action, single);
    PlaceImportedSettings(single, settings, action);
    UnspecifyTheseParents(single);
    CommitImport(single);
}

// Builds the working list from the destination and places each stored attribute's replacing
// setting at once. It returns false, having changed nothing, only when the destination holds one
// identifier twice.
bool AttributeTranslatorForXml::StageImportedSettings(SingleSettingsImportState& state, PendingSettings& settings,
                                                      ImportListOfValuesActionEnum action) {
    const ListOfAttributes& destination = state.GetDestination().GetListOfAttributes();
    // Two stored attributes of one identifier (a caller renamed one) are left to the plain way.
    if (destination.HoldsAnIdentifierTwice()) return false;
    // The settings read that land on a stored attribute, gathered by attribute in document order.
    struct Landing {
        // The stored attribute a setting lands on; it is used only as a key for grouping, never
        // changed through this pointer.
        const Attribute* stored;
        // Points into settings, which must neither grow nor shrink while landings exist.
        PendingSetting* setting;
        bool replaces;  // what ImportNewAttribute does with it, rather than adding items to a list
    };
    // Landings are ordered by the stored attribute's address; std::less gives pointers a total
    // order, so equal_range can find each attribute's group.
    const auto byAttribute = [](const Landing& a, const Landing& b) {
        return std::less<const Attribute*>()(a.stored, b.stored);
    };
    std::vector<Landing> landings;
    landings.reserve(settings.size());
    for (PendingSetting& setting : settings) {
        const Attribute* stored = destination.GetAttribute(setting.path.GetLeafAttributeId());
        if (stored == nullptr) continue;
        // For example, a list of values read under an action other than E_ACTION_REPLACE adds
        // items to the stored list, so it does not replace the attribute.
        const bool replaces = setting.value->GetAttributeValueType() != AVTE_LISTOFVALUES || action == E_ACTION_REPLACE;
        landings.push_back({stored, &setting, replaces});
    }
    // The stable sort keeps document order within each attribute's group, so the last landing of a
    // group is the last setting in the document.
    std::stable_sort(landings.begin(), landings.end(), byAttribute);

    // Gathered first and indexed once: the list is new and its identifiers are the store's.
    ListValue::Elements working;
    working.reserve(destination.GetNumberOfAttributes());
    const SettingIdWithContext root;
    // The working list follows the destination's order; settings for attributes that the store
    // does not hold are left for PlaceImportedSettings.
    for (const auto& element : destination.GetElements()) {
        const bool isList = element->GetAttributeValue().IsList();
        const auto [first, last] =
            std::equal_range(landings.begin(), landings.end(), Landing{element.get(), nullptr, false}, byAttribute);
        // The last setting of the attribute replaces its value, unless one of them adds to its list.
        const bool targeted = first != last;
        PendingSetting* setting = nullptr;
        // For example, two scalar settings for one stored attribute let the second win. If any
        // setting of the group adds to a list, none is chosen here and all of them are placed in
        // document order later.
        if (targeted && std::all_of(first, last, [](const Landing& landing) { return landing.replaces; })) {
            setting = (last - 1)->setting;
        }
        // A setting read for the attribute has the attribute's path already.
        std::optional<SettingIdWithContext> ownPath;
        // The path is computed only for attributes without a chosen setting; an identifier that
        // cannot name a setting at the root yields no path, and such an attribute is not prepared.
        if (setting == nullptr) ownPath = GetUpdatedContextForAttribute(root, element->GetAttributeId(), isList);
        const SettingIdWithContext* path = setting != nullptr ? &setting->path : (ownPath ? &*ownPath : nullptr);
        // An attribute without a path, or one the translator's filter rejects, is carried over
        // without preparation.
        const bool prepared = path != nullptr && IsSettingAllowed(*path, isList);
        if (prepared && setting != nullptr) {
            // Preparing would leave the stored value unspecified, so placing the setting replaces
            // it and records its path in any case; the settings before it change nothing more.
            RecordPreparationForImport(*element, *path, action, state);
            // The setting's value and identifier are moved out, which leaves its value null, so
            // PlaceImportedSettings skips it.
            std::unique_ptr<AttributeId> id = setting->id ? std::move(setting->id) : element->GetAttributeId().Clone();
            working.push_back(std::make_shared<Attribute>(std::move(id), std::move(setting->value)));
            state.GetChangedSettings().InsertSetting(std::make_shared<SettingIdWithContext>(std::move(setting->path)));
            // Earlier settings of the same attribute are cleared, so placing does not apply values
            // that the last one overrides.
            for (auto earlier = first; earlier != last - 1; ++earlier) earlier->setting->value.reset();
        } else if (prepared || isList || targeted) {
            // Changed here or by the placing that follows: a copy of its own.
            auto copy = std::make_shared<Attribute>(*element);
            // Preparation works on the copy, so the destination's own attribute stays as it was
            // until the import is committed.
            if (prepared) PrepareAttributeInstanceForImport(*copy, *path, action, state);
            working.push_back(std::move(copy));
        } else {
            // An attribute that nothing reads or prepares is shared with the destination instead
            // of copied.
            working.push_back(element);
        }
    }
    auto list = std::make_unique<ListOfAttributes>(std::move(working));
    // The working list takes over the destination's specified state; placing can change it later.
    list->SetIsSpecified(destination.IsSpecified());
    state.SetWorkingList(std::move(list));
    return true;
}

// Places every setting that still holds a value. Replacing values go through ImportNewAttribute,
// while list values add their items after those already held. It expects the working list to be
// set, either by staging or by preparation.
void AttributeTranslatorForXml::PlaceImportedSettings(SingleSettingsImportState& state, PendingSettings& settings,
                                                      ImportListOfValuesActionEnum action) {
    ListOfAttributes& root = state.GetWorkingList();
    for (PendingSetting& setting : settings) {
        if (!setting.value) continue;  // placed already
        const AttributeId& id = setting.path.GetLeafAttributeId();
        // The same test as staging's replaces flag, so a setting staging left for this step takes
        // the same branch it would have taken there.
        if (setting.value->GetAttributeValueType() != AVTE_LISTOFVALUES || action == E_ACTION_REPLACE) {
            ImportNewAttribute(root, setting.path, id, std::move(setting.value), action, state);
            continue;
        }
        // Added or merged items go after those the store holds.
        ListValue& list = GetOrCreateChildAttributeList(root, static_cast<const SettingId&>(id), AVTE_LISTOFVALUES,
                                                        true, setting.path, state);
        // If the stored attribute is not a list of values, the read items are dropped rather than
        // forced into it.
        if (list.GetAttributeValueType() != AVTE_LISTOFVALUES) continue;
        list.SetIsSpecified(true);
        for (const auto& item : setting.value->GetListValue().GetElements()) {
            // Items are numbered after those already held: a stored list of 3 items gets the 2
            // read items as indices 3 and 4.
            const ListOfValuesItemId itemId(static_cast<std::uint32_t>(list.GetNumberOfAttributes()));
            SettingIdWithContext itemPath(setting.path);
            itemPath.PushListOfValuesItemId(itemId);
            ImportNewAttribute(list, itemPath, itemId, item->GetAttributeValue().Clone(), action, state);
        }
        // Runs after all items are added, so the list's specified state reflects the whole import.
        ProcessListValueSpecifiedState(list, setting.path, state);
    }
}

}  // namespace pdcore
