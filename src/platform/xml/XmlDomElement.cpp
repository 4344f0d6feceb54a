/*
 * Carries out the element handle's attribute, navigation and text operations on libxml2 nodes. A
 * name is split into prefix and local name. "xmlns" and "xmlns:p" are routed to the element's own
 * namespace declarations (nsDef); other prefixed names are resolved through declarations in scope
 * and matched by namespace URI. Reads return views into libxml2's strings when the value is held
 * in one piece; otherwise they build it in a scratch string the caller owns. New children come
 * from XmlDomAccess::CreateElement and CreateText, which register them as detached, and
 * AppendChild then links them in.
 */
#include "pdcore/platform/xml/XmlDomElement.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/xml/XmlDomAccess.h"
#include "pdcore/platform/xml/XmlText.h"

namespace pdcore {
namespace {

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// A null string reads as empty, so a missing prefix compares equal to "", which is how the default
// namespace is found.
std::string_view View(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// "xmlns" and "xmlns:p" are declarations; a name such as "p:xmlns" is an ordinary attribute.
bool IsNamespaceDeclaration(const XmlQualifiedName& name) {
    return name.prefix == "xmlns" || (name.prefix.empty() && name.localName == "xmlns");
}

// The prefix a namespace declaration attribute declares; empty for the default namespace.
std::string_view DeclaredPrefix(const XmlQualifiedName& name) {
    return name.prefix.empty() ? std::string_view() : name.localName;
}

// Only declarations made on this element itself are searched, never those of ancestors. An empty
// prefix finds the default-namespace declaration, whose prefix is null.
xmlNsPtr FindDeclaration(xmlNodePtr element, std::string_view prefix) {
    for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
        if (View(ns->prefix) == prefix) return ns;
    }
    return nullptr;
}

// Namespace URI bound to prefix where element sits, without creating anything.
const xmlChar* ResolvePrefix(xmlNodePtr element, std::string_view prefix) {
    // The xml prefix is bound without any declaration, so "xml:space" and "xml:lang" resolve even
    // where nothing declares it.
    if (prefix == "xml") return XML_XML_NAMESPACE;
    const std::string key(prefix);
    xmlNsPtr ns = xmlSearchNs(element->doc, element, Xml(key.c_str()));
    return ns != nullptr ? ns->href : nullptr;
}

// Matching is by local name and namespace URI, not by the prefix written, so two prefixes bound to
// one URI find the same attribute. An unprefixed name matches only an attribute without a
// namespace, since a default namespace does not apply to attributes. An undeclared prefix finds
// nothing.
xmlAttrPtr FindAttribute(xmlNodePtr element, const XmlQualifiedName& name) {
    const xmlChar* href = nullptr;
    if (!name.prefix.empty()) {
        href = ResolvePrefix(element, name.prefix);
        if (href == nullptr) return nullptr;
    }
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (View(attribute->name) != name.localName) continue;
        if (href == nullptr ? attribute->ns == nullptr
                            : (attribute->ns != nullptr && xmlStrEqual(attribute->ns->href, href))) {
            return attribute;
        }
    }
    return nullptr;
}

std::string_view AttributeValue(xmlAttrPtr attribute, std::string& scratch) {
    // Most values are one text node: read in place rather than through a copy libxml2 allocates.
    const xmlNode* only = attribute->children;
    if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE && only->content != nullptr) {
        return View(only->content);
    }
    // Otherwise the text and entity-reference children are joined into scratch, so the view lasts
    // only until scratch changes. A null result gives an empty value.
    xmlChar* value = xmlNodeListGetString(attribute->doc, attribute->children, 1);
    if (value == nullptr) return {};
    scratch = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return scratch;
}

// A null prefix, as with the default namespace, gives the bare local name.
CKString QualifiedName(const xmlNs* ns, const xmlChar* name) {
    std::string text(View(name));
    if (ns != nullptr && ns->prefix != nullptr) text = std::string(View(ns->prefix)) + ":" + text;
    return CKString(std::move(text));
}

