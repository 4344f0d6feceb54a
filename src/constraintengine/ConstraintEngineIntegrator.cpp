// The selection-based integrator operations of the constraint engine.

#include <algorithm>

#include "pdcore/constraintengine/ConstraintEngine.h"
#include "pdcore/constraintengine/FeatureSelections.h"

namespace pdcore {

namespace {

// Copies the four flag fields that every constraint kind shares into fresh attributes. Each Add
// body then sets its own fields: clears and allowsRollback for forces, clears from the mode for
// disables, and allowsRollback for invalid combinations.
ConstraintAttributes AttributesFrom(const ConstraintFlags& flags) {
    ConstraintAttributes attributes;
    attributes.forceOnly = flags.forceOnly;
    attributes.priorityBased = flags.priorityBased;
    attributes.allowsCapabilityRemoval = flags.allowsCapabilityRemoval;
    attributes.infoBtnMsgId = flags.infoBtnMsgId;
    return attributes;
}

// Turns one operand into a feature selection built from its feature with context, its value's
// prototype and its comparison operator. The alternates default to empty factories. Only AddForce
// passes real ones, and only for the forced target, so trigger selections built in Conjunction
// never carry alternates.
std::unique_ptr<DriverStateResult> Selection(const SelectionOperand& operand, const ValueFactory& alternate1 = {},
                                             const ValueFactory& alternate2 = {}) {
    return std::make_unique<FeatureSelection>(operand.feature.GetFeatureIdWithContext(), operand.value.GetPrototype(),
                                              operand.op, alternate1.GetPrototype(), alternate2.GetPrototype());
}

// Turns a relation operand into a comparison between two features, each with its context, using
// the operand's operator. Unlike Selection, it carries no value.
std::unique_ptr<DriverStateResult> Relation(const RelationOperand& operand) {
    return IDriverStateResult::CreateFeatureSelectionRelation(operand.first.GetFeatureIdWithContext(), operand.op,
                                                              operand.second.GetFeatureIdWithContext());
}

// The AND of the selections and (when given) the relation, in order.
std::unique_ptr<DriverStateResult> Conjunction(const std::vector<const SelectionOperand*>& selections,
                                               const RelationOperand* relation) {
    // Starts null. If the selection list is empty and relation is null, this null pointer is what
    // gets returned. Every caller in this file passes at least one selection or a relation.
    std::unique_ptr<DriverStateResult> combined;
    // Left fold: the first result is taken as is, and each later one is ANDed onto everything so
    // far. For example, s1, s2 and a relation give ((s1 AND s2) AND relation). Each result is
    // moved in, so the finished tree owns every operand.
    auto add = [&](std::unique_ptr<DriverStateResult> next) {
        combined = combined ? IDriverStateResult::CreateFeatureSelectionCombination(
                                  std::move(combined), std::move(next), IDriverStateResult::OLE_AND)
                            : std::move(next);
    };
    for (const SelectionOperand* selection : selections) add(Selection(*selection));
    // The relation is added after all the selections, so it is always the right operand of the
    // outermost AND.
    if (relation != nullptr) add(Relation(*relation));
    return combined;
}

// Lists every feature a constraint touches, selections first and then the relation's two sides, so
// callers can check each one with AreConstraintsAllowed. The pointers point into the operands and
// are valid only while those operands live.
std::vector<const FeatureFactory*> FeaturesOf(const std::vector<const SelectionOperand*>& selections,
                                              const RelationOperand* relation) {
    std::vector<const FeatureFactory*> features;
    for (const SelectionOperand* selection : selections) features.push_back(&selection->feature);
    if (relation != nullptr) {
        features.push_back(&relation->first);
        features.push_back(&relation->second);
    }
    return features;
}

}  // namespace

// Shared body of every force overload. It returns without registering anything when the flags'
// flavour differs from the engine's, or when any trigger or target feature is not allowed.
// Otherwise the trigger becomes the AND of the trigger selections and the optional relation, and
// the target with its alternates becomes the forced selection. The usability flag chooses the
// unidirectional usability constraint over the plain one.
void ConstraintEngine::AddForce(const ConstraintFlags& flags, std::vector<const SelectionOperand*> trigger,
                                const RelationOperand* relation, const SelectionOperand& target,
                                const ValueFactory& alternate1, const ValueFactory& alternate2, bool clears,
                                bool allowsRollback, bool usability) {
    std::vector<const FeatureFactory*> features = FeaturesOf(trigger, relation);
    // The target's feature is checked too, so a disallowed target drops the whole constraint, not
    // only its forcing.
    features.push_back(&target.feature);
    // A flavour mismatch is not an error: the call simply returns and nothing is registered.
    if (flags.secondFlavour != m_secondFlavour) return;
    for (const FeatureFactory* feature : features) {
        if (!AreConstraintsAllowed(feature->GetFeatureId())) return;
    }
    ConstraintAttributes attributes = AttributesFrom(flags);
    // These two fields come from the call arguments rather than from the flags.
    attributes.clears = clears;
    attributes.allowsRollback = allowsRollback;
    // Built before the branch so both constraint kinds get the same forced selection; this is the
    // only place the alternates are used.
    auto forced = Selection(target, alternate1, alternate2);
    // Only the AddUsabilityForceSelectionConstraint overloads pass true; every
    // AddForceSelectionConstraint overload passes false.
    if (usability) {
        Register(std::make_unique<ConstraintForceSelectionUsabilityUnidirection>(
            Conjunction(trigger, relation), std::move(forced), std::move(attributes)));
    } else {
        Register(std::make_unique<ConstraintForceSelection>(Conjunction(trigger, relation), std::move(forced),
                                                            std::move(attributes)));
    }
}

// Shared body of the disable overloads. It applies the same flavour and allowed-feature checks as
// AddForce. Here the trigger has no relation, and the target is a bare feature together with the
// values to include or exclude.
void ConstraintEngine::AddDisable(const ConstraintFlags& flags, DisableModeEnum mode,
                                  std::vector<const SelectionOperand*> trigger, const FeatureFactory& disabled,
                                  DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude, const ValSet& values) {
    std::vector<const FeatureFactory*> features = FeaturesOf(trigger, nullptr);
    features.push_back(&disabled);
    if (flags.secondFlavour != m_secondFlavour) return;
    for (const FeatureFactory* feature : features) {
        if (!AreConstraintsAllowed(feature->GetFeatureId())) return;
    }
    ConstraintAttributes attributes = AttributesFrom(flags);
    // Only DME_CLEAR sets clears to true; any other mode sets it to false.
    attributes.clears = mode == DisableModeEnum::DME_CLEAR;
    // The disabled feature goes in as a one-element vector, and the ValSet's values are copied
    // into a ValueId vector in the set's iteration order. The mode is cast to the constraint's own
    // ModeEnum, which keeps the numeric value, so the two enumerations must agree value for value.
    Register(std::make_unique<ConstraintDisableFeature>(
        Conjunction(trigger, nullptr), std::vector<FeatureIdWithContext>{disabled.GetFeatureIdWithContext()},
        includeOrExclude, std::vector<ValueId>(values.GetValues().begin(), values.GetValues().end()),
        static_cast<ConstraintDisableFeature::ModeEnum>(mode), std::move(attributes)));
}

// Shared body of the invalid-combination overloads. After the flavour and allowed-feature checks,
// it registers the AND of all members and the optional relation as one combination that must not
// occur. Here the flavour is checked before the features are collected, the reverse of AddForce
// and AddDisable. Either way, nothing is built when a check fails.
void ConstraintEngine::AddInvalid(const ConstraintFlags& flags, std::vector<const SelectionOperand*> members,
                                  const RelationOperand* relation, bool allowsRollback) {
    if (flags.secondFlavour != m_secondFlavour) return;
    // FeaturesOf returns a temporary vector, which the range-for keeps alive until the loop ends.
    for (const FeatureFactory* feature : FeaturesOf(members, relation)) {
        if (!AreConstraintsAllowed(feature->GetFeatureId())) return;
    }
    ConstraintAttributes attributes = AttributesFrom(flags);
    attributes.allowsRollback = allowsRollback;
    Register(std::make_unique<ConstraintInvalidCombination>(Conjunction(members, relation), std::move(attributes)));
}

// Each force overload passes its selections as the trigger, in argument order, and that order
// fixes the nesting built by Conjunction. The operand just before the alternates is always the
// target.
void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& target, const ValueFactory& alternate1,
                                                   const ValueFactory& alternate2, bool clears, bool allowsRollback) {
    AddForce(flags, {&s1}, nullptr, target, alternate1, alternate2, clears, allowsRollback, false);
}

