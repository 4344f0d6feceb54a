/*
 * Converts between the semantic syntaxes of attributes and the "syntax" texts of the XML forms,
 * and between a set syntax and its element syntax. Writing goes through GetSyntaxString, which
 * folds dimension syntaxes into their integer forms and gives set syntaxes no text. Reading goes
 * through the kReadableTexts table, so a dimension written as "integer" reads back as
 * ESEMA_INTEGER. GetLeafSyntax and Get1setOfSyntax map between sets and their elements, and
 * GetSimpleSyntax settles keyword-or-name.
 */
#include "pdcore/datamodel/translators/attributetranslatorforxml/SemaSyntax.h"

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

struct SyntaxText {
    std::string_view text;
    SemaSyntaxEnum syntax;
};

// The texts read back; each maps to one syntax (the others write texts of these).
constexpr SyntaxText kReadableTexts[] = {
    {"keyword", ESEMA_KEYWORD}, {"name", ESEMA_NAME},
    {"1setOf", ESEMA_1SETOF},   {"collection", ESEMA_COLLECTION},
    {"integer", ESEMA_INTEGER}, {"rangeOfInteger", ESEMA_RANGE},
    {"text", ESEMA_TEXT},       {"boolean", ESEMA_BOOLEAN},
    {"enum", ESEMA_ENUM},       {"mimeMediaType", ESEMA_MIMEMEDIA},
    {"uri", ESEMA_URI},         {"resolution", ESEMA_RESOLUTION},
};

}  // namespace

SemaSyntax SemaSyntax::GetLeafSyntax() const noexcept {
    switch (m_syntax) {
        case ESEMA_1SETOF_INTEGER:
            return SemaSyntax(ESEMA_INTEGER);
        case ESEMA_1SETOF_ENUM:
            return SemaSyntax(ESEMA_ENUM);
        case ESEMA_1SETOF_NAME:
            return SemaSyntax(ESEMA_NAME);
        case ESEMA_1SETOF_URI:
            return SemaSyntax(ESEMA_URI);
        case ESEMA_1SETOF_RANGE:
            return SemaSyntax(ESEMA_RANGE);
        case ESEMA_1SETOF_MIMEMEDIA:
            return SemaSyntax(ESEMA_MIMEMEDIA);
        case ESEMA_1SETOF_RESOLUTION:
            return SemaSyntax(ESEMA_RESOLUTION);
        case ESEMA_1SETOF_DIMENSION:
            return SemaSyntax(ESEMA_DIMENSION);
        case ESEMA_1SETOF_RANGEOFDIMENSION:
            return SemaSyntax(ESEMA_RANGEOFDIMENSION);
        case ESEMA_1SETOF_KEYWORD_OR_NAME:
            return SemaSyntax(ESEMA_KEYWORD_OR_NAME);
        case ESEMA_1SETOF_COLLECTION:
            return SemaSyntax(ESEMA_COLLECTION);
        default:
            // Syntaxes whose enum value lies from ESEMA_INTEGER to ESEMA_1SETOF inclusive are
            // their own leaf; every other value not listed above gives keyword.
            if (m_syntax >= ESEMA_INTEGER && m_syntax <= ESEMA_1SETOF) return *this;
            return SemaSyntax(ESEMA_KEYWORD);
    }
}

SemaSyntax SemaSyntax::Get1setOfSyntax() const noexcept {
    switch (m_syntax) {
        case ESEMA_INTEGER:
            return SemaSyntax(ESEMA_1SETOF_INTEGER);
        case ESEMA_ENUM:
            return SemaSyntax(ESEMA_1SETOF_ENUM);
        case ESEMA_NAME:
            return SemaSyntax(ESEMA_1SETOF_NAME);
        case ESEMA_URI:
            return SemaSyntax(ESEMA_1SETOF_URI);
        case ESEMA_RANGE:
            return SemaSyntax(ESEMA_1SETOF_RANGE);
        case ESEMA_MIMEMEDIA:
            return SemaSyntax(ESEMA_1SETOF_MIMEMEDIA);
        case ESEMA_RESOLUTION:
            return SemaSyntax(ESEMA_1SETOF_RESOLUTION);
        case ESEMA_DIMENSION:
            return SemaSyntax(ESEMA_1SETOF_DIMENSION);
        case ESEMA_RANGEOFDIMENSION:
            return SemaSyntax(ESEMA_1SETOF_RANGEOFDIMENSION);
        case ESEMA_KEYWORD_OR_NAME:
            return SemaSyntax(ESEMA_1SETOF_KEYWORD_OR_NAME);
        case ESEMA_COLLECTION:
            return SemaSyntax(ESEMA_1SETOF_COLLECTION);
        // A syntax that is already a set also lands here, so ESEMA_1SETOF_INTEGER gives
        // ESEMA_1SETOF_KEYWORD rather than itself.
        default:
            return SemaSyntax(ESEMA_1SETOF_KEYWORD);
    }
}

