#pragma once

#include <cstdint>

#include "pdcore/constraintengine/ConstraintEnums.h"
#include "pdcore/constraintengine/DriverStateResult.h"
#include "pdcore/constraintengine/ValSet.h"
#include "pdcore/constraintengine/ValueFactory.h"

namespace pdcore {

// One selection operand: "feature compares to value".
struct SelectionOperand {
    FeatureFactory feature;
    IDriverStateResult::OperatorComparisonEnum op;
    ValueFactory value;
};

// One relation operand: "first feature compares to the value of the second".
struct RelationOperand {
    FeatureFactory first;
    IDriverStateResult::OperatorComparisonEnum op;
    FeatureFactory second;
};

// The leading arguments of every integrator operation. secondFlavour picks the engine flavour
// that takes the constraint (the library's engine takes only the first).
struct ConstraintFlags {
    bool secondFlavour = false;
    bool forceOnly = false;
    bool priorityBased = false;
    bool allowsCapabilityRemoval = false;
    std::uint32_t infoBtnMsgId = 0;
};

// How a disable operation treats the values it names.
enum class DisableModeEnum : std::int32_t {
    DME_CONFLICT = 0,    // record a conflict when the value is in use
    DME_DISABLE = 1,     // move the value to the first valid one
    DME_CLEAR = 2,       // mark cleared
    DME_HIDE = 3,        // mark hidden
    DME_FIRST_PASS = 4,  // a conflict test run in the first pass
};

// Where data sources state constraints directly from feature selections. Each operation first
// checks that the feature policies allow constraints on every feature it names, and adds
// nothing otherwise.
class IConstraintsIntegrator {
public:
    virtual ~IConstraintsIntegrator() = default;

    // While the trigger (an AND of the selections) holds, the target holds.
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& target, const ValueFactory& alternate1,
                                             const ValueFactory& alternate2, bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& s2, const SelectionOperand& target,
                                             const ValueFactory& alternate1, const ValueFactory& alternate2,
                                             bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& s2, const SelectionOperand& s3,
                                             const SelectionOperand& target, const ValueFactory& alternate1,
                                             const ValueFactory& alternate2, bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& s2, const SelectionOperand& s3,
                                             const SelectionOperand& s4, const SelectionOperand& target,
                                             const ValueFactory& alternate1, const ValueFactory& alternate2,
                                             bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& s2, const SelectionOperand& s3,
                                             const SelectionOperand& s4, const SelectionOperand& s5,
                                             const SelectionOperand& target, const ValueFactory& alternate1,
                                             const ValueFactory& alternate2, bool clears, bool allowsRollback) = 0;
    // Triggers that end in a feature relation (after 0, 1 or 2 selections).
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                             const SelectionOperand& target, const ValueFactory& alternate1,
                                             const ValueFactory& alternate2, bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const RelationOperand& relation, const SelectionOperand& target,
                                             const ValueFactory& alternate1, const ValueFactory& alternate2,
                                             bool clears, bool allowsRollback) = 0;
    virtual void AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                             const SelectionOperand& s2, const RelationOperand& relation,
                                             const SelectionOperand& target, const ValueFactory& alternate1,
                                             const ValueFactory& alternate2, bool clears, bool allowsRollback) = 0;

    // Forces the target only when the trigger changes, and never undoes the trigger.
    virtual void AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                      const SelectionOperand& target, const ValueFactory& alternate1,
                                                      const ValueFactory& alternate2, bool clears,
                                                      bool allowsRollback) = 0;
    virtual void AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                      const SelectionOperand& s2, const SelectionOperand& target,
                                                      const ValueFactory& alternate1, const ValueFactory& alternate2,
                                                      bool clears, bool allowsRollback) = 0;

    // While the trigger holds, the values of the disabled feature named by includeOrExclude and
    // values are unavailable, treated as the mode says.
    virtual void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                                      const FeatureFactory& disabled,
                                      DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                      const ValSet& values) = 0;
    virtual void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                                      const SelectionOperand& s2, const FeatureFactory& disabled,
                                      DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                      const ValSet& values) = 0;
    virtual void AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode, const SelectionOperand& s1,
                                      const SelectionOperand& s2, const SelectionOperand& s3,
                                      const FeatureFactory& disabled,
                                      DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                      const ValSet& values) = 0;

    // The whole combination is forbidden.
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                 const SelectionOperand& s2, bool allowsRollback) = 0;
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                 const SelectionOperand& s2, const SelectionOperand& s3,
                                                 bool allowsRollback) = 0;
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                 const SelectionOperand& s2, const SelectionOperand& s3,
                                                 const SelectionOperand& s4, bool allowsRollback) = 0;
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                 const SelectionOperand& s2, const SelectionOperand& s3,
                                                 const SelectionOperand& s4, const SelectionOperand& s5,
                                                 bool allowsRollback) = 0;
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                 const SelectionOperand& s2, const SelectionOperand& s3,
                                                 const SelectionOperand& s4, const SelectionOperand& s5,
                                                 const SelectionOperand& s6, bool allowsRollback) = 0;
    virtual void AddInvalidCombinationConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                                 bool allowsRollback) = 0;
};

}  // namespace pdcore