void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& s2, const SelectionOperand& target,
                                                   const ValueFactory& alternate1, const ValueFactory& alternate2,
                                                   bool clears, bool allowsRollback) {
    AddForce(flags, {&s1, &s2}, nullptr, target, alternate1, alternate2, clears, allowsRollback, false);
}

void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& s2, const SelectionOperand& s3,
                                                   const SelectionOperand& target, const ValueFactory& alternate1,
                                                   const ValueFactory& alternate2, bool clears, bool allowsRollback) {
    AddForce(flags, {&s1, &s2, &s3}, nullptr, target, alternate1, alternate2, clears, allowsRollback, false);
}

void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& s2, const SelectionOperand& s3,
                                                   const SelectionOperand& s4, const SelectionOperand& target,
                                                   const ValueFactory& alternate1, const ValueFactory& alternate2,
                                                   bool clears, bool allowsRollback) {
    AddForce(flags, {&s1, &s2, &s3, &s4}, nullptr, target, alternate1, alternate2, clears, allowsRollback, false);
}

void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& s2, const SelectionOperand& s3,
                                                   const SelectionOperand& s4, const SelectionOperand& s5,
                                                   const SelectionOperand& target, const ValueFactory& alternate1,
                                                   const ValueFactory& alternate2, bool clears, bool allowsRollback) {
    AddForce(flags, {&s1, &s2, &s3, &s4, &s5}, nullptr, target, alternate1, alternate2, clears, allowsRollback, false);
}

