/*
 * Tests for CKString: conversion between wide and narrow text, ordinary and case-insensitive
 * comparison, searching and slicing indexed by characters rather than bytes, trimming, formatting
 * and concatenation, tolerance of malformed UTF-8, and use as a std::map key with either
 * comparator.
 */
#include <gtest/gtest.h>

#include <map>

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/KavonUtilities.h"

using pdcore::CKString;

TEST(CKStringTest, WideAndNarrowConstructionAgree) {
    EXPECT_EQ(CKString(L"Grüße"), CKString("Grüße"));
    EXPECT_EQ(CKString(L"Grüße").GetAsWide(), std::wstring(L"Grüße"));
    // The length counts characters, so "Grüße" gives 5 even though the narrow form takes more
    // bytes.
    EXPECT_EQ(CKString("Grüße").GetLength(), 5);
}

TEST(CKStringTest, CompareReturnsZeroForEqual) {
    EXPECT_EQ(CKString("abc").Compare("abc"), 0);
    EXPECT_LT(CKString("abc").Compare("abd"), 0);
    EXPECT_GT(CKString("b").Compare("abc"), 0);
}

TEST(CKStringTest, CompareNoCaseIgnoresCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Media-Size", "media-size", 0}, {"A", "b", -1}, {"b", "A", 1}, {"abc", "ABCD", -1}, {"", "", 0},
    };
    for (const auto& c : cases) {
        const int result = CKString(c.a).CompareNoCase(c.b);
        // Compare results are reduced to -1, 0 or 1, because only the sign is specified.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(CKStringTest, FindLeftRightCountCharactersNotBytes) {
    const CKString text("äbc-äbc");
    EXPECT_EQ(text.Find("-"), 3);
    // The search starts at character 4, skips the first "bc" at 1 and 2, and finds the second at
    // 5.
    EXPECT_EQ(text.Find("bc", 4), 5);
    EXPECT_EQ(text.Find("zz"), CKString::npos);
    EXPECT_EQ(text.Left(2), CKString("äb"));
    EXPECT_EQ(text.Right(3), CKString("äbc"));
    // Counts past the end clamp to the whole string, and a negative count gives an empty string.
    EXPECT_EQ(text.Right(99), text);
    EXPECT_EQ(text.Left(-1), CKString(""));
    EXPECT_EQ(text.Mid(4, 2), CKString("äb"));
}

TEST(CKStringTest, TrimRemovesWhitespaceOnOneSide) {
    CKString left("  x  ");
    left.TrimLeft();
    EXPECT_EQ(left, CKString("x  "));
    CKString right("  x  ");
    right.TrimRight();
    EXPECT_EQ(right, CKString("  x"));
    CKString blank(" \t\r\n");
    blank.TrimRight();
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(CKStringTest, FormatAndConcatenation) {
    CKString text;
    text.Format("%s=%ld (0x%lx)", "Feat", 43L, 43L);
    EXPECT_EQ(text, CKString("Feat=43 (0x2b)"));
    // The %.5d precision pads 162 to five digits, giving 00162.
    EXPECT_EQ(pdcore::KavonUtilities::SafeFormatString("%.5d%s", 162, "x"), CKString("00162x"));
    CKString joined = CKString("a") + "b" + CKString("c");
    joined += "d";
    EXPECT_EQ(joined, CKString("abcd"));
    // Long output is not truncated.
    const std::string longText(5000, 'z');
    // 5000 characters come back whole.
    EXPECT_EQ(pdcore::KavonUtilities::formatString("%s", longText.c_str()).GetLength(), 5000);
}

TEST(CKStringTest, MalformedUtf8IsReadWithoutFailing) {
    const CKString broken(std::string("a\xC3", 2));
    // A trailing incomplete byte still counts as one character, so the length is 2 and no
    // exception is raised.
    EXPECT_EQ(broken.GetLength(), 2);
    EXPECT_EQ(broken.Find("a"), 0);
}

TEST(CKStringTest, UsableAsMapKeyWithAndWithoutCase) {
    std::map<CKString, int> exact{{"b", 2}, {"a", 1}};
    EXPECT_EQ(exact.begin()->second, 1);
    // With the no-case comparator "Value" and "VALUE" are the same key, so the second assignment
    // overwrites the first and "value" reads 2.
    std::map<CKString, int, pdcore::CKStringNoCaseLess> noCase;
    noCase["Value"] = 1;
    noCase["VALUE"] = 2;
    EXPECT_EQ(noCase.size(), 1u);
    EXPECT_EQ(noCase["value"], 2);
}
