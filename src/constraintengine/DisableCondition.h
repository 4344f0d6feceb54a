#pragma once

#include "pdcore/constraintengine/ConstrainableFeature.h"
#include "pdcore/constraintengine/IConditionMkII.h"
#include "pdcore/constraintengine/ValSet.h"

namespace pdcore {

// Names the values of a feature that a constraint disables: the listed ones (include) or all
// others (exclude). It states nothing about the settings: it yields no results.
class DisableCondition : public IConditionMkII {
public:
    DisableCondition(ConstrainableFeature feature, DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                     ValSet values);

    bool DoesFeatureParticipate(const FeatureIdWithContext& path) const override {
        return m_feature.IsRepresented(path);
    }
    bool IsValid() const override;
    void GetDriverStateResults(Results& results) const override { results.clear(); }
    std::shared_ptr<IConditionMkII> Clone() const override { return std::make_shared<DisableCondition>(*this); }
    bool IsEqual(const IConditionMkII& other) const override;
    bool LessThan(const IConditionMkII& other) const override;

    const ConstrainableFeature& GetConstrainableFeature() const noexcept { return m_feature; }
    DataModelIds::tagSetIncludeOrExcludeEnum GetIncludeOrExcludeEnum() const noexcept { return m_includeOrExclude; }
    const ValSet& GetValSet() const noexcept { return m_values; }

private:
    ConstrainableFeature m_feature;
    DataModelIds::tagSetIncludeOrExcludeEnum m_includeOrExclude;
    ValSet m_values;
};

}  // namespace pdcore
