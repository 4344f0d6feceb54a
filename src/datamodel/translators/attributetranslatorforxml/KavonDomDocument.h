#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/xml/XmlDomDocument.h"
#include "pdcore/platform/xml/XmlDomElement.h"
#include "pdcore/platform/xml/XmlStreamWriter.h"

namespace pdcore {

// The document an XML translator writes into: the parsed template, whether the result is laid
// out for people to read, the group elements created so far (by name) and, for formats made of
// sections, the section being written.
//
// The tree holds the template and the group elements only. The elements of the attributes are
// written as markup (StartWriting, then AppendWritten under the root or a group), so a large
// store costs its bytes rather than a tree of nodes; other nodes added to the tree are refused
// when the document is serialised.
class KavonDomDocument {
public:
    KavonDomDocument(XmlDomDocument document, bool legible);
    virtual ~KavonDomDocument();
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

    // An empty writer for the elements of one attribute; AppendWritten places what it holds.
    XmlStreamWriter& StartWriting();
    // Places the elements of the writer of StartWriting as the last children of parent, the
    // root or a group element, and empties the writer.
    void AppendWritten(const XmlDomElement& parent);

    // UTF-8 bytes; the legible layout puts each element on a line of its own, indented by level.
    std::vector<std::uint8_t> Serialize() const;

private:
    // Content of the root or of a group, in document order.
    struct Piece {
        std::string markup;  // escaped text of the template, or elements written
        bool isTemplateText = false;
        std::size_t group = 0;  // when not markup: index into m_containers
        bool isGroup = false;
    };
    struct Container {
        XmlDomElement element;
        std::string name;
        int level;  // the root is 0
        std::vector<Piece> pieces;
        bool hasElements = false;
    };

    Container& FindContainer(const XmlDomElement& element);

    XmlDomDocument m_document;
    bool m_legible;
    // Whether the legible layout applies: not under xml:space="preserve", and no text of the
    // template's root but white space.
    bool m_layout;
    std::map<std::string, XmlDomElement> m_groups;
    int m_section = 2;
    std::vector<Container> m_containers;  // the root first, then the groups
    XmlStreamWriter m_writer;
};

}  // namespace pdcore
