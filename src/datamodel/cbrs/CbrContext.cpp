/*
 * Reads one restriction context from the settings and decides whether it applies to the current
 * job. It records the user the context names, the applications it restricts or exempts, and its
 * day-and-time window, and compares each with the job's user, application and local time.
 * PopulateFromSettings must run first (CreateFromSettings does so); PopulateConstraintCondition
 * then turns the parts that apply into conditions joined onto the caller's condition through
 * CbrConstraintServices. Application names become values of the creator-name-pdl feature, created
 * on demand, so the document's lists and the job's application compare as the same ValueIds.
 */
#include "pdcore/datamodel/cbrs/CbrContext.h"

#include <algorithm>

#include "pdcore/constraintengine/ValSet.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrSettingsReads.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Applications are compared as values of "creator-name-pdl", whatever feature the document's
// values were read for.
std::vector<ValueId> ReadApplications(const Settings& settings, const SettingIdWithContext& list) {
    // Each name read is mapped to a creator-name-pdl value, which is created if missing, so an
    // application named in either list compares by enumeration.
    std::vector<ValueId> applications;
    for (const ValueId& value : CbrSettingsReads::GetValueIds(settings, list)) {
        applications.push_back(CbrContext::GetApplicationValue(value.GetValueName()));
    }
    return applications;
}

