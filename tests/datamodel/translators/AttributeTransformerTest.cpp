/*
 * Checks that an AttributeTransformer's context error display keeps only its newest lines. Set and
 * append join pieces with CRLF. After many appends, the literal text is cut down to
 * kMaxContextLines, and the formatted text still carries the newest step.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdcore/datamodel/translators/AttributeTransformer.h"

using namespace pdcore;

namespace {

// Counts CRLF-separated lines: empty text is zero lines, any other text is one more than its
// separators, so "a\r\nb" gives 2.
std::size_t Lines(const CKString& text) {
    std::size_t lines = text.IsEmpty() ? 0 : 1;
    for (std::size_t at = text.str().find("\r\n"); at != std::string::npos; at = text.str().find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

}  // namespace

// A translator lives as long as its model: its step lines must not pile up over many operations.
TEST(AttributeTransformerTest, ContextKeepsTheNewestLinesOnly) {
    AttributeTransformer transformer;
    transformer.SetContextErrorDisplay(CKString("first\r\nsecond"));
    transformer.AppendContextErrorDisplay(CKString("third"));
    EXPECT_EQ(transformer.GetLiteralContextErrorDisplay(), CKString("first\r\nsecond\r\nthird"));

    for (int step = 0; step < 1000; ++step) {
        transformer.AppendContextErrorDisplay(CKString(("step " + std::to_string(step)).c_str()));
    }
    const CKString& text = transformer.GetLiteralContextErrorDisplay();
    EXPECT_EQ(Lines(text), AttributeTransformer::kMaxContextLines);
    // The 1000 appends name steps 0 to 999, and the kept window runs from step 936 to step 999: 64
    // lines, which the line count above must match.
    EXPECT_EQ(text.str().substr(0, 8), "step 936");
    EXPECT_EQ(text.str().substr(text.str().size() - 8), "step 999");
    EXPECT_NE(transformer.GetFormattedContextErrorDisplay().str().find("step 999"), std::string::npos);
}
