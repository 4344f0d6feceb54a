#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/XmlDomNode.h"

namespace pdcore {

// Handle to an element; the lifetime rules of XmlDomNode apply.
//
// Attribute names may carry a prefix. "xml:space" and "xml:lang" always work; other prefixes
// must be declared on the element or an ancestor ("xmlns:p" attributes). Setting or reading
// "xmlns" and "xmlns:p" works on namespace declarations. Only attributes present on the
// element count: defaults a DTD would supply are not reported.
class XmlDomElement : public XmlDomNode {
public:
    XmlDomElement() noexcept = default;

    CKString GetTagName() const { return GetName(); }

    // The value, or nothing when the attribute is absent (an empty value is a value).
    std::optional<CKString> GetAttribute(const CKString& name) const;
    bool HasAttribute(const CKString& name) const { return GetAttribute(name).has_value(); }
    void SetAttribute(const CKString& name, const CKString& value);
    // Returns whether the attribute was there.
    bool RemoveAttribute(const CKString& name);
    // Namespace declarations first, then the attributes, each as (qualified name, value).
    std::vector<std::pair<CKString, CKString>> GetAttributes() const;

    // Child elements in document order, all of them or those with the given qualified name.
    std::vector<XmlDomElement> GetChildElements() const;
    std::vector<XmlDomElement> GetChildElements(const CKString& name) const;
    // First child element (with that name), or a null element.
    XmlDomElement GetFirstChildElement() const;
    XmlDomElement GetFirstChildElement(const CKString& name) const;
    // Next element sibling (with that name), or a null element.
    XmlDomElement GetNextSiblingElement() const;
    XmlDomElement GetNextSiblingElement(const CKString& name) const;

    // Creates an element, appends it as the last child and returns it.
    XmlDomElement AppendChildElement(const CKString& name);
    XmlDomElement AppendChildElement(const CKString& name, const CKString& text);

    // Replaces all children with one text node (none for empty text).
    void SetText(const CKString& text);
    // The text content of the element and its descendants.
    CKString GetText() const { return GetTextContent(); }

    // Reading without copies, for walking large documents: views of the document's own strings,
    // valid while the document lives and the element is unchanged. Where the document holds no
    // such string (a prefixed name, text in several nodes) the answer is composed in scratch and
    // the view is of scratch. They answer what GetTagName and GetText answer.
    std::string_view GetTagNameView(std::string& scratch) const;
    std::string_view GetTextView(std::string& scratch) const { return GetTextContentView(scratch); }
    std::optional<std::string_view> GetAttributeView(std::string_view name, std::string& scratch) const;

private:
    friend class XmlDomAccess;
    explicit XmlDomElement(void* node) noexcept : XmlDomNode(node) {}
};

}  // namespace pdcore
