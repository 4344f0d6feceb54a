#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Writes elements as UTF-8 markup straight into a string, byte for byte as XmlDomDocument
// serialises the same elements, without building a tree: writing a large document then costs
// its bytes and not a node per element, attribute and text.
//
// An element holds text or child elements, not both. With layout, element-only content is laid
// out as XmlDomDocument::Serialize(true) does, one element per line, two spaces per level,
// except under xml:space="preserve". The layout is kept apart from the bytes (as breaks) until
// the markup is appended somewhere, where the depth of the place is known.
class XmlStreamWriter {
public:
    explicit XmlStreamWriter(bool layout = false) noexcept : m_layout(layout) {}

    bool HasLayout() const noexcept { return m_layout; }

    // Names are checked as XmlDomDocument::CreateElement checks them (no prefix); attributes
    // may carry the prefix "xml" and come before the element's content; texts must be XML
    // character data.
    void StartElement(const CKString& name);
    void AddAttribute(const CKString& name, const CKString& value);
    // Empty text adds nothing, as XmlDomElement::SetText.
    void AddText(const CKString& text);
    void EndElement();

    // A place to cut back to: everything written after it goes, as if never written. Taken and
    // used at the same level of open elements.
    struct Mark {
        std::size_t size = 0;
        std::size_t breaks = 0;
        std::size_t open = 0;
        bool parentHasContent = false;
    };
    Mark GetMark() const noexcept;
    void CutBackTo(const Mark& mark);

    bool IsEmpty() const noexcept { return m_text.empty(); }
    // The markup written so far, without its layout.
    const std::string& GetText() const noexcept { return m_text; }
    // Forgets what was written, keeping the memory for the next elements.
    void Clear() noexcept;

    // Appends the markup to out; with layout, each break becomes a line feed and two spaces
    // for each level, the outermost elements written counting as level baseLevel.
    void AppendTo(std::string& out, int baseLevel) const;
    // The size AppendTo adds.
    std::size_t GetLaidOutSize(int baseLevel) const noexcept;
    // Moves the markup out when it holds no breaks to lay out; the writer is empty afterwards.
    std::string TakeText();

    // Escapes text as element content (&, <, > and carriage return), as libxml2 writes it.
    static void AppendEscapedText(std::string& out, std::string_view text);
    // Escapes text as an attribute value (also ", tab and line feed).
    static void AppendEscapedAttribute(std::string& out, std::string_view text);

private:
    struct OpenElement {
        std::size_t nameBegin;  // the name, inside m_text
        std::size_t nameSize;
        bool hasContent = false;  // the start tag is closed
        bool hasElements = false;
        bool preserve = false;  // xml:space="preserve" applies
    };
    // A line break before the element or end tag at offset, indented by level.
    struct Break {
        std::uint32_t offset;
        std::uint32_t level;
    };

    OpenElement& Current();
    void CloseStartTag(OpenElement& element);

    bool m_layout;
    std::string m_text;
    std::vector<Break> m_breaks;
    std::vector<OpenElement> m_open;
};

}  // namespace pdcore
