/*
 * Tests DefaultSettings, which holds several Settings stores (standard, overridden, printer and
 * supplemental) and tracks which kind is active. A local Services class supplies what it needs:
 * attribute filters, an observer manager and a way to copy the current settings through a filter.
 * For every format other than FPE_ALL_FEATURES, the filter is a GroupFilter over feature 43
 * (copies). As a result, the overridden store takes copies from the current settings and, once
 * SourceDataComplete has been called, reads its other features from the standard store.
 */
#include <gtest/gtest.h>

#include <set>

#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Admits the settings whose top-level feature is in (or, excluding, not in) a fixed group.
class GroupFilter : public AttributeFilter {
public:
    // The base filter is built exclusive of contexts; only the features argument decides whether
    // the group is admitted or excluded.
    GroupFilter(std::set<int> group, IncludeOrExcludeFeaturesEnum features)
        : AttributeFilter(IOECONTEXT_EXCLUSIVE, features), m_group(std::move(group)) {}
    bool IsSettingAllowed(const SettingIdWithContext& setting, bool) const override {
        // The first element of a setting's path is treated as its top-level feature, so a setting
        // nested under copies counts as part of the group.
        const bool inGroup =
            m_group.count(static_cast<const SettingId&>(*setting.GetPath().front()).GetFeatureEnum()) != 0;
        // IOEFE_INCLUSIVE admits only group members, and any other value admits every feature
        // outside the group.
        return GetFeatureFilter() == IOEFE_INCLUSIVE ? inGroup : !inGroup;
    }

private:
    std::set<int> m_group;
};

// The services the default settings need: the overridden group is copies (43) for FPE 209.
class Services : public IDefaultSettingsServices {
public:
    std::unique_ptr<AttributeFilter> CreateAttributeFilter(FeaturesParticipatingInFormatEnum format,
                                                           IncludeOrExcludeContextsEnum,
                                                           IncludeOrExcludeFeaturesEnum features) const override {
        // FPE_ALL_FEATURES gets a plain filter and every other format gets the group filter; the
        // contexts argument is not used.
        if (format == FPE_ALL_FEATURES) return std::make_unique<AttributeFilter>(IOECONTEXT_EXCLUSIVE, features);
        return std::make_unique<GroupFilter>(std::set<int>{43}, features);
    }
    FeatureChangeObserverManager* GetFeatureChangeObserverManagerPtr() override { return &manager; }
    // No default values provider is given, so the stores hold only what the tests put into them.
    const IDefaultValuesProvider* GetDefaultValuesProviderPtr() const override { return nullptr; }
    void AssignCurrentSettingsToThisSettings(Settings& target, FeaturesParticipatingInFormatEnum format,
                                             IncludeOrExcludeContextsEnum contexts,
                                             IncludeOrExcludeFeaturesEnum features) override {
        // current must point at a Settings before this runs, as the second test arranges before
        // building DefaultSettings.
        target.AssignThroughFilter(*current, CreateAttributeFilter(format, contexts, features).get());
    }

    FeatureChangeObserverManager manager{CKString("DefaultsTestManager")};
    Settings* current = nullptr;
};

const FeatureIdWithContext kCopies{FeatureId(43)};
const FeatureIdWithContext kSides{FeatureId(46)};

}  // namespace

TEST(DefaultSettingsTest, ActiveIsStandardUntilOverriddenIsMadeActive) {
    Services services;
    DefaultSettings defaults(services);
    EXPECT_EQ(&defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE), &defaults.GetSettings(DEFAULT_SETTINGS_STANDARD));
    // Setting the supplemental kind as active has no effect, so the active kind stays standard.
    defaults.SetActiveDefaultSettingsKind(DEFAULT_SETTINGS_SUPPLEMENTAL);  // ignored
    EXPECT_EQ(defaults.GetActiveDefaultSettingsKind(), DEFAULT_SETTINGS_STANDARD);
    defaults.SetActiveDefaultSettingsKind(DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(&defaults.GetSettings(DEFAULT_SETTINGS_ACTIVE), &defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN));
    // An out-of-range kind such as 9 returns the standard store.
    EXPECT_EQ(&defaults.GetSettings(static_cast<DefaultSettingsEnum>(9)),
              &defaults.GetSettings(DEFAULT_SETTINGS_STANDARD));
    EXPECT_EQ(defaults.GetSettings(DEFAULT_SETTINGS_PRINTER).GetSettingsInstanceId(), SETTINGS_PRINTER_DEFAULT);
    EXPECT_EQ(defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL).GetSettingsInstanceId(),
              SETTINGS_SUPPLEMENTAL_DEFAULT);
    EXPECT_EQ(defaults.GetActiveDefaultSettingsDisplayString(), CKString("DEFAULT_SETTINGS_OVERRIDDEN"));
}

// Only copies passes the group filter, so the overridden store gets 7 from the current settings
// and not the current sides value 5422. Before SourceDataComplete, sides reads as not stored;
// after it, sides reads 5420 from the standard store.
TEST(DefaultSettingsTest, OverriddenStoreFollowsStandardOutsideTheOverriddenGroup) {
    Services services;
    SettingsConstructionRecord record;
    record.instance = SETTINGS_CURRENT;
    Settings current(record);
    services.current = &current;
    DefaultSettings defaults(services);

    Settings& standard = defaults.GetSettings(DEFAULT_SETTINGS_STANDARD);
    standard.SetIntegerValue(kCopies, 1);
    standard.SetOptionValue(kSides, ValueId(5420));
    current.SetIntegerValue(kCopies, 7);
    current.SetOptionValue(kSides, ValueId(5422));

    defaults.AssignCurrentSettingsToTheOverriddenDefaults(FPE_DEFAULT_SETTINGS_FEATURES);
    defaults.SetActiveDefaultSettingsKind(DEFAULT_SETTINGS_OVERRIDDEN);
    Settings& overridden = defaults.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN);
    ValueId sides;
    // Before source data is complete nothing follows the standard store.
    EXPECT_EQ(overridden.GetOptionValue(kSides, sides), Settings::READ_NOT_STORED);

    defaults.SourceDataComplete();
    std::int32_t copies = 0;
    EXPECT_EQ(overridden.GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
    EXPECT_EQ(copies, 7);  // the overridden group keeps the user's value
    EXPECT_EQ(overridden.GetOptionValue(kSides, sides), Settings::READ_SPECIFIED);
    EXPECT_EQ(sides, ValueId(5420));  // everything else follows the standard defaults
    // Once the overridden kind is active, the standard store is no longer active.
    EXPECT_FALSE(standard.IsActive());
}
