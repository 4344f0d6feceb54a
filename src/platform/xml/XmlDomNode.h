#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class XmlDomElement;
class XmlDomAccess;

enum class XmlDomNodeType {
    Element,
    Text,
    CDataSection,
    EntityReference,
    ProcessingInstruction,
    Comment,
    Document,
    DocumentType,
    Other
};

// Non-owning handle to a node of an XmlDomDocument. Handles are cheap to copy and stay valid
// as long as their document lives, also after the node has been removed from the tree (a
// removed node belongs to its document until the document is destroyed). A default
// constructed handle is null; the navigation operations return null handles where there is
// no such node, and every other operation on a null handle throws ExceptionInvalidArgument.
// A document and its handles are used from one thread at a time.
class XmlDomNode {
public:
    XmlDomNode() noexcept = default;

    bool IsNull() const noexcept { return m_node == nullptr; }
    explicit operator bool() const noexcept { return m_node != nullptr; }

    XmlDomNodeType GetType() const;
    bool IsElement() const { return GetType() == XmlDomNodeType::Element; }
    // Qualified name of an element ("xml:space" style) or processing instruction target;
    // "#text", "#cdata-section", "#comment" and "#document" for the other kinds.
    CKString GetName() const;

    XmlDomNode GetParent() const;
    XmlDomNode GetFirstChild() const;
    XmlDomNode GetLastChild() const;
    XmlDomNode GetNextSibling() const;
    XmlDomNode GetPreviousSibling() const;
    bool HasChildNodes() const { return !GetFirstChild().IsNull(); }
    // A snapshot of the children, so the tree may be changed while walking it.
    std::vector<XmlDomNode> GetChildNodes() const;

    // Text of the node and all its descendants, in document order.
    CKString GetTextContent() const;
    // The same as a view of the document's own text where an element holds it in one piece,
    // otherwise of scratch, where it is composed; valid while both and the node are unchanged.
    std::string_view GetTextContentView(std::string& scratch) const;

    // The line of the parsed text the node starts on; 0 for a node built in memory.
    long GetLineNumber() const;

    // Appends child as the last child of this element (or of the document node). A child
    // that already sits elsewhere in the tree is moved. The child must come from the same
    // document and must not contain this node. Returns the child.
    XmlDomNode AppendChild(const XmlDomNode& child);
    // Takes child out of the tree; the handle stays usable and the node can be appended again.
    XmlDomNode RemoveChild(const XmlDomNode& child);

    // This node as an element, or a null element when it is no element.
    XmlDomElement AsElement() const;

    friend bool operator==(const XmlDomNode& a, const XmlDomNode& b) noexcept { return a.m_node == b.m_node; }

protected:
    explicit XmlDomNode(void* node) noexcept : m_node(node) {}
    // The underlying node; throws ExceptionInvalidArgument for a null handle.
    void* Get() const;

private:
    friend class XmlDomAccess;
    void* m_node = nullptr;
};

}  // namespace pdcore
