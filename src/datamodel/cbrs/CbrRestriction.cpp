/*
 * Holds one restricted feature and turns it into the target condition of a constraint.
 * PopulateConstraintCondition builds either a comparison carrying the rollback value or a disable
 * condition. The comparison comes from CbrConstraintServices, based on whether the values are
 * forbidden or the only ones allowed. The comparison operators give restrictions a full order, so
 * entries can be compared and sorted by their restrictions.
 */
#include "pdcore/datamodel/cbrs/CbrRestriction.h"

#include <tuple>

#include "pdcore/constraintengine/ValSet.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"

namespace pdcore {

using namespace DataModelIds;

CbrRestriction::CbrRestriction(FeatureIdWithContext feature, std::vector<ValueId> values, bool valuesAreRestricted,
                               std::optional<ValueId> rollbackValue)
    : m_feature(std::move(feature)),
      m_values(std::move(values)),
      m_valuesAreRestricted(valuesAreRestricted),
      m_rollback(std::move(rollbackValue)) {}

Condition CbrRestriction::PopulateConstraintCondition(const CbrConstraintServices& services) const {
    const ConstrainableFeature feature(m_feature);
    const tagComparisonEnum comparison =
        CbrConstraintServices::GetCbrComparisonEnum(CMP_IS_SET_TO, m_valuesAreRestricted);
    if (m_rollback) {
        return services.BuildCondition(feature, comparison, ValSet(m_values), ConditionOptions(*m_rollback));
    }
    // The values that may not be chosen are disabled: the engine moves the setting off them, and
    // the user interface shows them unavailable with the restriction's message.
    return services.BuildDisableCondition(feature, comparison, ValSet(m_values));
}

CKString CbrRestriction::GetDumpDisplayString() const {
    CKString text("CbrRestriction{");
    text += m_feature.GetDumpDisplayString();
    text += m_valuesAreRestricted ? " not " : " only ";
    text += ValueId::GetSemaDisplayStringForValueList(m_values);
    if (m_rollback) text += "; rollback " + m_rollback->GetValueName();
    text += "}";
    return text;
}

bool operator==(const CbrRestriction& a, const CbrRestriction& b) {
    return a.m_feature == b.m_feature && a.m_values == b.m_values &&
           a.m_valuesAreRestricted == b.m_valuesAreRestricted && a.m_rollback == b.m_rollback;
}

bool operator<(const CbrRestriction& a, const CbrRestriction& b) {
    // Feature first; then values, flag and rollback break ties in that order, with an absent
    // rollback ordered before any present one.
    if (!(a.m_feature == b.m_feature)) return a.m_feature < b.m_feature;
    return std::tie(a.m_values, a.m_valuesAreRestricted, a.m_rollback) <
           std::tie(b.m_values, b.m_valuesAreRestricted, b.m_rollback);
}

}  // namespace pdcore