bool Contains(const std::vector<ValueId>& values, const ValueId& value) {
    // A linear search using ValueId equality, which compares enumerations only.
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

std::unique_ptr<CbrContext> CbrContext::CreateFromSettings(const SettingIdWithContext& context,
                                                           const Settings& settings, const CbrJobContext& job) {
    auto created = std::make_unique<CbrContext>();
    created->PopulateFromSettings(context, settings, job);
    return created;
}

// Resets every field before reading, so a reused object keeps nothing from an earlier context.
void CbrContext::PopulateFromSettings(const SettingIdWithContext& context, const Settings& settings,
                                      const CbrJobContext& job) {
    *this = CbrContext();
    // 1. The user.
    CKString user;
    // A user counts as named whenever the setting is stored at all; the job's user matches only
    // when it is non-empty and equal, so an empty job user never matches.
    if (settings.GetStringValue(FeatureIdWithContext(CbrSettingsReads::Child(context, CbrIds::kUserName)), user) !=
        Settings::READ_NOT_STORED) {
        m_namesUser = true;
        m_userName = user;
        m_userRestricted = !job.userName.IsEmpty() && user == job.userName;
    }
    // 2. The applications.
    m_restrictedApplications = ReadApplications(settings, CbrSettingsReads::Child(context, CbrIds::kApplications));
    m_thereAreRestrictedApplications = !m_restrictedApplications.empty();
    m_unrestrictedApplications =
        ReadApplications(settings, CbrSettingsReads::Child(context, CbrIds::kApplicationsAllBut));
    m_thereAreUnrestrictedApplications = !m_unrestrictedApplications.empty();
    // 3. Whether the current application is one of those restricted.
    if (m_thereAreUnrestrictedApplications) {
        // The all-but list takes precedence: when it is present, the current application is
        // restricted unless it is listed there, and the plain list plays no part in this decision.
        m_currentApplicationRestricted = !Contains(m_unrestrictedApplications, job.application);
    } else if (m_thereAreRestrictedApplications) {
        // With neither list present, the flag keeps its reset value.
        m_currentApplicationRestricted = Contains(m_restrictedApplications, job.application);
    }
    // 4. The days and times, in local time once shifted by the device clock's difference.
    m_restrictionTimes = JobCreationTimes::CreateFromSettings(
        CbrSettingsReads::Child(context, CbrIds::kJobCreationTimes), settings, job.deviceTimeDelta);
    // When there is no times setting, m_restrictionTimes stays empty and both time flags stay
    // false.
    if (m_restrictionTimes) {
        m_containsTimeRestriction = true;
        m_timeRestrictionApplies = m_restrictionTimes->IsDayAndTimeRestricted(job.localTime);
    }
    // Everything the context names must hold for it to apply; a context naming nothing applies
    // but gives no trigger.
    const bool namesApplications = m_thereAreRestrictedApplications || m_thereAreUnrestrictedApplications;
    // For example, a context naming user ann and applications {A} applies to ann printing from A,
    // but not to ann printing from B or to another user printing from A.
    m_appliesRightNow = (!m_namesUser || m_userRestricted) && (!namesApplications || m_currentApplicationRestricted) &&
                        (!m_containsTimeRestriction || m_timeRestrictionApplies);
}

ValueId CbrContext::GetApplicationValue(const CKString& name) {
    // Creates the value under creator-name-pdl when the name is new.
    return ValueId::GetValueIdForStringValue(FeatureId(CbrIds::kCreatorNamePdl), name);
}

void CbrContext::DeclareApplicationValues(const SettingIdWithContext& context, const Settings& settings) {
    for (const std::int32_t list : {CbrIds::kApplications, CbrIds::kApplicationsAllBut}) {
        // The result is discarded; the call is made for its side effect of creating the
        // application values under creator-name-pdl.
        ReadApplications(settings, CbrSettingsReads::Child(context, list));
    }
}

std::vector<ValueId> CbrContext::GetApplicationRelatedValues() const {
    // Restricted applications come first, then the all-but ones; a name in both lists appears
    // twice.
    std::vector<ValueId> values = m_restrictedApplications;
    values.insert(values.end(), m_unrestrictedApplications.begin(), m_unrestrictedApplications.end());
    return values;
}

void CbrContext::PopulateConstraintCondition(const CbrConstraintServices& services, bool invert,
                                             std::optional<Condition>& condition) const {
    // A context that does not apply to this job adds nothing and leaves the caller's condition as
    // it was.
    if (!m_appliesRightNow) return;
    // Inverting turns each "is set to" below into "is not set to", and turns the all-but condition
    // from "is not set to" into "is set to".
    const tagComparisonEnum comparison = CbrConstraintServices::GetCbrComparisonEnum(CMP_IS_SET_TO, invert);
    const ConstrainableFeature application{FeatureId(CbrIds::kCreatorNamePdl)};
    // Set only when the context names the job's user, so a context without a user adds no user
    // condition.
    if (m_userRestricted) {
        CbrConstraintServices::AddOrAssignCondition(
            condition,
            services.BuildCondition(ConstrainableFeature(FeatureId(CbrIds::kUserRestricted)), comparison, true));
    }
    // Both application conditions can be added, and each is joined onto the rest.
    if (m_thereAreRestrictedApplications) {
        CbrConstraintServices::AddOrAssignCondition(
            condition, services.BuildCondition(application, comparison, ValSet(m_restrictedApplications)));
    }
    if (m_thereAreUnrestrictedApplications) {
        CbrConstraintServices::AddOrAssignCondition(
            condition,
            services.BuildCondition(application, CbrConstraintServices::GetCbrComparisonEnum(CMP_IS_NOT_SET_TO, invert),
                                    ValSet(m_unrestrictedApplications)));
    }
    // Added only when the window covers the job's local time; m_appliesRightNow already requires
    // this whenever a time restriction exists.
    if (m_timeRestrictionApplies) {
        CbrConstraintServices::AddOrAssignCondition(
            condition,
            services.BuildCondition(ConstrainableFeature(FeatureId(CbrIds::kTimeRestricted)), comparison, true));
    }
}

CKString CbrContext::GetDumpDisplayString() const {
    // For example: "CbrContext{applies; user=ann (current); applications='A'}".
    CKString text("CbrContext{");
    text += m_appliesRightNow ? "applies" : "does not apply";
    if (m_namesUser) text += "; user=" + m_userName + (m_userRestricted ? " (current)" : "");
    if (m_thereAreRestrictedApplications)
        text += "; applications=" + ValueId::GetSemaDisplayStringForValueList(m_restrictedApplications);
    if (m_thereAreUnrestrictedApplications)
        text += "; all but=" + ValueId::GetSemaDisplayStringForValueList(m_unrestrictedApplications);
    if (m_restrictionTimes) text += "; " + m_restrictionTimes->GetDumpDisplayString();
    text += "}";
    return text;
}

bool operator==(const CbrContext& a, const CbrContext& b) {
    // Times compare by content when both sides have them and count as equal when both lack them;
    // if only one side has them, the contexts differ.
    const bool sameTimes = a.m_restrictionTimes && b.m_restrictionTimes
                               ? *a.m_restrictionTimes == *b.m_restrictionTimes
                               : !a.m_restrictionTimes && !b.m_restrictionTimes;
    // The m_thereAre flags are not compared because they follow from whether the application lists
    // are empty.
    return a.m_appliesRightNow == b.m_appliesRightNow && a.m_userRestricted == b.m_userRestricted &&
           a.m_namesUser == b.m_namesUser && a.m_userName == b.m_userName &&
           a.m_currentApplicationRestricted == b.m_currentApplicationRestricted &&
           a.m_restrictedApplications == b.m_restrictedApplications &&
           a.m_unrestrictedApplications == b.m_unrestrictedApplications &&
           a.m_containsTimeRestriction == b.m_containsTimeRestriction &&
           a.m_timeRestrictionApplies == b.m_timeRestrictionApplies && sameTimes;
}

}  // namespace pdcore
