#pragma once

#include <map>
#include <string>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlDomElement.h"

namespace pdcore {

// The document an XML translator writes into: the parsed template, whether the result is laid
// out for people to read, the group elements created so far (by name) and, for formats made of
// sections, the section being written.
class KavonDomDocument {
public:
    KavonDomDocument(XmlDomDocument document, bool legible) : m_document(std::move(document)), m_legible(legible) {}
    virtual ~KavonDomDocument() = default;
    KavonDomDocument(const KavonDomDocument&) = delete;
    KavonDomDocument& operator=(const KavonDomDocument&) = delete;

    XmlDomDocument& GetDocument() noexcept { return m_document; }
    const XmlDomDocument& GetDocument() const noexcept { return m_document; }
    bool IsLegible() const noexcept { return m_legible; }

    // The group element of that name under the root, created and appended the first time.
    XmlDomElement GetOrCreateGroupElement(const CKString& name);
    bool HasGroupElement(const CKString& name) const { return m_groups.count(name.str()) != 0; }

    int GetCurrentSection() const noexcept { return m_section; }
    void SetCurrentSection(int section) noexcept { m_section = section; }

    // UTF-8 bytes; the legible layout puts each element on a line of its own, indented by level.
    std::string Serialize() const { return m_document.Serialize(m_legible); }

private:
    XmlDomDocument m_document;
    bool m_legible;
    std::map<std::string, XmlDomElement> m_groups;
    int m_section = 2;
};

}  // namespace pdcore
