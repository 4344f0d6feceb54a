/*
 * Carries out the generic node handle: mapping libxml2 node types and names, navigating sibling
 * and parent links, reading text, and the two structural edits. A handle is a raw node pointer,
 * and Get throws when it is null. AppendChild and RemoveChild keep the owning document's detached
 * set current through XmlDomAccess. Removing a node registers it as a detached root, and appending
 * a parentless node unregisters it, so each node is freed either with the tree or from the set.
 */
#include "pdcore/platform/xml/XmlDomNode.h"

#include <libxml/tree.h>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/xml/XmlDomAccess.h"
#include "pdcore/platform/xml/XmlDomElement.h"

namespace pdcore {
namespace {

xmlNodePtr AsXml(void* node) {
    return static_cast<xmlNodePtr>(node);
}

bool IsDocumentType(xmlElementType type) {
    return type == XML_DOCUMENT_NODE || type == XML_HTML_DOCUMENT_NODE;
}

// Only elements and the document expose children: an entity reference's children field
// points at the entity declaration, and declarations inside a DTD are not document content.
bool ExposesChildren(xmlNodePtr node) {
    return node->type == XML_ELEMENT_NODE || IsDocumentType(node->type);
}

// The walk starts at node itself, so appending a node to itself is caught as well as appending it
// to a descendant.
bool IsContainedIn(xmlNodePtr node, xmlNodePtr ancestor) {
    for (xmlNodePtr current = node; current != nullptr; current = current->parent) {
        if (current == ancestor) return true;
    }
    return false;
}

// All checks run before anything is changed, so a rejected append leaves both the tree and the
// detached set untouched.
void RequireInsertable(xmlNodePtr parent, xmlNodePtr child) {
    if (!ExposesChildren(parent)) {
        PDCORE_THROW(ExceptionInvalidArgument, "Only elements and the document node can take children");
    }
    // The detached set consulted through node->doc belongs to one document, so a node cannot pass
    // between documents.
    if (child->doc != parent->doc) {
        PDCORE_THROW(ExceptionInvalidArgument, "The node belongs to another document");
    }
    switch (child->type) {
        case XML_ELEMENT_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
            if (IsDocumentType(parent->type)) {
                PDCORE_THROW(ExceptionInvalidArgument, "Text cannot be placed outside the root element");
            }
            break;
        default:
            PDCORE_THROW(ExceptionInvalidArgument, "This kind of node cannot be moved");
    }
    if (IsContainedIn(parent, child)) {
        PDCORE_THROW(ExceptionInvalidArgument, "A node cannot be appended to itself or to one of its descendants");
    }
    // The current root may be appended to the document again; it only moves to the end. A second
    // element is refused.
    if (child->type == XML_ELEMENT_NODE && IsDocumentType(parent->type)) {
        xmlNodePtr root = xmlDocGetRootElement(parent->doc);
        if (root != nullptr && root != child) {
            PDCORE_THROW(ExceptionInvalidArgument, "The document already has a root element");
        }
    }
}

}  // namespace

void* XmlDomNode::Get() const {
    if (m_node == nullptr) PDCORE_THROW(ExceptionInvalidArgument, "Operation on a null XML node handle");
    return m_node;
}

XmlDomNodeType XmlDomNode::GetType() const {
    switch (AsXml(Get())->type) {
        case XML_ELEMENT_NODE:
            return XmlDomNodeType::Element;
        case XML_TEXT_NODE:
            return XmlDomNodeType::Text;
        case XML_CDATA_SECTION_NODE:
            return XmlDomNodeType::CDataSection;
        case XML_ENTITY_REF_NODE:
            return XmlDomNodeType::EntityReference;
        case XML_PI_NODE:
            return XmlDomNodeType::ProcessingInstruction;
        case XML_COMMENT_NODE:
            return XmlDomNodeType::Comment;
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            return XmlDomNodeType::Document;
        case XML_DTD_NODE:
        case XML_DOCUMENT_TYPE_NODE:
            return XmlDomNodeType::DocumentType;
        default:
            return XmlDomNodeType::Other;
    }
}

// An element's name includes its prefix, for example "p:item"; other nodes such as processing
// instructions fall through to their stored name, or "" when it is null.
CKString XmlDomNode::GetName() const {
    xmlNodePtr node = AsXml(Get());
    switch (node->type) {
        case XML_TEXT_NODE:
            return "#text";
        case XML_CDATA_SECTION_NODE:
            return "#cdata-section";
        case XML_COMMENT_NODE:
            return "#comment";
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE:
            return "#document";
        default:
            break;
    }
    std::string name = node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
    if (node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->prefix != nullptr) {
        name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
    }
    return CKString(std::move(name));
}

XmlDomNode XmlDomNode::GetParent() const {
    return XmlDomNode(AsXml(Get())->parent);
}

XmlDomNode XmlDomNode::GetFirstChild() const {
    xmlNodePtr node = AsXml(Get());
    // Entity references, text and other nodes report no children, as ExposesChildren describes.
    return XmlDomNode(ExposesChildren(node) ? node->children : nullptr);
}

XmlDomNode XmlDomNode::GetLastChild() const {
    xmlNodePtr node = AsXml(Get());
    return XmlDomNode(ExposesChildren(node) ? node->last : nullptr);
}

XmlDomNode XmlDomNode::GetNextSibling() const {
    return XmlDomNode(AsXml(Get())->next);
}

XmlDomNode XmlDomNode::GetPreviousSibling() const {
    return XmlDomNode(AsXml(Get())->prev);
}

// The list is a snapshot of the links at call time; later changes to the tree do not alter it.
std::vector<XmlDomNode> XmlDomNode::GetChildNodes() const {
    std::vector<XmlDomNode> children;
    for (XmlDomNode child = GetFirstChild(); child; child = child.GetNextSibling()) children.push_back(child);
    return children;
}

CKString XmlDomNode::GetTextContent() const {
    std::string scratch;
    return CKString(GetTextContentView(scratch));
}

std::string_view XmlDomNode::GetTextContentView(std::string& scratch) const {
    const xmlNode* node = AsXml(Get());
    // An element holding one piece of text, the common case, is read in place.
    if (node->type == XML_ELEMENT_NODE) {
        const xmlNode* only = node->children;
        // An element with no children reads as empty without any allocation.
        if (only == nullptr) return {};
        if (only->next == nullptr && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE) &&
            only->content != nullptr) {
            return reinterpret_cast<const char*>(only->content);
        }
    }
    // Every other case, including text nodes themselves and mixed content, goes through
    // xmlNodeGetContent, which joins all descendant text into a new buffer that is copied into
    // scratch.
    xmlChar* content = xmlNodeGetContent(node);
    if (content == nullptr) return {};
    scratch = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return scratch;
}

