#pragma once

#include <optional>
#include <vector>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class CbrConstraintServices;

// One restricted feature of an entry: the feature (at its path in the job's settings), its values,
// and whether those are the values not allowed or the only ones allowed.
class CbrRestriction {
public:
    CbrRestriction(FeatureIdWithContext feature, std::vector<ValueId> values, bool valuesAreRestricted,
                   std::optional<ValueId> rollbackValue = std::nullopt);

    const FeatureIdWithContext& GetFeature() const noexcept { return m_feature; }
    const std::vector<ValueId>& GetRestrictionValues() const noexcept { return m_values; }
    // True: the values are not allowed; false: only the values are allowed.
    bool AreValuesRestricted() const noexcept { return m_valuesAreRestricted; }
    // The value to fall back to, when the restriction names one.
    const std::optional<ValueId>& GetRollbackValueId() const noexcept { return m_rollback; }

    // The target: the restricted values of the feature (or all but the allowed ones), in its
    // context, are unavailable. With a rollback value the target is instead that the feature is
    // not set to a restricted value (or is set to an allowed one), the rollback value preferred.
    Condition PopulateConstraintCondition(const CbrConstraintServices& services) const;

    CKString GetDumpDisplayString() const;
    friend bool operator==(const CbrRestriction& a, const CbrRestriction& b);
    friend bool operator<(const CbrRestriction& a, const CbrRestriction& b);

private:
    FeatureIdWithContext m_feature;
    std::vector<ValueId> m_values;
    bool m_valuesAreRestricted;
    std::optional<ValueId> m_rollback;
};

}  // namespace pdcore
