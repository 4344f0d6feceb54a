#pragma once

#include <memory>
#include <string>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/XmlDomElement.h"
#include "pdcore/platform/xml/XmlDomNode.h"

namespace pdcore {

// An XML document that owns its whole tree. Movable, not copyable; node handles into it stay
// valid while it lives, moves included. Nodes created or removed but never (re)inserted are
// owned by the document too and released with it. Text in and out is UTF-8.
class XmlDomDocument {
public:
    // A new document with an empty root element of that name.
    static XmlDomDocument CreateDocument(const CKString& rootName);
    // Parses a file, validated against dtdFilePath unless it is empty (see MicrosoftXmlParser).
    static XmlDomDocument LoadFromFile(const CKString& path, const CKString& dtdFilePath = CKString());

    XmlDomDocument(XmlDomDocument&& other) noexcept;
    XmlDomDocument& operator=(XmlDomDocument&& other) noexcept;
    XmlDomDocument(const XmlDomDocument&) = delete;
    XmlDomDocument& operator=(const XmlDomDocument&) = delete;
    ~XmlDomDocument();

    // The document itself, parent of the root element and of top-level comments.
    XmlDomNode GetDocumentNode() const;
    // The root element, or a null element when the root has been removed.
    XmlDomElement GetDocumentElement() const;

    // New nodes belong to this document but sit outside its tree until appended.
    XmlDomElement CreateElement(const CKString& name);
    XmlDomNode CreateTextNode(const CKString& text);
    XmlDomNode CreateComment(const CKString& text);

    // UTF-8 text with an XML declaration. With indent, element-only content is laid out one
    // element per line, two spaces per level; whitespace between elements is not kept then,
    // except in mixed content and where xml:space="preserve" applies.
    std::string Serialize(bool indent = false) const;
    // Writes Serialize(indent) to path atomically: readers see the old or the new file.
    void SaveToFile(const CKString& path, bool indent = false) const;

    // Serialize() split around the root element's content, for writers that stream the content
    // (XmlStreamWriter): before ends inside the root's start tag, so that "/>" (no content) or
    // ">", the content and endTag follow, then after. The root must be the document's last
    // node; its children are not part of the frame.
    struct RootFrame {
        std::string before;
        std::string endTag;
        std::string after;
        // xml:space="preserve" applies to the root: Serialize(true) lays out nothing then.
        bool preservesSpace = false;
    };
    RootFrame SerializeAroundRoot() const;

private:
    friend class XmlDomAccess;
    struct Impl;
    explicit XmlDomDocument(std::unique_ptr<Impl> impl) noexcept;
    Impl& GetImpl() const;

    std::unique_ptr<Impl> m_impl;
};

}  // namespace pdcore
