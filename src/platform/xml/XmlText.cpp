/*
 * Checks that text is well-formed UTF-8 made only of XML characters, checks names with libxml2's
 * xmlValidateQName, and splits a qualified name at its colon. IsXmlText decodes one sequence at a
 * time from its lead byte, verifies the continuation bytes, then applies the range checks.
 * RequireXmlText and RequireXmlQualifiedName turn a failed check into ExceptionInvalidArgument.
 */
#include "pdcore/platform/xml/XmlText.h"

#include <libxml/tree.h>

#include <cstdint>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// These are the ranges of the XML 1.0 Char production: tab, line feed, carriage return, the Basic
// Multilingual Plane without surrogates, U+FFFE and U+FFFF, and the supplementary planes.
bool IsXmlChar(char32_t c) noexcept {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

bool IsXmlText(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // The lead byte fixes the length. "é" is C3 A9: 0xC3 gives length 2 and c=3, then
        // (3<<6)|0x29 = 0xE9, which is at least 0x80. Stray continuation bytes (0x80 to 0xBF) and
        // 0xF8 or above fall to the final else.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are malformed UTF-8; IsXmlChar rejects the rest.
        if (c < minimum || (c >= 0xD800 && c <= 0xDFFF) || !IsXmlChar(c)) return false;
        i += length;
    }
    return true;
}

void RequireXmlText(const CKString& text, const char* what) {
    if (!IsXmlText(text.str())) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("The %s is not valid UTF-8 XML character data", what));
    }
}

void RequireXmlQualifiedName(const CKString& name) {
    if (name.IsEmpty() || !IsXmlText(name.str()) ||
        xmlValidateQName(reinterpret_cast<const xmlChar*>(name.c_str()), 0) != 0) {
        PDCORE_THROW(ExceptionInvalidArgument,
                     KavonUtilities::SafeFormatString("'%s' is not a valid XML name", name.c_str()));
    }
}

XmlQualifiedName SplitXmlQualifiedName(std::string_view name) noexcept {
    const std::size_t colon = name.find(':');
    // "space" yields an empty prefix; "xml:space" splits into "xml" and "space".
    if (colon == std::string_view::npos) return {std::string_view(), name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

}  // namespace pdcore
