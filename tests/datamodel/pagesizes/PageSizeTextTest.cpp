/*
 * Tests the text that describes a page size from its width and length: the choice of units, the
 * order of the sides, number formatting, unusable numbers and the millimetre layout resource. Most
 * cases call GetPageSizeStringFromDimensions with a FakePageSizeEnvironment, whose english flag
 * and millimetre layout stand in for the system. The fixture tests use the overload without an
 * environment and set the preference through PageSizeTest. The last test shows that built-in
 * entries keep their own display units whichever preference is set.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PageSizeTestSupport.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionaryEntry.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

using PageSizeTextTest = PageSizeTest;

// These display-unit values are passed as the units argument. kSystemDefault and an empty ValueId
// both leave the choice to the environment's English preference.
const ValueId kInches(PageSizeIds::kUnitsInches);
const ValueId kMillimetres(PageSizeIds::kUnitsMillimeters);
const ValueId kSystemDefault(PageSizeIds::kUnitsSystemDefault);

struct TextCase {
    const char* what;
    Dimension width;
    Dimension length;
    ValueId units;
    bool english;
    const char* expected;
};

// The shorter side always comes first. Inches keep up to three decimals and millimetres up to
// five, with trailing zeros dropped. For example, 104775 µm gives 4.125 in, and 210 x 297 mm under
// the system default with English gives 210/25.4 = 8.268 and 297/25.4 = 11.693 in.
TEST(PageSizeTextFormatTest, TextsFollowUnitsAndPreference) {
    const TextCase cases[] = {
        {"Letter in inches", Um(215900), Um(279400), kInches, false, "8.5 x 11 in"},
        {"A4 in millimetres", Um(210000), Um(297000), kMillimetres, true, "210 x 297 mm"},
        {"shorter side first", Um(297000), Um(210000), kMillimetres, false, "210 x 297 mm"},
        {"inch fractions", Um(104775), Um(241300), kInches, false, "4.125 x 9.5 in"},
        {"inches to three places", Um(329800), Um(457200), kInches, false, "12.984 x 18 in"},
        {"millimetres to five places", Mm(100.123456), Mm(148.000004), kMillimetres, false, "100.12346 x 148 mm"},
        {"millimetres from inches", In(8.5), In(11), kMillimetres, false, "215.9 x 279.4 mm"},
        {"system default, English", Um(210000), Um(297000), kSystemDefault, true, "8.268 x 11.693 in"},
        {"system default, metric", Um(215900), Um(279400), kSystemDefault, false, "215.9 x 279.4 mm"},
        {"unspecified units follow the system", Um(100000), Um(148000), ValueId(), false, "100 x 148 mm"},
    };
    FakePageSizeEnvironment environment;
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.what);
        environment.english = test.english;
        EXPECT_EQ(
            PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(test.width, test.length, test.units, environment),
            CKString(test.expected));
    }
}

// A NaN or infinite side prints as ? in its own place. A very large finite side switches to
// exponent form such as 1e+300 and still sorts after 210, while 123456789012 mm is printed in
// full.
TEST(PageSizeTextFormatTest, UnusableAndHugeLengthsGiveAReadableText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const TextCase cases[] = {
        {"not a number", Mm(nan), Mm(297), kMillimetres, false, "? x 297 mm"},
        {"infinite", Mm(210), Mm(infinity), kMillimetres, false, "210 x ? mm"},
        {"negative infinity in inches", In(-infinity), In(11), kInches, false, "? x 11 in"},
        {"huge", Mm(1e300), Mm(210), kMillimetres, false, "210 x 1e+300 mm"},
        {"huge in inches", In(8.5), In(4e17), kInches, false, "8.5 x 4e+17 in"},
        {"just below the limit", Mm(123456789012), Mm(210), kMillimetres, false, "210 x 123456789012 mm"},
    };
    FakePageSizeEnvironment environment;
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(
            PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(test.width, test.length, test.units, environment),
            CKString(test.expected));
    }
}

// The resource text is a layout with two %s slots, filled shorter side first. %% becomes %, and
// other sequences such as %n and %d are copied as plain text. A layout that does not have exactly
// two %s slots gives the text "210 x 297 mm" instead.
TEST(PageSizeTextFormatTest, MillimetreLayoutComesFromTheResourceAndIsNeverAFormat) {
    FakePageSizeEnvironment environment;
    const auto text = [&environment](const char* layout) {
        environment.millimetreLayout = layout;
        return PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(Mm(297), Mm(210), kMillimetres, environment);
    };
    EXPECT_EQ(text("%s by %s millimetres"), CKString("210 by 297 millimetres"));
    EXPECT_EQ(text("%s%% x %s%%"), CKString("210% x 297%"));
    EXPECT_EQ(text("%n%d %s x %s"), CKString("%n%d 210 x 297"));
    // Layouts that cannot show both sides are not used.
    EXPECT_EQ(text(""), CKString("210 x 297 mm"));
    EXPECT_EQ(text("%s mm"), CKString("210 x 297 mm"));
    EXPECT_EQ(text("%s x %s x %s"), CKString("210 x 297 mm"));
}

// Without an explicit environment, the preference set through UseEnglishPaperSizes decides the
// units only for kSystemDefault; explicit inches or millimetres ignore it.
TEST_F(PageSizeTextTest, SystemTextsUseTheTextResourcesAndTheSystemPreference) {
    UseEnglishPaperSizes(true);
    EXPECT_EQ(PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(Mm(210), Mm(297), kSystemDefault),
              CKString("8.268 x 11.693 in"));
    EXPECT_EQ(PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(Mm(210), Mm(297), kMillimetres),
              CKString("210 x 297 mm"));
    UseEnglishPaperSizes(false);
    EXPECT_EQ(PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(In(8.5), In(11), kSystemDefault),
              CKString("215.9 x 279.4 mm"));
    EXPECT_EQ(PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(In(8.5), In(11), kInches),
              CKString("8.5 x 11 in"));
}

// A new dictionary is built under each preference, yet Letter and 6447 stay in inches and A4 stays
// in millimetres either way.
TEST_F(PageSizeTextTest, BuiltInSizesShowTheirOwnUnitsWhateverThePreference) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        UseEnglishPaperSizes(english);
        PageSizeDictionary dictionary(nullptr);
        EXPECT_EQ(dictionary.GetPageSizeEntryRef(ValueId(6430)).GetDisplayString(), CKString("8.5 x 11 in"));
        EXPECT_EQ(dictionary.GetPageSizeEntryRef(ValueId(6436)).GetDisplayString(), CKString("210 x 297 mm"));
        EXPECT_EQ(dictionary.GetPageSizeEntryRef(ValueId(6447)).GetDisplayString(), CKString("3.875 x 7.5 in"));
    }
}

}  // namespace
