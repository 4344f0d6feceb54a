/*
 * Tests for deciding whether to use English (letter) paper sizes. The locale's territory decides,
 * and only a fixed set of territories means letter. The locale name is taken from LC_ALL, then
 * LC_PAPER, then LC_MEASUREMENT, then LANG, skipping empty values. A process-wide override, while
 * set, replaces the locale entirely.
 */
#include <gtest/gtest.h>

#include "SystemTestSupport.h"
#include "pdcore/platform/system/OperatingSystem.h"

namespace pdcore {
namespace {

TEST(OperatingSystemTest, PaperFamilyFollowsTheTerritory) {
    struct Case {
        const char* locale;
        bool letter;
    };
    // Only the two-letter territory after the underscore matters, and it is compared without case;
    // the codeset after "." and the modifier after "@" are ignored. Names with no territory, such
    // as "C", "POSIX" or "en", and a three-letter one like "en_USA" give false.
    const Case cases[] = {
        {"en_US.UTF-8", true},  {"en_CA", true},
        {"fr_CA.UTF-8", true},  {"es_MX.ISO-8859-1", true},
        {"es_US", true},        {"en_PH.UTF-8", true},
        {"es_CL.UTF-8", true},  {"es_CO", true},
        {"es_PR", true},        {"es_VE@euro", true},
        {"en_us.utf8", true},   {"en_GB.UTF-8", false},
        {"de_DE.UTF-8", false}, {"en_AU.UTF-8", false},
        {"fr_FR@euro", false},  {"es_ES", false},
        {"ja_JP.eucJP", false}, {"pt_BR.UTF-8", false},
        {"C", false},           {"POSIX", false},
        {"C.UTF-8", false},     {"", false},
        {"en", false},          {"en_USA", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OperatingSystem::UseEnglishPaperSizesForLocale(c.locale), c.letter) << c.locale;
    }
}

TEST(OperatingSystemTest, LocaleVariablesAreConsultedInPrecedence) {
    test::ScopedEnvironment all("LC_ALL", std::nullopt);
    test::ScopedEnvironment paper("LC_PAPER", std::nullopt);
    test::ScopedEnvironment measurement("LC_MEASUREMENT", std::nullopt);
    test::ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    // With only LANG set, its German territory gives false.
    EXPECT_FALSE(OperatingSystem::UseEnglishPaperSizes());
    {
        test::ScopedEnvironment setMeasurement("LC_MEASUREMENT", "en_US.UTF-8");
        EXPECT_TRUE(OperatingSystem::UseEnglishPaperSizes());
        // LC_PAPER outranks LC_MEASUREMENT, and LC_ALL outranks both.
        test::ScopedEnvironment setPaper("LC_PAPER", "en_GB.UTF-8");
        EXPECT_FALSE(OperatingSystem::UseEnglishPaperSizes());
        test::ScopedEnvironment setAll("LC_ALL", "es_MX.UTF-8");
        EXPECT_TRUE(OperatingSystem::UseEnglishPaperSizes());
        EXPECT_EQ(OperatingSystem::GetPaperLocaleName(), CKString("es_MX.UTF-8"));
    }
    test::ScopedEnvironment emptyPaper("LC_PAPER", "");  // empty values do not count
    EXPECT_EQ(OperatingSystem::GetPaperLocaleName(), CKString("de_DE.UTF-8"));
}

TEST(OperatingSystemTest, OverrideReplacesTheLocale) {
    test::ScopedEnvironment all("LC_ALL", "de_DE.UTF-8");
    // The override wins over LC_ALL, whichever way it is set.
    OperatingSystem::SetUseEnglishPaperSizesOverride(true);
    EXPECT_TRUE(OperatingSystem::UseEnglishPaperSizes());
    OperatingSystem::SetUseEnglishPaperSizesOverride(false);
    EXPECT_FALSE(OperatingSystem::UseEnglishPaperSizes());
    {
        test::ScopedEnvironment us("LC_ALL", "en_US.UTF-8");
        EXPECT_FALSE(OperatingSystem::UseEnglishPaperSizes());
        // Passing nullopt clears the override, so this test and later ones follow the locale
        // again.
        OperatingSystem::SetUseEnglishPaperSizesOverride(std::nullopt);
        EXPECT_TRUE(OperatingSystem::UseEnglishPaperSizes());
    }
}

}  // namespace
}  // namespace pdcore
