/*
 * Parses XML through libxml2 in stages: a size check and a raw scan for crowded start tags before
 * libxml2 runs, a parse whose SAX hooks bound what the internal subset declares, a measure of
 * entity expansion over the finished tree, and optionally validation against a DTD loaded on first
 * use. Errors from libxml2 and from the later checks go to one XmlErrorCollector per call, reached
 * through thread-local pointers that scope objects set and restore, so callbacks find it without
 * using their data argument. Each failing stage throws ExceptionXmlFailure with the collected
 * description; a document that passes is handed to XmlDomAccess::AdoptDocument.
 */
#include "pdcore/platform/xml/MicrosoftXmlParser.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/xml/XmlAttributeScan.h"
#include "pdcore/platform/xml/XmlDomAccess.h"
#include "pdcore/platform/xml/XmlFileIo.h"
#include "pdcore/platform/xml/XmlLibrary.h"

namespace pdcore {
namespace {

// Entity expansion allowed beyond the document's own size: the larger of a fixed amount and
// a multiple of the input, in line with what later libxml2 releases enforce themselves.
constexpr std::uint64_t kAllowedEntityExpansion = 1'000'000;
constexpr std::uint64_t kEntityAmplificationFactor = 5;
// Only the first five distinct errors are kept for the message; later ones are only counted.
constexpr std::size_t kReportedErrors = 5;

// A line or column of 0 means unknown, and Describe leaves out whichever is unknown.
struct XmlIssue {
    int line;
    int column;
    std::string message;
};

// Errors libxml2 reports during one step; warnings only go to the log.
class XmlErrorCollector {
public:
    void Add(const xmlError& error) {
        // Trailing newlines and spaces are stripped so that issues joined with "; " stay on one
        // line.
        std::string message = error.message != nullptr ? error.message : "unknown error";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        int line = error.line;
        // int2 carries the column for parser errors.
        int column = error.int2;
        // Validation reports where the parser stopped; the offending node knows its own line.
        if (error.domain == XML_FROM_VALID && error.node != nullptr) {
            line = static_cast<int>(xmlGetLineNo(static_cast<const xmlNode*>(error.node)));
            column = 0;
        }
        // Warnings are neither counted nor kept, so they never make HasErrors true.
        if (error.level == XML_ERR_WARNING) {
            PDCORE_LOG_DEBUG("XML warning at line %d: %s", line, message.c_str());
            return;
        }
        Record({line, column, std::move(message)});
    }
    // These overloads serve checks made outside libxml2; a line of 0 means no position is shown.
    void Add(std::string message) { Record({0, 0, std::move(message)}); }
    void Add(int line, std::string message) { Record({line, 0, std::move(message)}); }

    bool HasErrors() const noexcept { return m_count != 0; }

    std::string Describe() const {
        // Reached when libxml2 signalled failure without reporting an error, for example only
        // through a null document or a cleared well-formedness flag.
        if (m_issues.empty()) return "the document is not well-formed";
        std::string text;
        for (const XmlIssue& issue : m_issues) {
            if (!text.empty()) text += "; ";
            if (issue.line > 0 && issue.column > 0) {
                text += KavonUtilities::SafeFormatString("line %d, column %d: ", issue.line, issue.column).str();
            } else if (issue.line > 0) {
                text += KavonUtilities::SafeFormatString("line %d: ", issue.line).str();
            }
            text += issue.message;
        }
        // Example: eight counted errors with five kept end in " (and 3 more)".
        if (m_count > m_issues.size()) {
            text += KavonUtilities::SafeFormatString(" (and %zu more)", m_count - m_issues.size()).str();
        }
        return text;
    }

private:
    // Only a repeat of the immediately preceding issue is dropped, and it is not counted either;
    // equal issues with another between them are both recorded.
    void Record(XmlIssue issue) {
        // libxml2 repeats some errors once per nesting level; one report of each is enough.
        if (!m_issues.empty() && m_issues.back().line == issue.line && m_issues.back().column == issue.column &&
            m_issues.back().message == issue.message) {
            return;
        }
        ++m_count;
        if (m_issues.size() < kReportedErrors) m_issues.push_back(std::move(issue));
    }

