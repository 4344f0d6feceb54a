/*
 * Builds the restriction entries from a settings store of their own, passes their state to the
 * data source, enters their constraints and turns entries into display text. The constructor
 * creates the store around this object's observer manager, and creates the constraint services
 * with this object as their message generator. The list is filled only by BuildFromSettings, which
 * the import also calls; the report and description methods read that list, and
 * ApplyToCurrentSettings depends on the restriction state BuildFromSettings hands to the data
 * source. Every text comes from CbrTexts patterns: restricted values first, then user,
 * applications and times.
 */
#include "pdcore/datamodel/cbrs/CbrServices.h"

#include <cstdlib>

#include "pdcore/datamodel/cbrs/CbrDataSource.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/cbrs/CbrTexts.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

constexpr std::int32_t kSecondsPerHour = 3600;
// How many seconds a clock difference may lie from a whole number of hours and still be rounded to
// it.
constexpr std::int32_t kHourRoundingTolerance = 210;

// The separator goes only between items, so one value gives its text alone and no values give an
// empty string; for example [A, B] with " or " gives "A or B".
CKString JoinValues(const ProductStringLoader& strings, const std::vector<ValueId>& values, const CKString& separator) {
    CKString text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) text += separator;
        text += CbrTexts::GetValueText(strings, values[i].GetValueEnum());
    }
    return text;
}

}  // namespace

CbrServices::CbrServices(CbrDataSource& dataSource, IConstraintsIntegratorMkII* integrator,
                         const IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                         DataModelObserverInterfaces& /*observers*/, const ProductStringLoader& strings)
    : IConstraintMsgGenerator(CMTE_RESTRICTION),
      m_filterCreator(filterCreator),
      m_dataSource(dataSource),
      m_strings(strings),
      m_observerManager(CKString("CbrFeatureChangeObserverManager")) {
    // The record points at m_observerManager, which the header declares before m_settings, so it
    // is already constructed when the store is made here.
    SettingsConstructionRecord record;
    record.instance = SETTINGS_CBRS;
    record.observerManager = &m_observerManager;
    record.filterCreator = &filterCreator;
    record.featurePolicies = &policies;
    m_settings = std::make_unique<Settings>(record);
    // The integrator may be null; the services get this object so they can ask it for the text of
    // a restriction.
    m_constraintServices = std::make_unique<CbrConstraintServices>(integrator, this);
}

CbrServices::~CbrServices() = default;

std::size_t CbrServices::BuildFromSettings() {
    // The current application is looked up among the applications the entries name.
    CbrList::DeclareApplicationValues(*m_settings);
    // The job context decides which entries are built; this object is passed so the list can reach
    // the other services.
    m_list.PopulateFromSettings(*m_settings, m_dataSource.GetJobContext(), this);
    // The data source learns three things: whether any entry exists, whether the current user is
    // restricted and whether the current time is restricted.
    m_dataSource.SetRestrictionState(m_list.GetNumberOfCbrInstances() != 0, m_list.IsCurrentUserRestricted(),
                                     m_list.IsCurrentTimeRestricted());
    // The return value is the count AddCbrConstraints reports.
    return m_list.AddCbrConstraints(*m_constraintServices);
}

void CbrServices::ApplyToCurrentSettings(DataModelFeatureServices& featureServices) {
    // With no restrictions present, the current settings are not touched and no change
    // notifications are queued.
    if (!m_dataSource.AreRestrictionsPresent()) return;
    // The update and the notifications are bracketed by BeginMassSet and EndMassSet, so they are
    // handled together when EndMassSet runs.
    featureServices.BeginMassSet();
    m_dataSource.UpdateCurrentSettings(featureServices);
    // The constraints entered now have not seen the settings that trigger them: report those as
    // changed, so that the engine weighs them even where their values stayed the same.
    for (const std::int32_t feature : {CbrIds::kUserRestricted, CbrIds::kTimeRestricted, CbrIds::kCreatorNamePdl}) {
        featureServices.GetFeatureChangeObserverManagerRef().AddNotification(
            SETTINGS_CURRENT, FeatureIdWithContext(FeatureId(feature)), FEAT_CHANGE_VALUE_CHANGED);
    }
    featureServices.EndMassSet();
}

CKString CbrServices::GenerateMessage(const IConstraintMsgRequest& request) const {
    // Only requests that are CbrInstance objects produce text; any other request type gives an
    // empty string.
    const auto* instance = dynamic_cast<const CbrInstance*>(&request);
    if (instance == nullptr) return CKString();
    return CbrTexts::Format(m_strings, CbrIds::kTextRestrictedBy, {GetInstanceDescription(*instance)});
}

