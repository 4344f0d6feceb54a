#pragma once

#include <string_view>

#include "pdcore/datamodel/attributes/DataModelIds.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// The semantic syntax of an attribute in the XML forms: its "syntax" attribute text, and how
// sets relate to their element syntax.
class SemaSyntax {
public:
    using SemaSyntaxEnum = DataModelIds::SemaSyntaxEnum;

    explicit SemaSyntax(SemaSyntaxEnum syntax = DataModelIds::ESEMA_NOT_A_SYNTAX) noexcept : m_syntax(syntax) {}
    // From a syntax text; an unknown text (also "dateTime") gives ESEMA_NOT_A_SYNTAX.
    explicit SemaSyntax(const CKString& text) noexcept : m_syntax(GetSimpleSyntaxEnum(text)) {}

    SemaSyntaxEnum GetSyntaxEnum() const noexcept { return m_syntax; }
    bool IsValid() const noexcept { return m_syntax != DataModelIds::ESEMA_NOT_A_SYNTAX; }

    // The element syntax of a set; other syntaxes are their own leaf (1setOf keyword and
    // anything unknown give keyword).
    SemaSyntax GetLeafSyntax() const noexcept;
    // The set of this syntax; syntaxes without a set of their own give the set of keywords.
    SemaSyntax Get1setOfSyntax() const noexcept;
    // The leaf syntax, with keyword-or-name decided: name when isName, keyword otherwise.
    SemaSyntax GetSimpleSyntax(bool isName) const noexcept;
    // Text and name elements keep their white space.
    bool RequiresSemaSpacePreserve() const noexcept;

    // The "syntax" attribute text; empty for syntaxes that have none of their own.
    const char* GetSyntaxString() const noexcept { return GetSyntaxString(m_syntax); }
    const char* GetSimpleSyntaxString(bool isName) const noexcept { return GetSimpleSyntax(isName).GetSyntaxString(); }
    CKString GetDumpDisplayString(bool verbose) const;

    static const char* GetSyntaxString(SemaSyntaxEnum syntax) noexcept;
    static SemaSyntaxEnum GetSimpleSyntaxEnum(const CKString& text) noexcept {
        return GetSimpleSyntaxEnum(std::string_view(text.str()));
    }
    static SemaSyntaxEnum GetSimpleSyntaxEnum(std::string_view text) noexcept;
    static bool IsValidSyntaxString(const CKString& text) noexcept;
    static bool IsValidSyntaxString(const CKString& text, SemaSyntaxEnum& syntax) noexcept;
    // "ESEMA_INTEGER" and so on; "UNKNOWN!" outside 401 to 427.
    static const char* GetDebugDisplayString(SemaSyntaxEnum syntax) noexcept;

    friend bool operator==(const SemaSyntax& a, const SemaSyntax& b) noexcept { return a.m_syntax == b.m_syntax; }

private:
    SemaSyntaxEnum m_syntax;
};

}  // namespace pdcore
