/*
 * Checks the attribute filter factory against a document-mode feature policy set. It covers which
 * concrete filter class each format group gets, and how the feature and context inclusion flags
 * change what a filter admits. Each test builds its own filters with CreatePolicyAttributeFilter
 * and only queries them, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilters.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

// Compares each format group with the class the factory returns by searching the typeid name for
// the expected class name as a substring, since the exact form of that name depends on the
// compiler. Besides FPE_ALL_FEATURES, two rows expect AllFeaturesAttributeFilter: the
// user-preference group, and a value cast from outside the listed enumerators, so an unknown group
// falls back to the all-features filter.
TEST(AttributeFiltersTest, FactoryChoosesOneClassPerFormatGroup) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    struct Case {
        FeaturesParticipatingInFormatEnum format;
        const char* expected;
    };
    const Case cases[] = {
        {FPE_ALL_FEATURES, "AllFeaturesAttributeFilter"},
        {FPE_SAVED_SETTINGS_DEVICE_FEATURES, "SavedSettingsAttributeFilter"},
        {FPE_DEFAULT_SETTINGS_FEATURES, "DefaultSettingsAttributeFilter"},
        {FPE_DRIVER_DEFAULTS_FEATURES, "DriverDefaultsAttributeFilter"},
        {FPE_DEVMODE_FEATURES, "DevModeAttributeFilter"},
        {FPE_JTML_PRINT_FEATURES, "JtmlAttributeFilter"},
        {FPE_CBR_FEATURES, "CbrAttributeFilter"},
        {FPE_USER_PREFERENCE_FEATURES, "AllFeaturesAttributeFilter"},
        {FPE_DEVICE_FEATURES, "DeviceSettingsAttributeFilter"},
        {FPE_PRINTER_STOCK_LIST_FEATURES, "StockListAttributeFilter"},
        {FPE_SETTINGS_VALIDATION_FEATURES, "SettingsValidationAttributeFilter"},
        {static_cast<FeaturesParticipatingInFormatEnum>(999), "AllFeaturesAttributeFilter"},
    };
    for (const auto& c : cases) {
        const auto filter = CreatePolicyAttributeFilter(policies, c.format, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        const AttributeFilter& object = *filter;  // typeid of a plain reference: no side effects to warn about
        // Streaming c.format into the message shows which row failed, because every row shares
        // this one assertion.
        EXPECT_NE(std::string(typeid(object).name()).find(c.expected), std::string::npos) << c.format;
    }
}

// The two filters differ only in the feature flag, and on each of the two features their answers
// are exact opposites, so the exclusive flag inverts the devmode feature set.
TEST(AttributeFiltersTest, ExclusiveFeatureFilterAdmitsTheComplement) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    const FeatureIdWithContext colorMode{FeatureId(CKString("vndr-ms-color-mode"))};  // omitted from devmode
    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};                 // saved in devmode
    const auto including =
        CreatePolicyAttributeFilter(policies, FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    const auto excluding =
        CreatePolicyAttributeFilter(policies, FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE);
    EXPECT_TRUE(including->IsSettingAllowed(copies, false));
    EXPECT_FALSE(including->IsSettingAllowed(colorMode, false));
    EXPECT_FALSE(excluding->IsSettingAllowed(copies, false));
    EXPECT_TRUE(excluding->IsSettingAllowed(colorMode, false));
    // The description spells out both flags and the unspecified-parent policy, so any change in
    // that wording breaks this comparison.
    EXPECT_EQ(including->GetDescription(),
              CKString("Including features (Including context features), Unspecified policy: "
                       "E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN"));
}

// Holds the group and the feature flag fixed and flips only the context flag: a path under a
// context parent is rejected when contexts are exclusive and admitted when they are inclusive.
TEST(AttributeFiltersTest, ExclusiveContextsKeepContextFeaturesOut) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    const FeatureIdWithContext inContext{FeatureId(CKString("media-size-context")), FeatureId(CKString("x-dimension"))};
    const auto excluding =
        CreatePolicyAttributeFilter(policies, FPE_ALL_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE);
    const auto including =
        CreatePolicyAttributeFilter(policies, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    EXPECT_FALSE(excluding->IsSettingAllowed(inContext, false));
    EXPECT_TRUE(including->IsSettingAllowed(inContext, false));
}
