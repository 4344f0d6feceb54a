/*
 * Tests how SemaSyntax maps between syntax texts and SemaSyntaxEnum values. It covers which texts
 * parse, how each set syntax pairs with its leaf syntax, how keyword-or-name resolves by a flag,
 * which text each syntax is written as, and which syntaxes require xml:space preserve.
 */
#include <gtest/gtest.h>

#include "pdcore/datamodel/translators/attributetranslatorforxml/SemaSyntax.h"

namespace pdcore {
namespace {

using namespace DataModelIds;

TEST(SemaSyntaxTest, ReadsExactlyTheTwelveTexts) {
    const struct {
        const char* text;
        SemaSyntaxEnum syntax;
    } cases[] = {
        {"keyword", ESEMA_KEYWORD},
        {"name", ESEMA_NAME},
        {"1setOf", ESEMA_1SETOF},
        {"collection", ESEMA_COLLECTION},
        {"integer", ESEMA_INTEGER},
        {"rangeOfInteger", ESEMA_RANGE},
        {"text", ESEMA_TEXT},
        {"boolean", ESEMA_BOOLEAN},
        {"enum", ESEMA_ENUM},
        {"mimeMediaType", ESEMA_MIMEMEDIA},
        {"uri", ESEMA_URI},
        {"resolution", ESEMA_RESOLUTION},
        {"dateTime", ESEMA_NOT_A_SYNTAX},
        {"Integer", ESEMA_NOT_A_SYNTAX},
        {"integer ", ESEMA_NOT_A_SYNTAX},
        {"", ESEMA_NOT_A_SYNTAX},
        {"octetString", ESEMA_NOT_A_SYNTAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // read starts at ESEMA_INTEGER, so the check below shows that a rejected text writes
        // ESEMA_NOT_A_SYNTAX rather than leaving the output untouched.
        SemaSyntaxEnum read = ESEMA_INTEGER;
        // Matching is exact and case-sensitive: "Integer", a trailing space and texts outside the
        // twelve are refused, and the constructor gives ESEMA_NOT_A_SYNTAX for the same texts.
        EXPECT_EQ(SemaSyntax::IsValidSyntaxString(CKString(c.text), read), c.syntax != ESEMA_NOT_A_SYNTAX);
        EXPECT_EQ(read, c.syntax);
        EXPECT_EQ(SemaSyntax(CKString(c.text)).GetSyntaxEnum(), c.syntax);
    }
}

TEST(SemaSyntaxTest, SetsAndTheirLeaves) {
    const struct {
        SemaSyntaxEnum set;
        SemaSyntaxEnum leaf;
    } pairs[] = {
        {ESEMA_1SETOF_INTEGER, ESEMA_INTEGER},
        {ESEMA_1SETOF_ENUM, ESEMA_ENUM},
        {ESEMA_1SETOF_NAME, ESEMA_NAME},
        {ESEMA_1SETOF_URI, ESEMA_URI},
        {ESEMA_1SETOF_RANGE, ESEMA_RANGE},
        {ESEMA_1SETOF_MIMEMEDIA, ESEMA_MIMEMEDIA},
        {ESEMA_1SETOF_RESOLUTION, ESEMA_RESOLUTION},
        {ESEMA_1SETOF_DIMENSION, ESEMA_DIMENSION},
        {ESEMA_1SETOF_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION},
        {ESEMA_1SETOF_KEYWORD_OR_NAME, ESEMA_KEYWORD_OR_NAME},
        {ESEMA_1SETOF_COLLECTION, ESEMA_COLLECTION},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(SemaSyntax::GetDebugDisplayString(p.set));
        // Each pair is checked in both directions: the leaf of the set, and the set built from the
        // leaf.
        EXPECT_EQ(SemaSyntax(p.set).GetLeafSyntax().GetSyntaxEnum(), p.leaf);
        EXPECT_EQ(SemaSyntax(p.leaf).Get1setOfSyntax().GetSyntaxEnum(), p.set);
    }
    // Keyword sets, and syntaxes without a set of their own.
    EXPECT_EQ(SemaSyntax(ESEMA_1SETOF_KEYWORD).GetLeafSyntax().GetSyntaxEnum(), ESEMA_KEYWORD);
    EXPECT_EQ(SemaSyntax(ESEMA_NOT_A_SYNTAX).GetLeafSyntax().GetSyntaxEnum(), ESEMA_KEYWORD);
    EXPECT_EQ(SemaSyntax(ESEMA_TEXT).GetLeafSyntax().GetSyntaxEnum(), ESEMA_TEXT);
    for (SemaSyntaxEnum s : {ESEMA_BOOLEAN, ESEMA_KEYWORD, ESEMA_TEXT, ESEMA_1SETOF}) {
        EXPECT_EQ(SemaSyntax(s).Get1setOfSyntax().GetSyntaxEnum(), ESEMA_1SETOF_KEYWORD);
    }
}

TEST(SemaSyntaxTest, KeywordOrNameDecidesByTheFlag) {
    EXPECT_EQ(SemaSyntax(ESEMA_KEYWORD_OR_NAME).GetSimpleSyntax(true).GetSyntaxEnum(), ESEMA_NAME);
    EXPECT_EQ(SemaSyntax(ESEMA_1SETOF_KEYWORD_OR_NAME).GetSimpleSyntax(false).GetSyntaxEnum(), ESEMA_KEYWORD);
    // Keyword-or-name has no written text of its own; GetSimpleSyntaxString(true) first resolves
    // it to name and then gives that text.
    EXPECT_STREQ(SemaSyntax(ESEMA_KEYWORD_OR_NAME).GetSyntaxString(), "");
    EXPECT_STREQ(SemaSyntax(ESEMA_KEYWORD_OR_NAME).GetSimpleSyntaxString(true), "name");
}

TEST(SemaSyntaxTest, WrittenTextsAndSpacePreserve) {
    // Dimension syntaxes are written with the integer texts, and a typed set syntax writes an
    // empty text.
    EXPECT_STREQ(SemaSyntax(ESEMA_DIMENSION).GetSyntaxString(), "integer");
    EXPECT_STREQ(SemaSyntax(ESEMA_RANGEOFDIMENSION).GetSyntaxString(), "rangeOfInteger");
    EXPECT_STREQ(SemaSyntax(ESEMA_1SETOF_INTEGER).GetSyntaxString(), "");
    // The loop casts every integer from ESEMA_INTEGER through ESEMA_NOT_A_SYNTAX, so it assumes
    // those enum values are contiguous; only text, name and the set of names require preserve.
    for (int s = ESEMA_INTEGER; s <= ESEMA_NOT_A_SYNTAX; ++s) {
        const bool preserve = s == ESEMA_TEXT || s == ESEMA_NAME || s == ESEMA_1SETOF_NAME;
        EXPECT_EQ(SemaSyntax(static_cast<SemaSyntaxEnum>(s)).RequiresSemaSpacePreserve(), preserve) << s;
    }
    EXPECT_STREQ(SemaSyntax::GetDebugDisplayString(ESEMA_NOT_A_SYNTAX), "UNKNOWN!");
}

}  // namespace
}  // namespace pdcore