// The parts come in a fixed order: restricted values, " for <user>" when the entry names a user,
// then the application clause, then the times in parentheses; an empty part adds nothing.
CKString CbrServices::GetInstanceDescription(const CbrInstance& instance) const {
    CKString text = GetRestrictedValuesDescription(instance);
    const CbrContext& context = instance.GetCbrContext();
    if (context.NamesUser()) text += " " + CbrTexts::Format(m_strings, CbrIds::kTextForUser, {context.GetUserName()});
    const CKString applications = GetApplicationContextDescription(context);
    if (!applications.IsEmpty()) text += " " + applications;
    const CKString times = GetDateTimeContextDescription(context);
    if (!times.IsEmpty()) text += " (" + times + ")";
    return text;
}

// Each restriction gives one clause, and clauses are joined with "; ". With the fallback texts,
// restricted values A and B of feature F read "F: A or B is not allowed"; otherwise they read "F:
// only A or B is allowed".
CKString CbrServices::GetRestrictedValuesDescription(const CbrInstance& instance) const {
    CKString text;
    const CKString orText = " " + CbrTexts::GetText(m_strings, CbrIds::kTextOr) + " ";
    for (const CbrRestriction& restriction : instance.GetCbrRestrictionList().GetCbrRestrictions()) {
        if (!text.IsEmpty()) text += "; ";
        const CKString feature =
            CbrTexts::GetFeatureText(m_strings, restriction.GetFeature().GetFeatureId().GetFeatureEnum());
        const CKString values = JoinValues(m_strings, restriction.GetRestrictionValues(), orText);
        text += CbrTexts::Format(m_strings,
                                 restriction.AreValuesRestricted() ? CbrIds::kTextNotAllowed : CbrIds::kTextOnlyAllowed,
                                 {feature, values});
    }
    return text;
}

CKString CbrServices::GetApplicationContextDescription(const CbrContext& context) const {
    const CKString orText = " " + CbrTexts::GetText(m_strings, CbrIds::kTextOr) + " ";
    // When an entry has both kinds of application list, only the "any application but" form is
    // used, and the restricted applications are not shown.
    if (context.AreThereUnrestrictedApplications()) {
        return CbrTexts::Format(m_strings, CbrIds::kTextExceptApplications,
                                {JoinValues(m_strings, context.GetApplicationsThatAreNotRestricted(), orText)});
    }
    if (context.AreThereRestrictedApplications()) {
        return CbrTexts::Format(m_strings, CbrIds::kTextForApplications,
                                {JoinValues(m_strings, context.GetRestrictedApplications(), orText)});
    }
    return CKString();
}

CKString CbrServices::GetDateTimeContextDescription(const CbrContext& context) const {
    const auto& times = context.GetRestrictionTimes();
    // An entry without restriction times gives an empty string, and GetInstanceDescription then
    // adds no parentheses.
    return times ? times->GetDescription(m_strings) : CKString();
}

CKString CbrServices::GetCbrReportForUi() const {
    // With no entries, the report is the single "no restrictions" text rather than an empty
    // string.
    if (m_list.GetNumberOfCbrInstances() == 0) return CbrTexts::GetText(m_strings, CbrIds::kTextNoRestrictions);
    CKString report;
    for (std::size_t i = 0; i < m_list.GetNumberOfCbrInstances(); ++i) {
        const CbrInstance& instance = *m_list.GetCbrInstance(i);
        if (!report.IsEmpty()) report += "\n";
        report += instance.IsActive() ? "[applies now] " : "[does not apply now] ";
        report += GetInstanceDescription(instance);
    }
    return report;
}

// Entries are selected by their target feature through the list; each line is the full
// GenerateMessage text, so each begins with the "restricted by" wording.
CKString CbrServices::GetCbrDescriptionForSingleFeature(const FeatureId& feature) const {
    CKString text;
    for (const auto& instance : m_list.GetCbrInstancesByTargetFeature(feature)) {
        if (!text.IsEmpty()) text += "\n";
        text += GenerateMessage(*instance);
    }
    return text;
}

// The work is done in 64 bits, so the absolute value of the lowest 32-bit value cannot overflow.
// Examples: -3700 is 1 hour and 100 seconds away, so it becomes -3600; 3900 is 300 seconds away,
// so it stays 3900; 100 rounds to 0 hours and becomes 0; an exact 7200 is returned unchanged.
std::int32_t CbrServices::GetRoundedDeviceTimeDelta(std::int32_t seconds) noexcept {
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(seconds));
    const std::int64_t hours = (magnitude + kSecondsPerHour / 2) / kSecondsPerHour;
    const std::int64_t away = std::llabs(magnitude - hours * kSecondsPerHour);
    if (away == 0 || away > kHourRoundingTolerance) return seconds;
    const auto rounded = static_cast<std::int32_t>(hours * kSecondsPerHour);
    return seconds < 0 ? -rounded : rounded;
}

}  // namespace pdcore