// The new URI replaces an existing declaration of the prefix on this element. Every element and
// attribute that points at that declaration then belongs to the new URI. The default namespace may
// be given an empty URI; a prefix may not.
void SetNamespaceDeclaration(xmlNodePtr element, const XmlQualifiedName& name, const CKString& uri) {
    const std::string prefix(DeclaredPrefix(name));
    if (prefix == "xml" || prefix == "xmlns") {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("The prefix '%s' cannot be declared", prefix.c_str()));
    }
    if (!prefix.empty() && uri.IsEmpty()) {
        PDCORE_THROW(ExceptionInvalidArgument, "A namespace prefix cannot be bound to an empty URI");
    }
    if (xmlNsPtr existing = FindDeclaration(element, prefix)) {
        xmlFree(const_cast<xmlChar*>(existing->href));
        existing->href = xmlStrdup(Xml(uri.c_str()));
        return;
    }
    if (xmlNewNs(element, Xml(uri.c_str()), prefix.empty() ? nullptr : Xml(prefix.c_str())) == nullptr) {
        PDCORE_THROW(ExceptionOutOfMemory, "Cannot declare a namespace");
    }
}

// The comparison is on the prefix as written, so an element of the same namespace under another
// prefix does not match.
bool HasName(xmlNodePtr node, const CKString& name) {
    return node->type == XML_ELEMENT_NODE && QualifiedName(node->ns, node->name) == name;
}

}  // namespace

std::string_view XmlDomElement::GetTagNameView(std::string& scratch) const {
    const auto* element = static_cast<const xmlNode*>(Get());
    // An unprefixed name is returned in place; a prefixed one has no single stored string and is
    // composed in scratch.
    if (element->ns == nullptr || element->ns->prefix == nullptr) return View(element->name);
    scratch = GetTagName().str();
    return scratch;
}

std::optional<CKString> XmlDomElement::GetAttribute(const CKString& name) const {
    std::string scratch;
    const std::optional<std::string_view> value = GetAttributeView(name.str(), scratch);
    if (!value) return std::nullopt;
    // The view may point into the local scratch, so it is copied into the CKString before scratch
    // goes away.
    return CKString(*value);
}

std::optional<std::string_view> XmlDomElement::GetAttributeView(std::string_view name, std::string& scratch) const {
    auto* element = static_cast<xmlNodePtr>(Get());
    const XmlQualifiedName parts = SplitXmlQualifiedName(name);
    // A declaration is read only from this element; one inherited from an ancestor is reported as
    // absent here.
    if (IsNamespaceDeclaration(parts)) {
        xmlNsPtr ns = FindDeclaration(element, DeclaredPrefix(parts));
        if (ns == nullptr) return std::nullopt;
        return View(ns->href);
    }
    xmlAttrPtr attribute = FindAttribute(element, parts);
    if (attribute == nullptr) return std::nullopt;
    return AttributeValue(attribute, scratch);
}

void XmlDomElement::SetAttribute(const CKString& name, const CKString& value) {
    auto* element = static_cast<xmlNodePtr>(Get());
    // Name and value are checked before anything changes, so a rejected call leaves the element as
    // it was.
    RequireXmlQualifiedName(name);
    RequireXmlText(value, "attribute value");
    const XmlQualifiedName parts = SplitXmlQualifiedName(name.str());
    if (IsNamespaceDeclaration(parts)) {
        SetNamespaceDeclaration(element, parts, value);
        return;
    }
    xmlNsPtr ns = nullptr;
    if (!parts.prefix.empty()) {
        const std::string prefix(parts.prefix);
        // The prefix must be declared on the element or an ancestor; the attribute refers to that
        // declaration.
        ns = xmlSearchNs(element->doc, element, Xml(prefix.c_str()));
        if (ns == nullptr) {
            PDCORE_THROW(ExceptionInvalidArgument,
                         KavonUtilities::SafeFormatString("Namespace prefix '%s' is not declared", prefix.c_str()));
        }
    }
    const std::string localName(parts.localName);
    // xmlSetNsProp stores the value as literal text; markup characters are escaped on output.
    if (xmlSetNsProp(element, ns, Xml(localName.c_str()), Xml(value.c_str())) == nullptr) {
        PDCORE_THROW(ExceptionOutOfMemory, "Cannot set an attribute");
    }
}

// The name is not validated here; an undeclared prefix or an unknown name just finds nothing and
// returns false.
bool XmlDomElement::RemoveAttribute(const CKString& name) {
    auto* element = static_cast<xmlNodePtr>(Get());
    const XmlQualifiedName parts = SplitXmlQualifiedName(name.str());
    if (IsNamespaceDeclaration(parts)) {
        // Elements and attributes below may refer to the declaration.
        PDCORE_THROW(ExceptionInvalidArgument, "Namespace declarations cannot be removed");
    }
    xmlAttrPtr attribute = FindAttribute(element, parts);
    if (attribute == nullptr) return false;
    // The attribute is freed at once; it is never registered as detached.
    xmlRemoveProp(attribute);
    return true;
}

