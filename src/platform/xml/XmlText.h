#pragma once

#include <string_view>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// True when text is well-formed UTF-8 made only of characters an XML 1.0 document may hold.
bool IsXmlText(std::string_view text) noexcept;

// Throws ExceptionInvalidArgument unless text can be stored in a document; what names the
// value in the message ("text", "attribute value", ...).
void RequireXmlText(const CKString& text, const char* what);

// Throws ExceptionInvalidArgument unless name is a valid element or attribute name
// (optionally with one prefix, as in "xml:space").
void RequireXmlQualifiedName(const CKString& name);

// A qualified name split at its colon; prefix is empty for unprefixed names.
struct XmlQualifiedName {
    std::string_view prefix;
    std::string_view localName;
};
XmlQualifiedName SplitXmlQualifiedName(std::string_view name) noexcept;

}  // namespace pdcore