// With an empty selection list, the trigger is the relation alone rather than an AND.
void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                                   const SelectionOperand& target, const ValueFactory& alternate1,
                                                   const ValueFactory& alternate2, bool clears, bool allowsRollback) {
    AddForce(flags, {}, &relation, target, alternate1, alternate2, clears, allowsRollback, false);
}

// Here the trigger is (s1 AND relation); the two-selection form below gives ((s1 AND s2) AND
// relation).
void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const RelationOperand& relation, const SelectionOperand& target,
                                                   const ValueFactory& alternate1, const ValueFactory& alternate2,
                                                   bool clears, bool allowsRollback) {
    AddForce(flags, {&s1}, &relation, target, alternate1, alternate2, clears, allowsRollback, false);
}

void ConstraintEngine::AddForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                   const SelectionOperand& s2, const RelationOperand& relation,
                                                   const SelectionOperand& target, const ValueFactory& alternate1,
                                                   const ValueFactory& alternate2, bool clears, bool allowsRollback) {
    AddForce(flags, {&s1, &s2}, &relation, target, alternate1, alternate2, clears, allowsRollback, false);
}

// Same as the one-selection force above, except that AddForce receives usability true and so
// registers the unidirectional usability constraint.
void ConstraintEngine::AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                            const SelectionOperand& target,
                                                            const ValueFactory& alternate1,
                                                            const ValueFactory& alternate2, bool clears,
                                                            bool allowsRollback) {
    AddForce(flags, {&s1}, nullptr, target, alternate1, alternate2, clears, allowsRollback, true);
}

void ConstraintEngine::AddUsabilityForceSelectionConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                            const SelectionOperand& s2, const SelectionOperand& target,
                                                            const ValueFactory& alternate1,
                                                            const ValueFactory& alternate2, bool clears,
                                                            bool allowsRollback) {
    AddForce(flags, {&s1, &s2}, nullptr, target, alternate1, alternate2, clears, allowsRollback, true);
}

// The disable overloads differ only in how many trigger selections they pack, from one to three.
void ConstraintEngine::AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode,
                                            const SelectionOperand& s1, const FeatureFactory& disabled,
                                            DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                            const ValSet& values) {
    AddDisable(flags, mode, {&s1}, disabled, includeOrExclude, values);
}

void ConstraintEngine::AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode,
                                            const SelectionOperand& s1, const SelectionOperand& s2,
                                            const FeatureFactory& disabled,
                                            DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                            const ValSet& values) {
    AddDisable(flags, mode, {&s1, &s2}, disabled, includeOrExclude, values);
}

void ConstraintEngine::AddDisableConstraint(const ConstraintFlags& flags, DisableModeEnum mode,
                                            const SelectionOperand& s1, const SelectionOperand& s2,
                                            const SelectionOperand& s3, const FeatureFactory& disabled,
                                            DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                            const ValSet& values) {
    AddDisable(flags, mode, {&s1, &s2, &s3}, disabled, includeOrExclude, values);
}

// The invalid-combination overloads here take two to six selections, or a relation alone; there is
// no overload for a single selection without a relation.
void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                       const SelectionOperand& s2, bool allowsRollback) {
    AddInvalid(flags, {&s1, &s2}, nullptr, allowsRollback);
}

void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                       const SelectionOperand& s2, const SelectionOperand& s3,
                                                       bool allowsRollback) {
    AddInvalid(flags, {&s1, &s2, &s3}, nullptr, allowsRollback);
}

void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                       const SelectionOperand& s2, const SelectionOperand& s3,
                                                       const SelectionOperand& s4, bool allowsRollback) {
    AddInvalid(flags, {&s1, &s2, &s3, &s4}, nullptr, allowsRollback);
}

void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                       const SelectionOperand& s2, const SelectionOperand& s3,
                                                       const SelectionOperand& s4, const SelectionOperand& s5,
                                                       bool allowsRollback) {
    AddInvalid(flags, {&s1, &s2, &s3, &s4, &s5}, nullptr, allowsRollback);
}

void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const SelectionOperand& s1,
                                                       const SelectionOperand& s2, const SelectionOperand& s3,
                                                       const SelectionOperand& s4, const SelectionOperand& s5,
                                                       const SelectionOperand& s6, bool allowsRollback) {
    AddInvalid(flags, {&s1, &s2, &s3, &s4, &s5, &s6}, nullptr, allowsRollback);
}

// The combination is the relation alone, with no selections ANDed to it.
void ConstraintEngine::AddInvalidCombinationConstraint(const ConstraintFlags& flags, const RelationOperand& relation,
                                                       bool allowsRollback) {
    AddInvalid(flags, {}, &relation, allowsRollback);
}

}  // namespace pdcore