    std::vector<XmlIssue> m_issues;
    std::size_t m_count = 0;
};

// Points to the collector of the innermost CollectorScope on this thread, or null outside any
// scope, in which case errors are dropped.
thread_local XmlErrorCollector* t_collector = nullptr;

// Routes the errors of the contexts created on this thread to one collector for its lifetime.
class CollectorScope {
public:
    // Saves the previous pointer so nested scopes restore it on exit, as when LoadDtd runs inside
    // ParseBytes during a validating parse.
    explicit CollectorScope(XmlErrorCollector& collector) : m_previous(t_collector) { t_collector = &collector; }
    ~CollectorScope() { t_collector = m_previous; }
    CollectorScope(const CollectorScope&) = delete;
    CollectorScope& operator=(const CollectorScope&) = delete;

private:
    XmlErrorCollector* m_previous;
};

// Installed on each parser context; the DTD parser passes its own inner context as data, so
// the collector is found through the thread rather than through data.
void OnStructuredError(void* /*data*/, xmlErrorPtr error) {
    if (t_collector != nullptr && error != nullptr) t_collector->Add(*error);
}

// Attribute limits on what the document's own declarations bring in: an internal entity whose
// text holds a crowded start tag, or more defaulted attributes for one element than the limit.
// Both are seen while the internal subset is read, before any start tag of the content is.
class DeclarationLimits {
public:
    // Registers itself through the thread the same way CollectorScope does, so the static
    // callbacks below find the current instance.
    explicit DeclarationLimits(XmlErrorCollector& errors) : m_errors(errors), m_previous(t_limits) { t_limits = this; }
    ~DeclarationLimits() { t_limits = m_previous; }
    DeclarationLimits(const DeclarationLimits&) = delete;
    DeclarationLimits& operator=(const DeclarationLimits&) = delete;

    static void OnEntityDecl(void* data, const xmlChar* name, int type, const xmlChar* publicId,
                             const xmlChar* systemId, xmlChar* content) {
        // libxml2's own handler runs first so the entity is still declared as usual; the check
        // afterwards only decides whether to stop the parse.
        xmlSAX2EntityDecl(data, name, type, publicId, systemId, content);
        if (t_limits == nullptr || content == nullptr) return;
        const std::string_view text(reinterpret_cast<const char*>(content));
        // The replacement text is held to the same limit that ParseBytes applies to the raw input.
        if (FindCrowdedStartTag(text, MicrosoftXmlParser::kMaxAttributesPerElement)) {
            t_limits->Refuse(
                data, KavonUtilities::SafeFormatString("entity '%s' holds an element with more than %zu attributes",
                                                       reinterpret_cast<const char*>(name),
                                                       MicrosoftXmlParser::kMaxAttributesPerElement)
                          .str());
        }
    }

    static void OnAttributeDecl(void* data, const xmlChar* element, const xmlChar* fullName, int type, int def,
                                const xmlChar* defaultValue, xmlEnumerationPtr tree) {
        xmlSAX2AttributeDecl(data, element, fullName, type, def, defaultValue, tree);
        // Only attributes that carry a default value (plain or #FIXED) are counted, since
        // #REQUIRED and #IMPLIED declarations add nothing to a start tag.
        if (t_limits == nullptr || element == nullptr || defaultValue == nullptr ||
            (def != XML_ATTRIBUTE_NONE && def != XML_ATTRIBUTE_FIXED)) {
            return;
        }
        const std::string name(reinterpret_cast<const char*>(element));
        // The count is per element name across all its declarations; comparing with == reports
        // once, on the 257th defaulted attribute, and not again for later ones.
        if (++t_limits->m_defaulted[name] == MicrosoftXmlParser::kMaxAttributesPerElement + 1) {
            t_limits->Refuse(
                data, KavonUtilities::SafeFormatString("element '%s' is declared with more than %zu default attributes",
                                                       name.c_str(), MicrosoftXmlParser::kMaxAttributesPerElement)
                          .str());
        }
    }

private:
    void Refuse(void* data, std::string message) {
        auto* context = static_cast<xmlParserCtxtPtr>(data);
        const int line = context->input != nullptr ? context->input->line : 0;
        m_errors.Add(line, std::move(message));
        // xmlStopParser ends the parse early, so xmlCtxtReadMemory returns with the reason already
        // in the collector.
        xmlStopParser(context);
    }

    static thread_local DeclarationLimits* t_limits;
    XmlErrorCollector& m_errors;
    DeclarationLimits* m_previous;
    std::unordered_map<std::string, std::size_t> m_defaulted;
};

thread_local DeclarationLimits* DeclarationLimits::t_limits = nullptr;

// Deleters let unique_ptr release libxml2 objects on every path, including the throws below.
struct ParserContextDeleter {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};

// Measures how much text the entity references of a document stand for. libxml2 of this
// generation stops entity loops and the classic exponential case, but not one large entity
// referenced many times, which a later read of the text would expand in full.
class EntityExpansionMeter {
public:
    EntityExpansionMeter(xmlDocPtr document, std::uint64_t limit) : m_document(document), m_limit(limit) {}

