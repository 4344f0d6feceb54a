#pragma once

#include <memory>
#include <vector>

#include "pdcore/constraintengine/ConstraintMkII.h"
#include "pdcore/constraintengine/IConstraintsIntegrator.h"

namespace pdcore {

class Constraint;
class IConstraintEngineHost;
class StateInfoManager;

// The integrator data sources see while the model is populated: the selection operations plus
// whole ConstraintMkII records, and the constraint-related services the manager forwards.
class IConstraintsIntegratorMkII : public IConstraintsIntegrator {
public:
    virtual void AddConstraint(ConstraintMkII& constraint) = 0;
    virtual IConstraintEngineHost* GetConstraintEngineHost() const = 0;

    // Forgets the pending changes and the record of the engine's own changes.
    virtual void ClearPrevious() = 0;
    // While restrictions are set, only changes of the listed features are evaluated.
    virtual bool AreFeatureRestrictionsActiveForConstraints() const = 0;
    virtual void SetFeatureRestrictionsForConstraints(const std::vector<FeatureIdWithContext>& features) = 0;
    virtual void RemoveFeatureRestrictionsForConstraints() = 0;
    virtual const StateInfoManager* GetStateInfoManagerPtr() const = 0;
};

// The engine: evaluation of the recorded changes, and what constraints need while they run.
class IConstraintEngine : public IConstraintsIntegratorMkII {
public:
    // Takes an internal constraint; each entry point is ignored by an engine of the other flavour.
    virtual void AddInternalConstraint(std::unique_ptr<Constraint> constraint) = 0;
    virtual void AddInternalConstraintSecondFlavour(std::unique_ptr<Constraint> constraint) = 0;
    // The feature wildcard (feature 1) stands for everything.
    virtual void RecordChangedSetting(const FeatureIdWithContext& setting) = 0;
    void RecordChangedSettings(const std::vector<FeatureIdWithContext>& settings) {
        for (const FeatureIdWithContext& setting : settings) RecordChangedSetting(setting);
    }
    // Processes the constraints that involve the recorded changes, repeating while processing
    // changes settings.
    virtual void Evaluate(bool initialised, bool finalPass) = 0;
    // Within a batch the record of the engine's own changes is kept across evaluations.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    virtual bool WasChangedByEngine(const FeatureIdWithContext& setting) const = 0;
    virtual void ClearPendingSets() = 0;
    virtual bool AreConstraintsAllowed(const FeatureId& feature) const = 0;
    // The first feature and value stand for the second in constraints.
    virtual void AddOptionConstrAlias(const FeatureIdWithContext& feature, const ValueId& value,
                                      const FeatureIdWithContext& aliasOf, const ValueId& aliasValue) = 0;

    // What constraints use while they are processed.
    virtual const AttributeValue* GetCurrentValue(const FeatureIdWithContext& setting) const = 0;
    virtual void GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const = 0;
    // Writes a value for a constraint (never to an immutable feature); true also when the value
    // was already set.
    virtual bool ForceValue(const FeatureIdWithContext& setting, const AttributeValue& value) = 0;
    virtual StateInfoManager& GetStateInfoManagerRef() = 0;
    // The changed setting whose constraints are being processed; null on the first evaluation.
    virtual const FeatureIdWithContext* GetSettingBeingProcessed() const = 0;
};

}  // namespace pdcore
