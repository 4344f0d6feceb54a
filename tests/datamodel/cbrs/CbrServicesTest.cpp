/*
 * Exercises context-based restrictions end to end on the sample product: the fixture loads a
 * DataModelManager at a fixed local time, writes one restriction entry into the manager's own
 * restriction settings, then builds restrictions from those settings and applies them to the
 * current settings. The calls run in a set order: Populate fixes the registry path and clock
 * before population, the colour is chosen, the restriction is written, and only then does Apply
 * build and enforce it. The tests check the forced value, the time-restricted flag, the disabled
 * option and its message, the per-feature description and the report text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "datamodel/cbrs/RestrictionStore.h"
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using Writer = pdcore::cbrtest::RestrictionWriter;

namespace {

// The restricted feature, shared by every helper and test below.
const FeatureIdWithContext kColor{FeatureId(CKString("color-effects-type"))};

// The sample product, with colour restricted on weekdays from 08:00 to 18:00 for everybody.
class CbrServicesTest : public ::testing::Test {
protected:
    CbrServicesTest()
        : strings(CKString("sample-office")), manager(DM_MODE_DOCUMENT, CKString(), strings, false, false) {}

    void Populate(const char* at) {
        // The registry database lives under the test temp directory; the final 1 overwrites any
        // value the environment already holds.
        setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + "cbr-services-registry.db").c_str(), 1);
        // The clock override must be in place before restrictions are built, so whether the
        // weekday window applies depends only on the time string passed in.
        manager.GetCbrDataSourceRef().SetLocalTimeOverride(KDateTime::FromIsoString(CKString(at)));
        std::vector<DataSource*> sources{&sample};
        manager.PopulateFromSourceData(sources);
    }
    void RestrictColourOnWorkdays() {
        Writer writer(manager.GetCbrServices().GetCbrSpecificSettings());
        // Entry 0, job-creation-times item 0: Monday to Friday, seconds 28800 to 64800, which are
        // 08:00 and 18:00.
        writer.Time(0, 0, {"monday", "tuesday", "wednesday", "thursday", "friday"}, {{28800, 64800}});
        // In the same entry 0, the value "color" of the colour feature becomes restricted while
        // that time window holds.
        writer.Restrict(0, "color-effects-type", {"color"});
    }
    void Apply() {
        // Building reads the settings store written above; applying then pushes the result into
        // the manager, so swapping the two calls would apply stale or empty restrictions.
        manager.GetCbrServices().BuildFromSettings();
        manager.GetCbrServices().ApplyToCurrentSettings(manager);
    }
    std::string Colour() { return manager.GetOptionFeature(kColor).GetValue().GetValueName().str(); }
    void SetColour(const char* name) {
        manager.GetOptionFeature(kColor).SetValue(ValueId(kColor.GetFeatureId(), CKString(name)));
    }

    ProductStringLoader strings;
    DataModelManager manager;
    SampleProductDataSource sample;
};

}  // namespace

TEST_F(CbrServicesTest, DuringWorkingHoursColourIsForcedAwayWithTheRestrictionMessage) {
    // 2026-12-14 is a Monday, and 10:00 lies inside 08:00 to 18:00, so the restriction is in
    // force.
    Populate("2026-12-14 10:00:00");
    SetColour("color");
    RestrictColourOnWorkdays();
    Apply();
    EXPECT_EQ(Colour(), "monochrome-grayscale");
    bool timeRestricted = false;
    EXPECT_TRUE(
        manager.GetBooleanFeature(FeatureIdWithContext(FeatureId(CbrIds::kTimeRestricted))).GetValue(timeRestricted));
    EXPECT_TRUE(timeRestricted);

    // Choosing colour again does not get past the restriction.
    SetColour("color");
    // The restriction stays enforced after Apply, so a later choice of the restricted value is
    // moved off again.
    EXPECT_EQ(Colour(), "monochrome-grayscale");

    // The capabilities node is owned here, and the cast fails when the feature does not describe
    // itself as options.
    std::unique_ptr<CapabilitiesNode> node = manager.GetOptionFeature(kColor).GetCapabilities();
    const auto* options = dynamic_cast<const OptionCapability*>(node.get());
    ASSERT_NE(options, nullptr);
    bool found = false;
    for (std::size_t i = 0; i < options->GetNumberOfValues(); ++i) {
        const OptionWithState& option = options->GetOptionWithState(i);
        if (option.GetValueId().GetValueName() != "color") continue;
        found = true;
        EXPECT_TRUE(option.IsDisabled());
        const std::string message = option.GetInterpretedState().GetCbrBtnMsg().str();
        EXPECT_NE(message.find("Restricted by your administrator"), std::string::npos) << message;
        EXPECT_NE(message.find("08:00 to 18:00"), std::string::npos) << message;
    }
    EXPECT_TRUE(found);
    EXPECT_NE(manager.GetCbrServices().GetCbrDescriptionForSingleFeature(kColor.GetFeatureId()).str().find("Monday"),
              std::string::npos);
}

TEST_F(CbrServicesTest, OnASundayNightColourStays) {
    // Sunday 23:00 falls outside the weekday list, so the restriction exists but is not in force.
    Populate("2026-12-13 23:00:00");
    SetColour("color");
    RestrictColourOnWorkdays();
    Apply();
    EXPECT_EQ(Colour(), "color");
    // The per-feature description stays empty while the restriction is out of force, yet the
    // report still lists it with a marker.
    EXPECT_EQ(manager.GetCbrServices().GetCbrDescriptionForSingleFeature(kColor.GetFeatureId()), CKString());
    EXPECT_NE(manager.GetCbrServices().GetCbrReportForUi().str().find("[does not apply now]"), std::string::npos);
}

TEST_F(CbrServicesTest, WithoutRestrictionsTheComputedSettingsStayAway) {
    Populate("2026-12-14 10:00:00");
    Apply();
    // With no restriction at all, the time-restricted setting is never written, so the lookup
    // finds nothing rather than a false value.
    EXPECT_EQ(
        manager.GetCurrentSettingsRef().GetAttributeValue(SettingIdWithContext(FeatureId(CbrIds::kTimeRestricted))),
        nullptr);
    EXPECT_EQ(manager.GetCbrServices().GetCbrReportForUi(), CKString("No restrictions apply."));
}