    // Walks the content once; entity sizes are cached, so each distinct entity is measured once
    // however often it is referenced.
    bool Exceeds() {
        CountReferences(m_document->children);
        return m_total > m_limit;
    }

private:
    // Saturates at limit + 1, so sums cannot overflow and crossing the limit stays visible.
    // Example with limit 1 000 000: adding 600 000 to 600 000 stores 1 000 001.
    void Add(std::uint64_t& sum, std::uint64_t amount) const { sum = std::min(sum + amount, m_limit + 1); }

    void CountReferences(xmlNodePtr first) {
        // The walk stops as soon as the total has passed the limit.
        for (xmlNodePtr node = first; node != nullptr && m_total <= m_limit; node = node->next) {
            if (node->type == XML_ENTITY_REF_NODE) {
                // Only entity references count toward m_total; literal text outside them adds
                // nothing.
                Add(m_total, SizeOfEntity(node->name));
            } else if (node->type == XML_ELEMENT_NODE) {
                for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
                    CountReferences(attribute->children);
                }
                CountReferences(node->children);
            }
        }
    }

    // Text a node list stands for: text and CDATA lengths, entity sizes, and the attributes and
    // children of elements; other node types add 0.
    std::uint64_t SizeOfList(xmlNodePtr first) {
        std::uint64_t size = 0;
        for (xmlNodePtr node = first; node != nullptr && size <= m_limit; node = node->next) {
            switch (node->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE:
                    Add(size, static_cast<std::uint64_t>(xmlStrlen(node->content)));
                    break;
                case XML_ENTITY_REF_NODE:
                    Add(size, SizeOfEntity(node->name));
                    break;
                case XML_ELEMENT_NODE:
                    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
                        Add(size, SizeOfList(attribute->children));
                    }
                    Add(size, SizeOfList(node->children));
                    break;
                default:
                    break;
            }
        }
        return size;
    }

    std::uint64_t SizeOfEntity(const xmlChar* name) {
        xmlEntityPtr entity = xmlGetDocEntity(m_document, name);
        if (entity == nullptr) return 0;
        // The slot is inserted as 0 before measuring, so an entity reached again through its own
        // children returns that cached 0 instead of recursing without end.
        auto [slot, inserted] = m_sizes.try_emplace(entity, 0);
        if (!inserted) return slot->second;
        std::uint64_t size = 0;
        // Only internal general entities have text to measure; every other kind counts as 0.
        if (entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
            // A parsed child list is measured when present; otherwise the raw content length is
            // used.
            size = entity->children != nullptr ? SizeOfList(entity->children)
                                               : static_cast<std::uint64_t>(xmlStrlen(entity->content));
        }
        // Indexed again rather than through slot because the recursive calls may insert into the
        // map and rehash it, which invalidates slot.
        m_sizes[entity] = size;
        return size;
    }

    xmlDocPtr m_document;
    std::uint64_t m_limit;
    std::uint64_t m_total = 0;
    std::unordered_map<xmlEntityPtr, std::uint64_t> m_sizes;
};

CKString InSource(const CKString& sourceName) {
    // Gives " in 'name'" for message suffixes, or nothing when there is no source name.
    return sourceName.IsEmpty() ? CKString() : KavonUtilities::SafeFormatString(" in '%s'", sourceName.c_str());
}

xmlDtdPtr LoadDtd(const CKString& path) {
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("Loading DTD '%s'", path.c_str()));
    EnsureXmlLibraryInitialized();
    const std::string bytes = ReadXmlFileBytes(path, MicrosoftXmlParser::kMaxDocumentBytes);
    XmlErrorCollector errors;
    CollectorScope scope(errors);
    XmlExternalLoadGuard guard;

    xmlSAXHandler sax;
    // Zeroed and then filled with libxml2's SAX2 defaults, so only the error handler differs from
    // a default parse.
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.serror = OnStructuredError;
    // The bytes are read here rather than by libxml2 so that nothing else is opened.
    xmlParserInputBufferPtr input =
        xmlParserInputBufferCreateMem(bytes.data(), static_cast<int>(bytes.size()), XML_CHAR_ENCODING_NONE);
    if (input == nullptr) PDCORE_THROW(ExceptionOutOfMemory, "Cannot allocate a DTD input buffer");
    // xmlIOParseDTD takes over input, which is why it is not freed here.
    xmlDtdPtr dtd = xmlIOParseDTD(&sax, input, XML_CHAR_ENCODING_NONE);

    // Checked before parse errors, so a refused external reference is reported as such even when
    // it also caused errors.
    if (!guard.GetRefused().empty()) {
        // An incomplete DTD would judge documents wrongly.
        if (dtd != nullptr) xmlFreeDtd(dtd);
        PDCORE_THROW(ExceptionXmlFailure, KavonUtilities::SafeFormatString(
                                              "DTD '%s' refers to the external resource '%s', which is not loaded",
                                              path.c_str(), guard.GetRefused().front().c_str()));
    }
    // A null DTD with no collected error uses Describe's generic text.
    if (dtd == nullptr || errors.HasErrors()) {
        if (dtd != nullptr) xmlFreeDtd(dtd);
        PDCORE_THROW(ExceptionXmlFailure, KavonUtilities::SafeFormatString("Cannot load DTD '%s': %s", path.c_str(),
                                                                           errors.Describe().c_str()));
    }
    return dtd;
}

}  // namespace

