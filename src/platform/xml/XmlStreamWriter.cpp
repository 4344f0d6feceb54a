/*
 * Builds markup directly in m_text while m_open stacks the elements whose start tags are written.
 * Each entry's flags record whether its '>' has been written, whether it holds child elements and
 * whether xml:space="preserve" applies. Layout is stored as Break entries (an offset into m_text
 * plus a depth), never as whitespace, so AppendTo can insert line feeds and indentation later with
 * the destination's baseLevel added. GetMark and CutBackTo drop a trailing stretch together with
 * its breaks. Calls run StartElement, then any AddAttribute, then AddText or nested elements, then
 * EndElement.
 */
#include "pdcore/platform/xml/XmlStreamWriter.h"

#include <cstring>
#include <limits>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/xml/XmlText.h"

namespace pdcore {
namespace {

// Appends text, replacing the characters that escape() names; escape returns nullptr for the
// characters that stay as they are.
template <typename Escape>
void AppendEscaped(std::string& out, std::string_view text, Escape escape) {
    // run marks the start of the stretch not yet copied, so unchanged characters are copied in
    // runs. For "a<b", i=1 appends "a" and "&lt;" and sets run to 2; the final append adds "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* replacement = escape(text[i]);
        if (replacement == nullptr) continue;
        out.append(text.data() + run, i - run);
        out.append(replacement);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

const char* EscapeInText(char c) noexcept {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\r':
            // Escaped so that line-end normalisation on reading does not turn the carriage return
            // into a line feed.
            return "&#13;";
        default:
            return nullptr;
    }
}

const char* EscapeInAttribute(char c) noexcept {
    switch (c) {
        case '"':
            return "&quot;";
        // Attribute value normalisation turns a literal tab or line feed into a space when read;
        // as references they survive.
        case '\t':
            return "&#9;";
        case '\n':
            return "&#10;";
        default:
            return EscapeInText(c);
    }
}

// Break offsets are stored in 32 bits, so markup past that size cannot carry its layout.
std::uint32_t ToOffset(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        PDCORE_THROW(ExceptionOutOfMemory, "An XML document above 4 GB cannot be laid out");
    }
    return static_cast<std::uint32_t>(size);
}

}  // namespace

void XmlStreamWriter::AppendEscapedText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, EscapeInText);
}

void XmlStreamWriter::AppendEscapedAttribute(std::string& out, std::string_view text) {
    AppendEscaped(out, text, EscapeInAttribute);
}

XmlStreamWriter::OpenElement& XmlStreamWriter::Current() {
    if (m_open.empty()) PDCORE_THROW(ExceptionInvalidArgument, "No XML element is open");
    return m_open.back();
}

// The '>' is withheld until content arrives, so attributes can still be added and an element that
// gets no content ends as "/>".
void XmlStreamWriter::CloseStartTag(OpenElement& element) {
    if (element.hasContent) return;
    m_text.push_back('>');
    element.hasContent = true;
}

void XmlStreamWriter::StartElement(const CKString& name) {
    RequireXmlQualifiedName(name);
    // The writer declares no namespaces, so a prefixed element name would be unbound.
    if (!SplitXmlQualifiedName(name.str()).prefix.empty()) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("Element name '%s' must not carry a prefix", name.c_str()));
    }
    bool preserve = false;
    if (!m_open.empty()) {
        OpenElement& parent = m_open.back();
        // The parent has text but no elements, so a child would make mixed content.
        if (parent.hasContent && !parent.hasElements) {
            PDCORE_THROW(ExceptionInvalidArgument,
                         "An XML element written as a stream holds text or elements, not both");
        }
        CloseStartTag(parent);
        parent.hasElements = true;
        preserve = parent.preserve;
    }
    // The outermost elements are placed by whoever appends the markup.
    if (m_layout && !preserve && !m_open.empty()) {
        // The break goes before the child's '<' at a level equal to the open depth. A child of the
        // outermost element gets level 1 and is indented by 2*(baseLevel+1) spaces.
        m_breaks.push_back({ToOffset(m_text.size()), static_cast<std::uint32_t>(m_open.size())});
    }
    m_text.push_back('<');
    // nameBegin is the offset just after '<', taken before the name is appended. An offset stays
    // valid when m_text reallocates.
    m_open.push_back({m_text.size(), name.str().size(), false, false, preserve});
    m_text.append(name.str());
}

void XmlStreamWriter::AddAttribute(const CKString& name, const CKString& value) {
    OpenElement& element = Current();
    if (element.hasContent) PDCORE_THROW(ExceptionInvalidArgument, "XML attributes come before the element's content");
    RequireXmlQualifiedName(name);
    RequireXmlText(value, "attribute value");
    const XmlQualifiedName parts = SplitXmlQualifiedName(name.str());
    // Only "xml" is bound without a declaration, as the XML namespaces rules fix it.
    if (!parts.prefix.empty() && parts.prefix != "xml") {
        PDCORE_THROW(ExceptionInvalidArgument, KavonUtilities::SafeFormatString("Namespace prefix '%s' is not declared",
                                                                                std::string(parts.prefix).c_str()));
    }
    // Below xml:space="preserve" nothing is laid out, xml:space="default" included: the layout
    // of XmlDomDocument::Serialize(true) does not go into such an element at all.
    if (name == "xml:space" && value == "preserve") element.preserve = true;
    m_text.push_back(' ');
    m_text.append(name.str());
    m_text.append("=\"");
    AppendEscapedAttribute(m_text, value.str());
    m_text.push_back('"');
}

