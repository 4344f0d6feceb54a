/*
 * Holds the restriction entries read from the "context-based-restrictions" list and answers
 * questions across them. PopulateFromSettings rebuilds one entry per list item, in list order,
 * against the given job context. DeclareApplicationValues is a static pass over the same items
 * that only registers their application names. The user, time and target-feature queries look only
 * at active entries, while the value, application and date-time collections take every entry.
 * AddCbrConstraints sums what each entry builds.
 */
#include "pdcore/datamodel/cbrs/CbrList.h"

#include <algorithm>
#include <set>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

std::unique_ptr<CbrList> CbrList::CreateFromSettings(const Settings& settings, const CbrJobContext& job,
                                                     const IConstraintMsgGenerator* generator) {
    auto created = std::make_unique<CbrList>();
    created->PopulateFromSettings(settings, job, generator);
    return created;
}

void CbrList::PopulateFromSettings(const Settings& settings, const CbrJobContext& job,
                                   const IConstraintMsgGenerator* generator) {
    // Cleared first, so a missing or wrongly typed list leaves no entries rather than the old
    // ones.
    m_instances.clear();
    const SettingIdWithContext list{FeatureId(CbrIds::kContextBasedRestrictions)};
    const AttributeValue* value = settings.GetAttributeValue(list);
    // Anything other than a list of values at this path means there are no restrictions.
    if (value == nullptr || value->GetAttributeValueType() != AVTE_LISTOFVALUES) return;
    // The cast relies on the type check on the line above.
    const std::size_t count = static_cast<const ListOfValues&>(*value).GetNumberOfAttributes();
    m_instances.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        SettingIdWithContext entry(list);
        // Each entry path is the list path with the item index pushed; the third item gets item id
        // 2.
        entry.PushListOfValuesItemId(ListOfValuesItemId(static_cast<std::uint32_t>(i)));
        // Every item gets an instance, even one whose context does not apply now; such instances
        // are stored but inactive.
        m_instances.push_back(CbrInstance::CreateFromSettings(entry, settings, job, generator));
    }
}

void CbrList::DeclareApplicationValues(const Settings& settings) {
    const SettingIdWithContext list{FeatureId(CbrIds::kContextBasedRestrictions)};
    const AttributeValue* value = settings.GetAttributeValue(list);
    if (value == nullptr || value->GetAttributeValueType() != AVTE_LISTOFVALUES) return;
    const std::size_t count = static_cast<const ListOfValues&>(*value).GetNumberOfAttributes();
    for (std::size_t i = 0; i < count; ++i) {
        SettingIdWithContext context(list);
        context.PushListOfValuesItemId(ListOfValuesItemId(static_cast<std::uint32_t>(i)));
        // Only each item's "context" child is visited; its restrictions are not read here.
        context.PushSetting(FeatureId(CbrIds::kContext));
        CbrContext::DeclareApplicationValues(context, settings);
    }
}

const CbrList::InstancePtr& CbrList::GetCbrInstance(std::size_t index) const {
    if (index >= m_instances.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "CbrList::GetCbrInstance",
                          KavonUtilities::SafeFormatString("entry %zu of %zu", index, m_instances.size()));
    }
    return m_instances[index];
}

void CbrList::AddCbrInstance(InstancePtr instance) {
    // A null pointer is dropped, so every stored pointer can be dereferenced without a check.
    if (instance) m_instances.push_back(std::move(instance));
}

std::vector<CbrList::InstancePtr> CbrList::GetCbrInstancesByTargetFeature(const FeatureId& feature) const {
    std::vector<InstancePtr> found;
    for (const InstancePtr& instance : m_instances) {
        // Inactive entries are skipped, so a feature restricted only by entries that do not apply
        // now gives an empty result.
        if (!instance->IsActive()) continue;
        const auto& restrictions = instance->GetCbrRestrictionList().GetCbrRestrictions();
        if (std::any_of(restrictions.begin(), restrictions.end(), [&](const CbrRestriction& restriction) {
                // Only the feature enum is compared, not the rest of the path, so restrictions on
                // the same feature at different paths all match.
                return restriction.GetFeature().GetFeatureId().GetFeatureEnum() == feature.GetFeatureEnum();
            })) {
            found.push_back(instance);
        }
    }
    return found;
}

std::vector<ValueId> CbrList::GetAllRestrictedValues() const {
    // The set removes duplicates and sorts, so a value restricted by two entries appears once and
    // the result is in ValueId order.
    std::set<ValueId> values;
    for (const InstancePtr& instance : m_instances) {
        // Inactive entries count here, unlike in GetCbrInstancesByTargetFeature.
        for (const CbrRestriction& restriction : instance->GetCbrRestrictionList().GetCbrRestrictions()) {
            values.insert(restriction.GetRestrictionValues().begin(), restriction.GetRestrictionValues().end());
        }
    }
    return {values.begin(), values.end()};
}

std::vector<ValueId> CbrList::GetAllApplicationRelatedValues() const {
    std::set<ValueId> values;
    for (const InstancePtr& instance : m_instances) {
        for (const ValueId& value : instance->GetCbrContext().GetApplicationRelatedValues()) values.insert(value);
    }
    return {values.begin(), values.end()};
}

JobCreationTimes CbrList::GetAllRestrictedDateTimes() const {
    std::vector<JobCreationTimes::EntryPtr> entries;
    for (const InstancePtr& instance : m_instances) {
        // Entries without a time restriction hold a null pointer and are skipped.
        if (const auto& times = instance->GetCbrContext().GetRestrictionTimes()) {
            for (std::size_t i = 0; i < times->GetNumberOfJobCreationTimeEntries(); ++i) {
                entries.push_back(times->GetJobCreationTimeEntry(i));
            }
        }
    }
    JobCreationTimes all(std::move(entries));
    // Merged once over the entries of all instances together, not per instance.
    all.Merge();
    return all;
}

bool CbrList::IsCurrentUserRestricted() const {
    return std::any_of(m_instances.begin(), m_instances.end(), [](const InstancePtr& instance) {
        // any_of stops at the first match; an empty list gives false.
        return instance->IsActive() && instance->GetCbrContext().IsUserRestricted();
    });
}

bool CbrList::IsCurrentTimeRestricted() const {
    return std::any_of(m_instances.begin(), m_instances.end(), [](const InstancePtr& instance) {
        return instance->IsActive() && instance->GetCbrContext().DoesTimeRestrictionApply();
    });
}

std::size_t CbrList::AddCbrConstraints(CbrConstraintServices& services, bool buildOnly) const {
    std::size_t built = 0;
    // buildOnly is passed to every entry; the sum counts constraints built, and with buildOnly set
    // none of them is entered.
    for (const InstancePtr& instance : m_instances) built += instance->AddCbrConstraint(services, buildOnly);
    return built;
}

}  // namespace pdcore