// Holds the DTD path and, once loaded, owns the DTD and frees it on destruction.
struct MicrosoftXmlParser::Impl {
    explicit Impl(CKString path) : dtdFilePath(std::move(path)) {}
    ~Impl() {
        if (dtd != nullptr) xmlFreeDtd(dtd);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    xmlDtdPtr GetDtd() {
        // If LoadDtd throws, dtd stays null and the next validating parse tries again.
        if (dtd == nullptr) dtd = LoadDtd(dtdFilePath);
        return dtd;
    }

    CKString dtdFilePath;
    xmlDtdPtr dtd = nullptr;
};

MicrosoftXmlParser::MicrosoftXmlParser() : MicrosoftXmlParser(CKString()) {}
MicrosoftXmlParser::MicrosoftXmlParser(CKString dtdFilePath) : m_impl(std::make_unique<Impl>(std::move(dtdFilePath))) {}
// A moved-from parser has a null m_impl; IsValidating, GetDtdFilePath and ParseBytes each check
// for it.
MicrosoftXmlParser::MicrosoftXmlParser(MicrosoftXmlParser&& other) noexcept = default;
MicrosoftXmlParser& MicrosoftXmlParser::operator=(MicrosoftXmlParser&& other) noexcept = default;
MicrosoftXmlParser::~MicrosoftXmlParser() = default;

bool MicrosoftXmlParser::IsValidating() const noexcept {
    return m_impl && !m_impl->dtdFilePath.IsEmpty();
}

const CKString& MicrosoftXmlParser::GetDtdFilePath() const noexcept {
    // Lets a moved-from parser still return a reference to an empty path.
    static const CKString none;
    return m_impl ? m_impl->dtdFilePath : none;
}

XmlDomDocument MicrosoftXmlParser::Parse(std::string_view xml) {
    return ParseBytes(xml, CKString());
}

XmlDomDocument MicrosoftXmlParser::Parse(const ByteBuffer& xml) {
    return ParseBytes(std::string_view(reinterpret_cast<const char*>(xml.GetData()), xml.GetSize()), CKString());
}

XmlDomDocument MicrosoftXmlParser::ParseFile(const CKString& path) {
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("Loading XML file '%s'", path.c_str()));
    // The path becomes the source name, used both in messages and as the document URL passed to
    // libxml2.
    const std::string bytes = ReadXmlFileBytes(path, kMaxDocumentBytes);
    return ParseBytes(bytes, path);
}

