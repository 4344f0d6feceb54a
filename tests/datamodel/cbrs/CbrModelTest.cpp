/*
 * Exercises reading restriction entries from a settings store into a CbrList and turning them into
 * constraints. The fixture writes entries through the writer and fixes the job's user, application
 * and local time. Read rebuilds the list from the store against that job, so whether an entry is
 * active depends on both the entries and the job. RecordingServices captures each constraint
 * request with its trigger and target conditions, which lets tests inspect the built conditions.
 * Further tests cover comparison inversion, device clock rounding, out-of-range index errors and
 * the aggregate lists of values, applications and times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/cbrs/RestrictionStore.h"
#include "pdcore/constraintengine/ComplexCondition.h"
#include "pdcore/constraintengine/DisableCondition.h"
#include "pdcore/constraintengine/SimpleConditions.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"
#include "pdcore/datamodel/cbrs/CbrList.h"
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/KDateTime.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using Writer = pdcore::cbrtest::RestrictionWriter;

namespace {

// Records what would be entered instead of entering it.
class RecordingServices : public CbrConstraintServices {
public:
    RecordingServices() : CbrConstraintServices(nullptr, nullptr) {}
    void AddConstraintToSystem(const std::shared_ptr<IConstraintMsgRequest>& request, const Condition& trigger,
                               const Condition& target) override {
        requests.push_back(request);
        triggers.push_back(trigger);
        targets.push_back(target);
    }
    // The three vectors grow together, so index i in each belongs to the same call.
    std::vector<std::shared_ptr<IConstraintMsgRequest>> requests;
    std::vector<Condition> triggers;
    std::vector<Condition> targets;
};

// Builds the value the job carries for its creating application, under the kCreatorNamePdl
// feature, so it compares equal to application values from the entries.
ValueId Application(const char* name) {
    return ValueId(FeatureId(CbrIds::kCreatorNamePdl), CKString(name));
}

class CbrModelTest : public ::testing::Test {
protected:
    // Fixes the user, an application that no entry names, and a local time, so activity checks
    // give the same answer on every run.
    CbrModelTest() {
        job.userName = "alice";
        job.application = Application("unknown-application");
        job.localTime = KDateTime::FromParts(2026, 12, 14, 10, 0).ToTm();  // a Monday
    }

    // Builds a new list on each call, so a change to job takes effect only on the next Read.
    CbrList Read() {
        CbrList list;
        list.PopulateFromSettings(*store, job, nullptr);
        return list;
    }

    std::unique_ptr<Settings> store = cbrtest::MakeRestrictionStore();
    // The writer binds to *store, so store must be declared before it, since members are
    // initialized in declaration order.
    Writer writer{*store};
    CbrJobContext job;
};

}  // namespace

TEST_F(CbrModelTest, AnAllButListSparesTheApplicationsItNames) {
    // A true third argument makes entry 0 an all-but list; entry 1 is a plain list naming the same
    // application.
    writer.Applications(0, {"explorer"}, true);
    writer.Restrict(0, "color-effects-type", {"color"});
    writer.Applications(1, {"explorer"});
    writer.Restrict(1, "color-effects-type", {"color"});
    const struct {
        const char* application;
        bool allButApplies;
        bool listApplies;
    } cases[] = {{"explorer", false, true}, {"unknown-application", true, false}};
    for (const auto& test : cases) {
        job.application = Application(test.application);
        const CbrList list = Read();
        ASSERT_EQ(list.GetNumberOfCbrInstances(), 2u);
        EXPECT_EQ(list.GetCbrInstance(0)->GetCbrContext().IsCurrentApplicationRetricted(), test.allButApplies)
            << test.application;
        EXPECT_EQ(list.GetCbrInstance(0)->IsActive(), test.allButApplies) << test.application;
        EXPECT_EQ(list.GetCbrInstance(1)->IsActive(), test.listApplies) << test.application;
    }
}

TEST_F(CbrModelTest, AUserEntryAppliesOnlyToThatUser) {
    writer.User(0, "alice");
    writer.Restrict(0, "color-effects-type", {"color"});
    writer.User(1, "bob");
    writer.Restrict(1, "color-effects-type", {"color"});
    const CbrList list = Read();
    EXPECT_TRUE(list.GetCbrInstance(0)->IsActive());
    EXPECT_TRUE(list.GetCbrInstance(0)->GetCbrContext().IsUserRestricted());
    EXPECT_FALSE(list.GetCbrInstance(1)->IsActive());
    EXPECT_TRUE(list.IsCurrentUserRestricted());

    RecordingServices services;
    // The return value is the number of constraints entered: the inactive entry for the other user
    // enters none, and the active entry enters one.
    EXPECT_EQ(list.GetCbrInstance(1)->AddCbrConstraint(services, false), 0u);
    EXPECT_EQ(list.GetCbrInstance(0)->AddCbrConstraint(services, false), 1u);
    ASSERT_EQ(services.triggers.size(), 1u);
    // The trigger is a single-value condition requiring kUserRestricted to be set.
    const auto* trigger = dynamic_cast<const SingleValueCondition*>(services.triggers[0].GetICondition().get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetConstrainableFeature().GetFeatureId().GetFeatureEnum(), CbrIds::kUserRestricted);
    EXPECT_EQ(trigger->GetComparisonEnum(), CMP_IS_SET_TO);
    // The instance itself is the request passed along with its constraint.
    EXPECT_EQ(services.requests[0].get(), list.GetCbrInstance(0).get());
}

TEST_F(CbrModelTest, AnEntryWhoseContextNamesNothingAddsNoConstraint) {
    writer.Restrict(0, "color-effects-type", {"color"});
    const CbrList list = Read();
    ASSERT_EQ(list.GetNumberOfCbrInstances(), 1u);
    std::optional<Condition> trigger;
    RecordingServices services;
    // A context with no user, application or time yields no trigger, and without a trigger no
    // constraint or target is recorded.
    list.GetCbrInstance(0)->GetCbrContext().PopulateConstraintCondition(services, false, trigger);
    EXPECT_FALSE(trigger.has_value());
    EXPECT_EQ(list.GetCbrInstance(0)->AddCbrConstraint(services, false), 0u);
    EXPECT_TRUE(services.targets.empty());
}

TEST_F(CbrModelTest, EveryConditionOfTheContextJoinsTheTrigger) {
    writer.User(0, "alice");
    writer.Applications(0, {"unknown-application"});
    // The range 28800 to 64800 seconds spans 8:00 to 18:00, so the fixture's 10:00 falls inside
    // it.
    writer.Time(0, 0, {"monday"}, {{28800, 64800}});
    writer.Restrict(0, "color-effects-type", {"color"});
    // A true last argument makes sides an allowed-values list, the opposite sense of the color
    // list.
    writer.Restrict(0, "sides", {"one-sided"}, true);
    const CbrList list = Read();
    ASSERT_TRUE(list.GetCbrInstance(0)->IsActive());
    EXPECT_TRUE(list.IsCurrentTimeRestricted());
    RecordingServices services;
    // One constraint is entered per restriction, so two restrictions give two.
    EXPECT_EQ(list.AddCbrConstraints(services), 2u);
    ASSERT_EQ(services.targets.size(), 2u);
    // user AND application AND time.
    const auto* trigger = dynamic_cast<const ComplexCondition*>(services.triggers[0].GetICondition().get());
    ASSERT_NE(trigger, nullptr);
    for (const std::int32_t feature : {CbrIds::kUserRestricted, CbrIds::kCreatorNamePdl, CbrIds::kTimeRestricted}) {
        EXPECT_TRUE(trigger->DoesFeatureParticipate(FeatureIdWithContext(FeatureId(feature)))) << feature;
    }
    // Restricted values are unavailable; so is everything but the only allowed values.
    const auto* restricted = dynamic_cast<const DisableCondition*>(services.targets[0].GetICondition().get());
    const auto* allowed = dynamic_cast<const DisableCondition*>(services.targets[1].GetICondition().get());
    ASSERT_NE(restricted, nullptr);
    ASSERT_NE(allowed, nullptr);
    EXPECT_EQ(restricted->GetIncludeOrExcludeEnum(), SIOE_INCLUDE);
    EXPECT_EQ(restricted->GetConstrainableFeature().GetFeatureId().GetFeatureEnum(), CbrIds::kColorEffectsType);
    EXPECT_EQ(allowed->GetIncludeOrExcludeEnum(), SIOE_EXCLUDE);
    EXPECT_TRUE(allowed->GetValSet().Contains(ValueId(FeatureId(CKString("sides")), CKString("one-sided"))));

    // Outside its hours the entry does not apply and enters nothing.
    job.localTime = KDateTime::FromParts(2026, 12, 14, 19, 0).ToTm();
    RecordingServices evening;
    // The list is read again because it reflects the job only as it was at read time.
    EXPECT_EQ(Read().AddCbrConstraints(evening), 0u);
    EXPECT_FALSE(Read().IsCurrentTimeRestricted());
}

TEST_F(CbrModelTest, BuildOnlyBuildsTheConditionsButEntersNothing) {
    // The range 0 to 86400 seconds covers the whole day, so the entry applies at the fixture's
    // hour.
    writer.Time(0, 0, {}, {{0, 86400}});
    writer.Restrict(0, "color-effects-type", {"color"});
    const CbrList list = Read();
    RecordingServices services;
    // With true the constraint is built and counted but not recorded; with false the same single
    // constraint is entered.
    EXPECT_EQ(list.AddCbrConstraints(services, true), 1u);
    EXPECT_TRUE(services.targets.empty());
    EXPECT_EQ(list.AddCbrConstraints(services, false), 1u);
    EXPECT_EQ(services.targets.size(), 1u);
}

TEST_F(CbrModelTest, ComparisonsInvertToTheirOpposite) {
    const struct {
        tagComparisonEnum given;
        bool invert;
        tagComparisonEnum expected;
    } cases[] = {
        {CMP_IS_SET_TO, false, CMP_IS_SET_TO},
        {CMP_IS_SET_TO, true, CMP_IS_NOT_SET_TO},
        {CMP_IS_NOT_SET_TO, true, CMP_IS_SET_TO},
        {CMP_IS_SMALLER_THAN, true, CMP_IS_SET_TO},
        {CMP_IS_SMALLER_THAN, false, CMP_IS_SMALLER_THAN},
    };
    // Inversion swaps IS_SET_TO and IS_NOT_SET_TO; a smaller-than comparison becomes IS_SET_TO
    // when inverted and stays unchanged when not.
    for (const auto& test : cases) {
        EXPECT_EQ(CbrConstraintServices::GetCbrComparisonEnum(test.given, test.invert), test.expected)
            << test.given << " " << test.invert;
    }
}

TEST_F(CbrModelTest, DeviceClockDifferencesCloseToWholeHoursRoundToThem) {
    const struct {
        std::int32_t given;
        std::int32_t expected;
    } cases[] = {{3500, 3600}, {-7390, -7200}, {1800, 1800}, {3600, 3600}, {-3600, -3600},
                 {3811, 3811}, {3810, 3600},   {100, 0},     {0, 0},       {-211, -211}};
    // The rows show a 210-second window around each whole hour. 3500 is 100 short of 3600 and
    // rounds up, 3810 is 210 past and rounds down, and 3811 is 211 past and stays. -7390 is 190
    // from -7200 and rounds to it. 1800 lies midway and stays, 100 rounds to 0, and -211 stays.
    for (const auto& test : cases) {
        EXPECT_EQ(CbrServices::GetRoundedDeviceTimeDelta(test.given), test.expected) << test.given;
    }
}

TEST_F(CbrModelTest, IndexAccessPastTheEndThrows) {
    writer.Time(0, 0, {}, {{0, 100}});
    writer.Restrict(0, "color-effects-type", {"color"});
    const CbrList list = Read();
    try {
        // The list holds one instance, so index 1 is past the end; the error names the method that
        // threw.
        list.GetCbrInstance(1);
        FAIL() << "no exception";
    } catch (const ExceptionIndexOutOfBounds& error) {
        EXPECT_EQ(error.GetFunctionName(), CKString("CbrList::GetCbrInstance"));
    }
    try {
        // The entry holds one restriction, so index 1 is likewise past the end.
        list.GetCbrInstance(0)->GetCbrRestrictionList().GetCbrRestriction(1);
        FAIL() << "no exception";
    } catch (const ExceptionIndexOutOfBounds& error) {
        EXPECT_EQ(error.GetFunctionName(), CKString("CbrRestrictionList::GetCbrRestriction"));
    }
}

TEST_F(CbrModelTest, ListsCollectValuesApplicationsAndTimes) {
    writer.Applications(0, {"explorer"});
    writer.Restrict(0, "color-effects-type", {"color"});
    writer.Time(1, 0, {"monday"}, {{0, 100}});
    writer.Time(2, 0, {"tuesday"}, {{0, 100}});
    writer.Restrict(1, "sides", {"two-sided-long-edge"});
    writer.Restrict(2, "sides", {"two-sided-long-edge"});
    const CbrList list = Read();
    // Entries 1 and 2 restrict the same sides value, so together with color the list holds two
    // distinct values.
    EXPECT_EQ(list.GetAllRestrictedValues().size(), 2u);
    // Only entry 0 names an application.
    EXPECT_EQ(list.GetAllApplicationRelatedValues(), std::vector<ValueId>{Application("explorer")});
    const JobCreationTimes all = list.GetAllRestrictedDateTimes();
    EXPECT_EQ(all.GetNumberOfJobCreationTimeEntries(), 1u);  // same times on two days: one entry
}
