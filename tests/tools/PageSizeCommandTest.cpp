/*
 * Checks "pagesize", which maps a WIDTHxLENGTH size in inches or millimetres to a named page size.
 * It prints tab-separated rows under a header and refuses sizes that match no page. The last test
 * checks that choosing a size keyword in "settings" also sets the media-size dimensions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolTestSupport.h"

namespace {

using tooltest::HasLine;
using tooltest::Outcome;

Outcome RunPageSize(std::vector<std::string> args) {
    return tooltest::RunCommand("pagesize", std::move(args));
}

}  // namespace

TEST(PageSizeCommandTest, PrintsTheBestMatchingSizeInEitherUnitAndOrientation) {
    struct Case {
        const char* size;
        const char* line;  // value, keyword, width and length in micrometres
    } cases[] = {
        {"8.5x11in", "6430\tLetter\t215900\t279400\t"},
        {"11x8.5in", "6430\tLetter\t215900\t279400\t"},
        {"210x297mm", "6436\tA4\t210000\t297000\t"},
        {"297x420mm", "6435\tA3\t297000\t420000\t"},
    };
    // 11x8.5in gives the same Letter row as 8.5x11in, so orientation does not matter. The width is
    // 8.5 × 25400 = 215900 micrometres.
    for (const Case& c : cases) {
        const Outcome result = RunPageSize({c.size});
        ASSERT_EQ(result.status, 0) << c.size << ": " << result.err;
        EXPECT_EQ(result.out.rfind("#value\tkeyword\twidth um\tlength um\tdisplay text\n", 0), 0u);
        // The row is searched after a newline so it must start a line, and it ends with a tab
        // before the display text.
        EXPECT_NE(result.out.find("\n" + std::string(c.line)), std::string::npos) << result.out;
    }
}

TEST(PageSizeCommandTest, SizesThatNoPageHasAndMalformedSizesAreRefused) {
    const Outcome none = RunPageSize({"123x456mm"});
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.err.find("no page size"), std::string::npos) << none.err;
    EXPECT_TRUE(none.out.empty());
    // These lack a unit, the second dimension or the first, have a negative or non-numeric value,
    // or give a number too large for a double or for a page.
    for (const char* bad : {"8.5x11", "8.5in", "x11in", "8.5x-11in", "axbmm", "1e400x1mm", "100000x1mm"}) {
        const Outcome result = RunPageSize({bad});
        EXPECT_EQ(result.status, 3) << bad;
        EXPECT_FALSE(result.err.empty()) << bad;
    }
    // No size, or two sizes, is a usage error (2), unlike bad size text (3).
    EXPECT_EQ(RunPageSize({}).status, 2);
    EXPECT_EQ(RunPageSize({"8.5x11in", "A4"}).status, 2);
}

TEST(PageSizeCommandTest, SettingsShowTheSynchronisedSizeFeatures) {
    const Outcome result = tooltest::RunCommand("settings", {"--set", "vndr-media-size-option=A4"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Choosing A4 by keyword also sets the dimensions to 210000 by 297000 micrometres.
    EXPECT_TRUE(HasLine(result.out, "vndr-media-size-option\tAVTE_OPTION\tA4\t1")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "media-col/media-size/x-dimension\tAVTE_INTEGER\t210000\t1")) << result.out;
    EXPECT_TRUE(HasLine(result.out, "media-col/media-size/y-dimension\tAVTE_INTEGER\t297000\t1")) << result.out;
}
