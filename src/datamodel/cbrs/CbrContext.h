#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/datamodel/cbrs/CbrJobContext.h"
#include "pdcore/datamodel/cbrs/JobCreationTimes.h"

namespace pdcore {

class CbrConstraintServices;

// The context of one restriction entry (its "context" collection) evaluated for the current job:
// whether its user, applications and times apply now.
class CbrContext {
public:
    CbrContext() = default;

    // From the "context" collection at the path; a missing collection gives a context that names
    // nothing.
    static std::unique_ptr<CbrContext> CreateFromSettings(const SettingIdWithContext& context, const Settings& settings,
                                                          const CbrJobContext& job);
    void PopulateFromSettings(const SettingIdWithContext& context, const Settings& settings, const CbrJobContext& job);

    // The "creator-name-pdl" value of an application name (created when the vocabulary lacks it).
    static ValueId GetApplicationValue(const CKString& name);
    // Makes the applications the context at the path names known as "creator-name-pdl" values, so
    // that the current application can be recognised as one of them.
    static void DeclareApplicationValues(const SettingIdWithContext& context, const Settings& settings);

    bool DoesContextApplyRightNow() const noexcept { return m_appliesRightNow; }
    bool IsUserRestricted() const noexcept { return m_userRestricted; }
    bool NamesUser() const noexcept { return m_namesUser; }
    const CKString& GetUserName() const noexcept { return m_userName; }
    bool IsCurrentApplicationRetricted() const noexcept { return m_currentApplicationRestricted; }
    bool AreThereRestrictedApplications() const noexcept { return m_thereAreRestrictedApplications; }
    const std::vector<ValueId>& GetRestrictedApplications() const noexcept { return m_restrictedApplications; }
    bool AreThereUnrestrictedApplications() const noexcept { return m_thereAreUnrestrictedApplications; }
    const std::vector<ValueId>& GetApplicationsThatAreNotRestricted() const noexcept {
        return m_unrestrictedApplications;
    }
    bool ContainsTimeRestriction() const noexcept { return m_containsTimeRestriction; }
    bool DoesTimeRestrictionApply() const noexcept { return m_timeRestrictionApplies; }
    // Null without a time restriction.
    const std::shared_ptr<JobCreationTimes>& GetRestrictionTimes() const noexcept { return m_restrictionTimes; }
    // The applications the context names, restricted and unrestricted.
    std::vector<ValueId> GetApplicationRelatedValues() const;

    // The trigger of the entry's constraints, joined into `condition` with AND; nothing when the
    // context does not apply now or names nothing to compare. With invert set, each comparison
    // is inverted (see CbrConstraintServices::GetCbrComparisonEnum).
    void PopulateConstraintCondition(const CbrConstraintServices& services, bool invert,
                                     std::optional<Condition>& condition) const;

    CKString GetDumpDisplayString() const;
    friend bool operator==(const CbrContext& a, const CbrContext& b);

private:
    bool m_appliesRightNow = false;
    bool m_userRestricted = false;
    bool m_namesUser = false;
    CKString m_userName;
    bool m_currentApplicationRestricted = false;
    bool m_thereAreRestrictedApplications = false;
    std::vector<ValueId> m_restrictedApplications;
    bool m_thereAreUnrestrictedApplications = false;
    std::vector<ValueId> m_unrestrictedApplications;
    bool m_containsTimeRestriction = false;
    bool m_timeRestrictionApplies = false;
    std::shared_ptr<JobCreationTimes> m_restrictionTimes;
};

}  // namespace pdcore