long XmlDomNode::GetLineNumber() const {
    const long line = xmlGetLineNo(AsXml(Get()));
    // Values below 1, as for nodes that were never parsed from a file, are reported as 0.
    return line > 0 ? line : 0;
}

XmlDomNode XmlDomNode::AppendChild(const XmlDomNode& child) {
    xmlNodePtr parent = AsXml(Get());
    xmlNodePtr node = AsXml(child.Get());
    RequireInsertable(parent, node);

    // Only parentless nodes are entries of the detached set. A node that has a parent is linked
    // either in the tree or inside a detached subtree, is not an entry itself, and only needs
    // unlinking.
    const bool moved = node->parent != nullptr;
    if (moved) {
        xmlUnlinkNode(node);
    } else {
        XmlDomAccess::NoteAttached(node);
    }
    // Linked by hand: xmlAddChild merges adjacent text nodes and frees the one added,
    // which would leave the caller's handle dangling.
    node->parent = parent;
    // The node goes after parent->last; with no children it also becomes parent->children.
    node->prev = parent->last;
    node->next = nullptr;
    if (parent->last != nullptr) {
        parent->last->next = node;
    } else {
        parent->children = node;
    }
    parent->last = node;
    // Prefixes used in the subtree must be declared in its new place.
    if (node->type == XML_ELEMENT_NODE) xmlReconciliateNs(node->doc, node);
    return child;
}

XmlDomNode XmlDomNode::RemoveChild(const XmlDomNode& child) {
    xmlNodePtr parent = AsXml(Get());
    xmlNodePtr node = AsXml(child.Get());
    // Checking ExposesChildren keeps an entity reference's declaration from being removed as if it
    // were its child.
    if (node->parent != parent || !ExposesChildren(parent)) {
        PDCORE_THROW(ExceptionInvalidArgument, "The node is not a child of this node");
    }
    // The document type declaration is a child of the document node, but it cannot be removed.
    if (node->type == XML_DTD_NODE) {
        PDCORE_THROW(ExceptionInvalidArgument, "The document type declaration cannot be removed");
    }
    xmlUnlinkNode(node);
    // The node becomes a detached root, owned by the document until it is appended again; handles
    // to it and its descendants stay valid.
    XmlDomAccess::NoteDetached(node);
    return child;
}

XmlDomElement XmlDomNode::AsElement() const {
    return XmlDomAccess::MakeElement(Get());
}

}  // namespace pdcore