// Only declarations made on this element are listed, not inherited ones. Each value is copied into
// a CKString before the next iteration reuses scratch.
std::vector<std::pair<CKString, CKString>> XmlDomElement::GetAttributes() const {
    auto* element = static_cast<xmlNodePtr>(Get());
    std::vector<std::pair<CKString, CKString>> attributes;
    for (xmlNsPtr ns = element->nsDef; ns != nullptr; ns = ns->next) {
        CKString name = ns->prefix != nullptr ? CKString("xmlns:" + std::string(View(ns->prefix))) : CKString("xmlns");
        attributes.emplace_back(std::move(name), CKString(std::string(View(ns->href))));
    }
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        std::string scratch;
        attributes.emplace_back(QualifiedName(attribute->ns, attribute->name),
                                CKString(AttributeValue(attribute, scratch)));
    }
    return attributes;
}

// Text, comments and other nodes between the elements are skipped.
std::vector<XmlDomElement> XmlDomElement::GetChildElements() const {
    std::vector<XmlDomElement> elements;
    for (xmlNodePtr child = static_cast<xmlNodePtr>(Get())->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) elements.push_back(XmlDomElement(child));
    }
    return elements;
}

std::vector<XmlDomElement> XmlDomElement::GetChildElements(const CKString& name) const {
    std::vector<XmlDomElement> elements;
    for (xmlNodePtr child = static_cast<xmlNodePtr>(Get())->children; child != nullptr; child = child->next) {
        if (HasName(child, name)) elements.push_back(XmlDomElement(child));
    }
    return elements;
}

XmlDomElement XmlDomElement::GetFirstChildElement() const {
    for (xmlNodePtr child = static_cast<xmlNodePtr>(Get())->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) return XmlDomElement(child);
    }
    return XmlDomElement();
}

XmlDomElement XmlDomElement::GetFirstChildElement(const CKString& name) const {
    for (xmlNodePtr child = static_cast<xmlNodePtr>(Get())->children; child != nullptr; child = child->next) {
        if (HasName(child, name)) return XmlDomElement(child);
    }
    return XmlDomElement();
}

XmlDomElement XmlDomElement::GetNextSiblingElement() const {
    for (xmlNodePtr sibling = static_cast<xmlNodePtr>(Get())->next; sibling != nullptr; sibling = sibling->next) {
        if (sibling->type == XML_ELEMENT_NODE) return XmlDomElement(sibling);
    }
    return XmlDomElement();
}

XmlDomElement XmlDomElement::GetNextSiblingElement(const CKString& name) const {
    for (xmlNodePtr sibling = static_cast<xmlNodePtr>(Get())->next; sibling != nullptr; sibling = sibling->next) {
        if (HasName(sibling, name)) return XmlDomElement(sibling);
    }
    return XmlDomElement();
}

// The child is made in this element's document, so AppendChild's same-document check passes, and
// leaves the detached set when appended.
XmlDomElement XmlDomElement::AppendChildElement(const CKString& name) {
    auto* element = static_cast<xmlNodePtr>(Get());
    XmlDomElement child = XmlDomAccess::CreateElement(element->doc, name);
    AppendChild(child);
    return child;
}

XmlDomElement XmlDomElement::AppendChildElement(const CKString& name, const CKString& text) {
    auto* element = static_cast<xmlNodePtr>(Get());
    // The text is checked before the element is created, so bad text throws before a new element
    // is added to the document.
    RequireXmlText(text, "text");
    XmlDomElement child = XmlDomAccess::CreateElement(element->doc, name);
    // The text is set while the child is still unattached. It has no children then, so SetText
    // creates and appends one text node.
    child.SetText(text);
    AppendChild(child);
    return child;
}

void XmlDomElement::SetText(const CKString& text) {
    auto* element = static_cast<xmlNodePtr>(Get());
    RequireXmlText(text, "text");
    xmlNodePtr only = element->children;
    // Only a single text node with non-empty new text is rewritten in place; empty text always
    // takes the removal path, which leaves no children.
    if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE && !text.IsEmpty()) {
        // Reusing the single text node keeps repeated updates from piling up removed nodes.
        // On a text node xmlNodeSetContent stores the text literally.
        xmlNodeSetContent(only, Xml(text.c_str()));
        return;
    }
    // GetChildNodes takes a snapshot first because RemoveChild unlinks each node and clears its
    // next link. Each removed child becomes detached and stays owned by the document, so handles
    // to it remain valid.
    for (XmlDomNode child : GetChildNodes()) RemoveChild(child);
    if (!text.IsEmpty()) AppendChild(XmlDomAccess::CreateText(element->doc, text));
}

}  // namespace pdcore
