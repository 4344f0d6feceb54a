/*
 * Wraps a libxml2 document in an Impl that owns it together with the roots of subtrees that belong
 * to it but sit outside its tree. Impl stores itself in the document's _private field, so
 * NoteDetached and NoteAttached can reach that set from any node through node->doc. The Create*
 * functions register every new node as detached, AppendChild elsewhere unregisters it, and the
 * destructor frees what is still registered before the document. Serialize dumps either the tree
 * itself or an indented copy. SerializeAroundRoot dumps a copy whose root is emptied and cuts the
 * result into the pieces a streaming writer puts around the root's content.
 */
#include "pdcore/platform/xml/XmlDomDocument.h"

#include <libxml/tree.h>

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/xml/MicrosoftXmlParser.h"
#include "pdcore/platform/xml/XmlDomAccess.h"
#include "pdcore/platform/xml/XmlFileIo.h"
#include "pdcore/platform/xml/XmlLibrary.h"
#include "pdcore/platform/xml/XmlText.h"

namespace pdcore {
namespace {

// libxml2 takes unsigned char strings; the bytes pass unchanged, so UTF-8 text goes through as it
// is.
const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// Lets a unique_ptr free a document that is not yet held by an Impl, or a temporary copy, when a
// later step throws.
struct DocumentDeleter {
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Only plain text nodes count, never CDATA, and only the four XML whitespace characters; a text
// node with null or empty content counts as blank.
bool IsBlankText(xmlNodePtr node) {
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* c = node->content; c != nullptr && *c != 0; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
    }
    return true;
}

// The text is a newline followed by two spaces per level, so depth 2 gives "\n" plus four spaces,
// 2 * 2 + 1 = 5 characters. The node is not registered as detached because Indent links it into
// the tree at once.
xmlNodePtr NewIndentText(xmlDocPtr document, int depth) {
    // Built in place: "\n" + std::string(...) draws a false -Wrestrict from GCC 12 at -O3.
    std::string text(static_cast<std::size_t>(depth) * 2 + 1, ' ');
    text.front() = '\n';
    return xmlNewDocText(document, Xml(text.c_str()));
}

// Lays out element-only content one node per line. Content with text in it is left as it
// is, and so is everything under xml:space="preserve".
void Indent(xmlDocPtr document, xmlNodePtr element, int depth) {
    // xmlNodeGetSpacePreserve returns 1 when xml:space="preserve" is in effect on this element,
    // whether it is set here or inherited from an ancestor. The whole subtree is then left as
    // parsed.
    if (element->children == nullptr || xmlNodeGetSpacePreserve(element) == 1) return;
    // The first pass only inspects the children, so returning at a non-blank text leaves mixed
    // content untouched.
    std::vector<xmlNodePtr> kept;
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
        const bool isText =
            child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE || child->type == XML_ENTITY_REF_NODE;
        if (isText && !IsBlankText(child)) return;
        if (!isText) kept.push_back(child);
    }
    // No kept node means the element holds only blank text, for example <a>  </a>; that whitespace
    // stays, because nothing would be laid out.
    if (kept.empty()) return;
    // next is read before unlinking, because xmlUnlinkNode clears child->next.
    for (xmlNodePtr child = element->children; child != nullptr;) {
        xmlNodePtr next = child->next;
        if (IsBlankText(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    // Neighbours of the inserted text are never text, so libxml2 does not merge them.
    for (xmlNodePtr child : kept) {
        // Each kept node (element, comment or processing instruction) gets its own line, one level
        // deeper than the parent: under the root at depth 0 the text is "\n" and two spaces. Only
        // elements are descended into.
        xmlAddPrevSibling(child, NewIndentText(document, depth + 1));
        if (child->type == XML_ELEMENT_NODE) Indent(document, child, depth + 1);
    }
    // The last line break uses the parent's own depth, so its end tag lines up with its start tag.
    xmlAddChild(element, NewIndentText(document, depth));
}

}  // namespace

// Setting _private makes every node of the document lead back to this Impl. This holds only while
// nothing else uses that field of the document.
struct XmlDomDocument::Impl {
    explicit Impl(xmlDocPtr doc) : document(doc) { document->_private = this; }
    ~Impl() {
        // Removed subtrees go first: freeing a node still consults its document.
        for (xmlNodePtr node : detached) xmlFreeNode(node);
        xmlFreeDoc(document);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    xmlDocPtr document;
    // Roots of the subtrees that belong to the document but sit outside its tree.
    std::unordered_set<xmlNodePtr> detached;
};

XmlDomDocument::XmlDomDocument(std::unique_ptr<Impl> impl) noexcept : m_impl(std::move(impl)) {}
XmlDomDocument::XmlDomDocument(XmlDomDocument&& other) noexcept = default;
XmlDomDocument& XmlDomDocument::operator=(XmlDomDocument&& other) noexcept = default;
XmlDomDocument::~XmlDomDocument() = default;

// Every member goes through here, so using a moved-from document throws instead of dereferencing a
// null Impl.
XmlDomDocument::Impl& XmlDomDocument::GetImpl() const {
    if (!m_impl) PDCORE_THROW(ExceptionInvalidArgument, "Operation on a moved-from XML document");
    return *m_impl;
}

// The document is adopted before the root is created, so if rootName is rejected the
// XmlDomDocument being built frees it. The root starts as a detached node and leaves the detached
// set when AppendChild attaches it.
XmlDomDocument XmlDomDocument::CreateDocument(const CKString& rootName) {
    EnsureXmlLibraryInitialized();
    DocumentPtr document(xmlNewDoc(Xml("1.0")));
    if (!document) PDCORE_THROW(ExceptionOutOfMemory, "Cannot create an XML document");
    XmlDomDocument result = XmlDomAccess::AdoptDocument(document.release());
    XmlDomElement root = result.CreateElement(rootName);
    result.GetDocumentNode().AppendChild(root);
    return result;
}

XmlDomDocument XmlDomDocument::LoadFromFile(const CKString& path, const CKString& dtdFilePath) {
    MicrosoftXmlParser parser(dtdFilePath);
    return parser.ParseFile(path);
}

// This relies on libxml2's layout, in which xmlDoc begins with the same fields as xmlNode (type,
// name, children and so on). The handle therefore reads it as a node of document type.
XmlDomNode XmlDomDocument::GetDocumentNode() const {
    return XmlDomAccess::MakeNode(reinterpret_cast<xmlNodePtr>(GetImpl().document));
}

XmlDomElement XmlDomDocument::GetDocumentElement() const {
    return XmlDomAccess::MakeElement(xmlDocGetRootElement(GetImpl().document));
}

XmlDomElement XmlDomDocument::CreateElement(const CKString& name) {
    return XmlDomAccess::CreateElement(GetImpl().document, name);
}

XmlDomNode XmlDomDocument::CreateTextNode(const CKString& text) {
    return XmlDomAccess::CreateText(GetImpl().document, text);
}

// Besides "--", a trailing "-" is refused because it would form "--" with the closing "-->". Empty
// text passes both tests.
XmlDomNode XmlDomDocument::CreateComment(const CKString& text) {
    xmlDocPtr document = GetImpl().document;
    RequireXmlText(text, "comment");
    const std::string_view content = text.str();
    if (content.find("--") != std::string_view::npos || (!content.empty() && content.back() == '-')) {
        PDCORE_THROW(ExceptionInvalidArgument, "A comment cannot contain \"--\" or end with \"-\"");
    }
    xmlNodePtr node = xmlNewDocComment(document, Xml(text.c_str()));
    if (node == nullptr) PDCORE_THROW(ExceptionOutOfMemory, "Cannot create an XML comment");
    // Like the other new nodes, the comment is owned through the detached set until it is
    // appended.
    XmlDomAccess::NoteDetached(node);
    return XmlDomAccess::MakeNode(node);
}

// Called with indent false, it writes the caller's tree itself and nothing is copied.
std::string XmlDomDocument::Serialize(bool indent) const {
    // The document may have been built on another thread; diagnostics go to this thread's handlers.
    EnsureXmlLibraryInitialized();
    xmlDocPtr document = GetImpl().document;
    DocumentPtr copy;
    if (indent) {
        // The layout whitespace goes into a copy so the caller's tree stays as it is.
        copy.reset(xmlCopyDoc(document, 1));
        if (!copy) PDCORE_THROW(ExceptionOutOfMemory, "Cannot copy an XML document");
        // A copy without a root element is written without any layout.
        if (xmlNodePtr root = xmlDocGetRootElement(copy.get())) Indent(copy.get(), root, 0);
        document = copy.get();
    }
    xmlChar* bytes = nullptr;
    int size = 0;
    // The format argument 0 keeps libxml2 from adding whitespace of its own, so the only layout is
    // the one Indent built.
    xmlDocDumpFormatMemoryEnc(document, &bytes, &size, "UTF-8", 0);
    // A null buffer is the only failure checked; size then gives the exact length of the dumped
    // text.
    if (bytes == nullptr) PDCORE_THROW(ExceptionXmlFailure, "Cannot serialise the XML document");
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return text;
}

XmlDomDocument::RootFrame XmlDomDocument::SerializeAroundRoot() const {
    EnsureXmlLibraryInitialized();
    xmlDocPtr document = GetImpl().document;
    xmlNodePtr root = xmlDocGetRootElement(document);
    // A comment or processing instruction after the root would be written after its end tag, which
    // the frame has no place for.
    if (root == nullptr || root->next != nullptr) {
        PDCORE_THROW(ExceptionInvalidArgument, "Only a document that ends with its root element can be streamed");
    }
    // The root emptied in a copy serialises as "<root .../>", the last tag of the document.
    DocumentPtr copy(xmlCopyDoc(document, 1));
    if (!copy) PDCORE_THROW(ExceptionOutOfMemory, "Cannot copy an XML document");
    xmlNodePtr emptied = xmlDocGetRootElement(copy.get());
    // Both child pointers are cleared after the list is freed, so the copy's root has no content
    // and is written as an empty-element tag.
    xmlFreeNodeList(emptied->children);
    emptied->children = nullptr;
    emptied->last = nullptr;
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(copy.get(), &bytes, &size, "UTF-8", 0);
    if (bytes == nullptr) PDCORE_THROW(ExceptionXmlFailure, "Cannot serialise the XML document");
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    // The declaration and root come out like "<?xml ...?>\n<r a=\"1\"/>\n". Removing "/>\n" leaves
    // before ending in "<r a=\"1\"", while endTag becomes "</r>" and after becomes "\n".
    constexpr std::string_view kEmptyRootEnd = "/>\n";
    if (text.size() < kEmptyRootEnd.size() ||
        text.compare(text.size() - kEmptyRootEnd.size(), kEmptyRootEnd.size(), kEmptyRootEnd) != 0) {
        PDCORE_THROW(ExceptionXmlFailure, "The serialised document does not end with its root element");
    }
    RootFrame frame;
    frame.before = text.substr(0, text.size() - kEmptyRootEnd.size());
    // Built by appending: assigning short literals here draws a false -Wrestrict from GCC 12.
    frame.endTag.append("</").append(XmlDomAccess::MakeElement(root).GetTagName().str()).push_back('>');
    frame.after.push_back('\n');
    // The same test Indent makes on the root; with it true, Serialize(true) lays out nothing.
    frame.preservesSpace = xmlNodeGetSpacePreserve(root) == 1;
    return frame;
}

void XmlDomDocument::SaveToFile(const CKString& path, bool indent) const {
    // The execution context names the path for anything that fails while the text is written.
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("Saving XML document to '%s'", path.c_str()));
    WriteXmlFileAtomically(path, Serialize(indent));
    PDCORE_LOG_DEBUG("Saved XML document to '%s'", path.c_str());
}

// Any node that is not an element becomes a null handle rather than an error.
XmlDomElement XmlDomAccess::MakeElement(void* node) noexcept {
    auto* xml = static_cast<xmlNodePtr>(node);
    return XmlDomElement(xml != nullptr && xml->type == XML_ELEMENT_NODE ? xml : nullptr);
}

// owned frees the document if allocating the Impl throws; it lets go only once the Impl, whose
// constructor also sets _private, holds the pointer.
XmlDomDocument XmlDomAccess::AdoptDocument(void* document) {
    DocumentPtr owned(static_cast<xmlDocPtr>(document));
    auto impl = std::make_unique<XmlDomDocument::Impl>(owned.get());
    owned.release();
    return XmlDomDocument(std::move(impl));
}

// The element is created with no namespace and registered as detached. Prefixes on its own
// attributes and children are resolved once it has ancestors.
XmlDomElement XmlDomAccess::CreateElement(void* document, const CKString& name) {
    RequireXmlQualifiedName(name);
    if (!SplitXmlQualifiedName(name.str()).prefix.empty()) {
        // A new element has no ancestors yet that could declare the prefix.
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("Element name '%s' must not carry a prefix", name.c_str()));
    }
    xmlNodePtr node = xmlNewDocNode(static_cast<xmlDocPtr>(document), nullptr, Xml(name.c_str()), nullptr);
    if (node == nullptr) PDCORE_THROW(ExceptionOutOfMemory, "Cannot create an XML element");
    NoteDetached(node);
    return XmlDomElement(node);
}

// The node is tracked as detached until AppendChild links it in.
XmlDomNode XmlDomAccess::CreateText(void* document, const CKString& text) {
    RequireXmlText(text, "text");
    // xmlNewDocText keeps the text literally, unlike the content argument of xmlNewDocNode.
    xmlNodePtr node = xmlNewDocText(static_cast<xmlDocPtr>(document), Xml(text.c_str()));
    if (node == nullptr) PDCORE_THROW(ExceptionOutOfMemory, "Cannot create an XML text node");
    NoteDetached(node);
    return XmlDomNode(node);
}

// An unordered_set, so noting the same node twice keeps a single entry, and the destructor frees
// it once.
void XmlDomAccess::NoteDetached(void* node) {
    auto* xml = static_cast<xmlNodePtr>(node);
    static_cast<XmlDomDocument::Impl*>(xml->doc->_private)->detached.insert(xml);
}

// Erasing a node that is not in the set does nothing.
void XmlDomAccess::NoteAttached(void* node) {
    auto* xml = static_cast<xmlNodePtr>(node);
    static_cast<XmlDomDocument::Impl*>(xml->doc->_private)->detached.erase(xml);
}

}  // namespace pdcore