SemaSyntax SemaSyntax::GetSimpleSyntax(bool isName) const noexcept {
    const SemaSyntax leaf = GetLeafSyntax();
    // For example ESEMA_1SETOF_KEYWORD_OR_NAME with isName true has the leaf ESEMA_KEYWORD_OR_NAME
    // and so becomes ESEMA_NAME.
    if (leaf.m_syntax == ESEMA_KEYWORD_OR_NAME) return SemaSyntax(isName ? ESEMA_NAME : ESEMA_KEYWORD);
    return leaf;
}

bool SemaSyntax::RequiresSemaSpacePreserve() const noexcept {
    // Keyword-or-name syntaxes answer false even for a name value; only the syntax from
    // GetSimpleSyntax(true) reports it as ESEMA_NAME.
    return m_syntax == ESEMA_TEXT || m_syntax == ESEMA_NAME || m_syntax == ESEMA_1SETOF_NAME;
}

const char* SemaSyntax::GetSyntaxString(SemaSyntaxEnum syntax) noexcept {
    switch (syntax) {
        case ESEMA_INTEGER:
        // Dimensions share the integer texts, so reading a document cannot tell them from plain
        // integers.
        case ESEMA_DIMENSION:
            return "integer";
        case ESEMA_BOOLEAN:
            return "boolean";
        case ESEMA_KEYWORD:
            return "keyword";
        case ESEMA_ENUM:
            return "enum";
        case ESEMA_TEXT:
            return "text";
        case ESEMA_NAME:
            return "name";
        case ESEMA_URI:
            return "uri";
        case ESEMA_RANGE:
        case ESEMA_RANGEOFDIMENSION:
            return "rangeOfInteger";
        case ESEMA_MIMEMEDIA:
            return "mimeMediaType";
        case ESEMA_RESOLUTION:
            return "resolution";
        case ESEMA_COLLECTION:
            return "collection";
        case ESEMA_1SETOF:
            return "1setOf";
        // Set syntaxes other than ESEMA_1SETOF, keyword-or-name and ESEMA_NOT_A_SYNTAX have no
        // text of their own.
        default:
            return "";
    }
}

SemaSyntax::SemaSyntaxEnum SemaSyntax::GetSimpleSyntaxEnum(std::string_view text) noexcept {
    // A linear, case-sensitive comparison over the twelve texts; "Integer" or any text not in the
    // table gives ESEMA_NOT_A_SYNTAX.
    for (const SyntaxText& known : kReadableTexts) {
        if (text == known.text) return known.syntax;
    }
    return ESEMA_NOT_A_SYNTAX;
}

bool SemaSyntax::IsValidSyntaxString(const CKString& text) noexcept {
    return GetSimpleSyntaxEnum(text) != ESEMA_NOT_A_SYNTAX;
}

bool SemaSyntax::IsValidSyntaxString(const CKString& text, SemaSyntaxEnum& syntax) noexcept {
    // syntax is written even on failure, and then holds ESEMA_NOT_A_SYNTAX.
    syntax = GetSimpleSyntaxEnum(text);
    return syntax != ESEMA_NOT_A_SYNTAX;
}

const char* SemaSyntax::GetDebugDisplayString(SemaSyntaxEnum syntax) noexcept {
    return DataModelIds::GetDebugDisplayString(syntax);
}

CKString SemaSyntax::GetDumpDisplayString(bool verbose) const {
    if (!verbose) return CKString(GetDebugDisplayString(m_syntax));
    // For example ESEMA_INTEGER shows its debug name, its enum number and "integer" in quotes; a
    // syntax without a text shows empty quotes.
    return KavonUtilities::SafeFormatString("%s (%d, \"%s\")", GetDebugDisplayString(m_syntax),
                                            static_cast<int>(m_syntax), GetSyntaxString());
}

}  // namespace pdcore