XmlDomDocument MicrosoftXmlParser::ParseBytes(std::string_view bytes, const CKString& sourceName) {
    if (!m_impl) PDCORE_THROW(ExceptionInvalidArgument, "Operation on a moved-from XML parser");
    PDCORE_EXECUTION_CONTEXT("Parsing an XML document");
    EnsureXmlLibraryInitialized();
    // The size is cast to int for xmlCtxtReadMemory below, so the limit must fit.
    static_assert(kMaxDocumentBytes <= static_cast<std::size_t>(INT_MAX), "libxml2 takes the size as an int");
    // Checked before any libxml2 work so an oversized document costs nothing more.
    if (bytes.size() > kMaxDocumentBytes) {
        PDCORE_THROW(ExceptionXmlFailure,
                     KavonUtilities::SafeFormatString("XML document%s is larger than the limit of %zu bytes",
                                                      InSource(sourceName).c_str(), kMaxDocumentBytes));
    }
    // The reported line is 1-based and counted from the newlines before the '<' that opens the
    // tag.
    if (const auto crowded = FindCrowdedStartTag(bytes, kMaxAttributesPerElement)) {
        PDCORE_THROW(ExceptionXmlFailure, KavonUtilities::SafeFormatString(
                                              "XML parse error%s: line %zu: an element has more than the "
                                              "limit of %zu attributes",
                                              InSource(sourceName).c_str(), crowded->line, kMaxAttributesPerElement));
    }

    XmlErrorCollector errors;
    CollectorScope scope(errors);
    XmlExternalLoadGuard guard;
    // All three objects live until ParseBytes returns, so they also cover the DTD loading and
    // validation below.
    DeclarationLimits limits(errors);

    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context) PDCORE_THROW(ExceptionOutOfMemory, "Cannot create an XML parser context");
    // Set after xmlNewParserCtxt has filled in the default handlers, so only these three entries
    // differ.
    context->sax->serror = OnStructuredError;
    context->sax->entityDecl = DeclarationLimits::OnEntityDecl;
    context->sax->attributeDecl = DeclarationLimits::OnAttributeDecl;
    // No entity substitution, no DTD loading and no validation by libxml2 itself: those are
    // the options that would make it read external resources. XML_PARSE_HUGE stays off so
    // its limits on depth, name length and entity nesting apply. Lines past 65535 are kept
    // too, so that errors found after parsing can name them.
    const int options = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()),
                          sourceName.IsEmpty() ? nullptr : sourceName.c_str(), nullptr, options));
    // Any one of the four signals is enough to reject the document.
    if (!document || errors.HasErrors() || context->wellFormed == 0 || context->nsWellFormed == 0) {
        PDCORE_THROW(ExceptionXmlFailure,
                     KavonUtilities::SafeFormatString("XML parse error%s: %s", InSource(sourceName).c_str(),
                                                      errors.Describe().c_str()));
    }

    // Example: a 100 000-byte document gets the fixed 1 000 000; a 1 000 000-byte document gets 5
    // × 1 000 000 = 5 000 000.
    const std::uint64_t limit = std::max(kAllowedEntityExpansion, kEntityAmplificationFactor * bytes.size());
    // Runs only on a well-formed tree, since the meter walks nodes and looks up declared entities.
    if (EntityExpansionMeter(document.get(), limit).Exceeds()) {
        PDCORE_THROW(ExceptionXmlFailure, KavonUtilities::SafeFormatString(
                                              "XML parse error%s: entity references expand beyond %llu bytes",
                                              InSource(sourceName).c_str(), static_cast<unsigned long long>(limit)));
    }

    if (IsValidating()) {
        xmlDtdPtr dtd = m_impl->GetDtd();
        // Checking against a DTD of the caller's choice sets the document's own DOCTYPE aside,
        // so the rule that the root matches the declared document type is checked here.
        xmlNodePtr root = xmlDocGetRootElement(document.get());
        xmlDtdPtr declared = document->intSubset;
        if (root != nullptr && declared != nullptr && declared->name != nullptr) {
            std::string rootName = reinterpret_cast<const char*>(root->name);
            if (root->ns != nullptr && root->ns->prefix != nullptr) {
                // A prefixed root is compared by its qualified name, e.g. p:job against <!DOCTYPE
                // p:job>.
                rootName = reinterpret_cast<const char*>(root->ns->prefix) + (":" + rootName);
            }
            if (rootName != reinterpret_cast<const char*>(declared->name)) {
                errors.Add(
                    static_cast<int>(xmlGetLineNo(root)),
                    KavonUtilities::SafeFormatString("root element '%s' does not match the document type '%s'",
                                                     rootName.c_str(), reinterpret_cast<const char*>(declared->name))
                        .str());
            }
        }
        // The parser context's own validation context reports through the handler above.
        const int valid = xmlValidateDtd(&context->vctxt, document.get(), dtd);
        // Errors are checked as well as the result, so a root mismatch recorded above fails the
        // parse even when xmlValidateDtd returns 1.
        if (valid == 0 || errors.HasErrors()) {
            PDCORE_THROW(ExceptionXmlFailure,
                         KavonUtilities::SafeFormatString("XML document%s is not valid against DTD '%s': %s",
                                                          InSource(sourceName).c_str(), m_impl->dtdFilePath.c_str(),
                                                          errors.Describe().c_str()));
        }
    }

    // Reached only when every stage has passed.
    PDCORE_LOG_DEBUG("Parsed XML document%s (%zu bytes%s)", InSource(sourceName).c_str(), bytes.size(),
                     IsValidating() ? ", validated" : "");
    // release hands ownership to the adopted document, so the deleter no longer frees it.
    return XmlDomAccess::AdoptDocument(document.release());
}

}  // namespace pdcore
