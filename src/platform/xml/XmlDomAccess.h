#pragma once

#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlDomElement.h"
#include "pdcore/platform/xml/XmlDomNode.h"

namespace pdcore {

// Bridge between the handle classes and the code of this directory that works on the
// underlying libxml2 objects; the pointers are xmlNode and xmlDoc pointers.
class XmlDomAccess {
public:
    static void* GetNode(const XmlDomNode& node) { return node.Get(); }
    static XmlDomNode MakeNode(void* node) noexcept { return XmlDomNode(node); }
    // A null element unless node is an element.
    static XmlDomElement MakeElement(void* node) noexcept;
    // Takes ownership of a document produced by the parser.
    static XmlDomDocument AdoptDocument(void* document);

    // New nodes of document, outside its tree until appended. Names and text are checked.
    static XmlDomElement CreateElement(void* document, const CKString& name);
    static XmlDomNode CreateText(void* document, const CKString& text);

    // Bookkeeping of nodes outside the tree, which the document frees when it goes.
    static void NoteDetached(void* node);
    static void NoteAttached(void* node);
};

}  // namespace pdcore