void XmlStreamWriter::AddText(const CKString& text) {
    OpenElement& element = Current();
    RequireXmlText(text, "text");
    // Returning before any flag changes keeps the element empty, so it can still end as "/>" or
    // take child elements.
    if (text.IsEmpty()) return;
    if (element.hasElements) {
        PDCORE_THROW(ExceptionInvalidArgument, "An XML element written as a stream holds text or elements, not both");
    }
    CloseStartTag(element);
    AppendEscapedText(m_text, text.str());
}

void XmlStreamWriter::EndElement() {
    // A copy, because pop_back destroys the entry a reference would point to.
    const OpenElement element = Current();
    m_open.pop_back();
    if (!element.hasContent) {
        m_text.append("/>");
        return;
    }
    // Only element-only content gets a break before its end tag. The depth after popping equals
    // the element's own level, so the end tag lines up with its start tag.
    if (m_layout && element.hasElements && !element.preserve) {
        m_breaks.push_back({ToOffset(m_text.size()), static_cast<std::uint32_t>(m_open.size())});
    }
    // The name is copied from the start tag; resizing first keeps the source in place.
    const std::size_t at = m_text.size();
    // The end tag is the name plus three bytes: "item" adds the seven bytes "</item>".
    m_text.resize(at + element.nameSize + 3);
    char* end = m_text.data() + at;
    end[0] = '<';
    end[1] = '/';
    std::memcpy(end + 2, m_text.data() + element.nameBegin, element.nameSize);
    end[2 + element.nameSize] = '>';
}

XmlStreamWriter::Mark XmlStreamWriter::GetMark() const noexcept {
    // parentHasContent is recorded so CutBackTo can tell whether the parent's '>' was written
    // before the mark or after it.
    Mark mark{m_text.size(), m_breaks.size(), m_open.size(), false};
    if (!m_open.empty()) mark.parentHasContent = m_open.back().hasContent;
    return mark;
}

void XmlStreamWriter::CutBackTo(const Mark& mark) {
    // A mark from another depth would leave m_open out of step with the text.
    if (mark.open != m_open.size() || mark.size > m_text.size() || mark.breaks > m_breaks.size()) {
        PDCORE_THROW(ExceptionInvalidArgument, "An XML writer is cut back only to a mark at its current level");
    }
    // If the parent's start tag was still open at the mark, cutting the text also removes the '>'
    // written later.
    m_text.resize(mark.size);
    m_breaks.resize(mark.breaks);
    if (!m_open.empty()) {
        OpenElement& parent = m_open.back();
        // Only elements written after the mark can have closed the start tag or added children.
        if (!mark.parentHasContent) {
            parent.hasContent = false;
            parent.hasElements = false;
        }
    }
}

void XmlStreamWriter::Clear() noexcept {
    m_text.clear();
    m_breaks.clear();
    m_open.clear();
}

std::size_t XmlStreamWriter::GetLaidOutSize(int baseLevel) const noexcept {
    std::size_t size = m_text.size();
    // Each break adds one line feed plus 2*(baseLevel+level) spaces. Breaks at levels 1 and 0 with
    // baseLevel 1 add 5+3 = 8 bytes.
    for (const Break& lineBreak : m_breaks) size += 1 + 2 * (static_cast<std::size_t>(baseLevel) + lineBreak.level);
    return size;
}

void XmlStreamWriter::AppendTo(std::string& out, int baseLevel) const {
    // GetLaidOutSize gives the exact added size, so the appends below do not reallocate.
    out.reserve(out.size() + GetLaidOutSize(baseLevel));
    std::size_t done = 0;
    for (const Break& lineBreak : m_breaks) {
        // Copies the markup between the previous break and this one.
        out.append(m_text, done, lineBreak.offset - done);
        out.push_back('\n');
        out.append(2 * (static_cast<std::size_t>(baseLevel) + lineBreak.level), ' ');
        done = lineBreak.offset;
    }
    out.append(m_text, done, std::string::npos);
}

std::string XmlStreamWriter::TakeText() {
    // Returning the raw text would lose the layout that the breaks describe.
    if (!m_breaks.empty()) PDCORE_THROW(ExceptionInvalidArgument, "Laid out XML markup is taken with AppendTo");
    std::string text = std::move(m_text);
    // A moved-from string is valid but unspecified; Clear leaves it empty and resets the breaks
    // and open elements.
    Clear();
    return text;
}

}  // namespace pdcore
