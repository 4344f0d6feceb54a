/*
 * Implements the three constraint kinds the engine processes: forcing a target when a trigger
 * holds, forbidding a combination, and disabling feature values. Each kind lists the features on
 * its trigger and target sides through GetFeatures. Process evaluates the driver-state results
 * against the engine and then forces values through the results or the engine, or records option
 * and feature states in the StateInfoManager at the priority of the first trigger feature. Process
 * returns false only when a needed force fails in the first two kinds; the disable kind always
 * returns true.
 */
#include "pdcore/constraintengine/Constraint.h"

#include <algorithm>

#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/constraintengine/IConstraintEngineHost.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/datamodeldll/constraints/StateInfoManager.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using Eval = IDriverStateResult::EvaluationEnum;

void Constraint::Dump() const {
    PDCORE_LOG_DEBUG("constraint: %s", GetDescription().c_str());
}

// Uses the host's priority for the first trigger feature's id. It falls back to the default when
// there are no trigger features or no host.
std::int32_t Constraint::GetTriggerPriority(const IConstraintEngine& engine) const {
    std::vector<FeatureIdWithContext> trigger;
    GetFeatures(trigger, SIDE_TRIGGER);
    const IConstraintEngineHost* host = engine.GetConstraintEngineHost();
    if (trigger.empty() || host == nullptr) return IConstraintEngineHost::kDefaultFeaturePriority;
    return host->GetFeaturePriority(trigger.front().GetFeatureId());
}

// --- force ---------------------------------------------------------------------------------

ConstraintForceSelection::ConstraintForceSelection(std::unique_ptr<DriverStateResult> trigger,
                                                   std::unique_ptr<DriverStateResult> target,
                                                   ConstraintAttributes attributes)
    : Constraint(std::move(attributes)), m_trigger(std::move(trigger)), m_target(std::move(target)) {}

// Only an exact SIDE_TRIGGER or SIDE_TARGET adds features; any other side value adds none.
void ConstraintForceSelection::GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const {
    if (side == SIDE_TRIGGER) m_trigger->GetFeatures(features);
    if (side == SIDE_TARGET) m_target->GetFeatures(features);
}

// When the trigger side changed: if the trigger is not true there is nothing to do. Otherwise the
// target is forced true, and if that fails a non-usability constraint forces the trigger false and
// returns that outcome.
bool ConstraintForceSelection::Process(IConstraintEngine& engine, int changedSide, bool secondAttempt) const {
    if (changedSide == SIDE_TRIGGER || changedSide == SIDE_ALL) {
        const Eval trigger = m_trigger->Evaluate(engine);
        if (trigger != IDriverStateResult::EVAL_TRUE) return true;
        if (m_target->Force(engine, true, *this, secondAttempt)) return true;
        // A usability constraint accepts a target it cannot set; any other undoes the trigger.
        if (IsUsability()) return true;
        return m_trigger->Force(engine, false, *this, secondAttempt);
    }
    // When the target side changed, usability constraints take no action, and any side other than
    // the target returns at once.
    if (changedSide != SIDE_TARGET || IsUsability()) return true;
    // First tries to reassert the target while the trigger still holds.
    if (m_target->CanBeForced() && m_trigger->Evaluate(engine) == IDriverStateResult::EVAL_TRUE &&
        m_target->Force(engine, true, *this, secondAttempt)) {
        return true;
    }
    // No action unless the target is now definitely false; true and not-applicable both pass.
    if (m_target->Evaluate(engine) != IDriverStateResult::EVAL_FALSE) return true;
    // Prefers undoing the trigger. If that fails but the trigger no longer holds, the constraint
    // is satisfied; otherwise it makes one last attempt to force the target.
    if (m_trigger->Force(engine, false, *this, secondAttempt)) return true;
    if (m_trigger->Evaluate(engine) != IDriverStateResult::EVAL_TRUE) return true;
    return m_target->Force(engine, true, *this, secondAttempt);
}

CKString ConstraintForceSelection::GetDescription() const {
    // Produces text such as "when T, force: X" or, for usability constraints, "when T, set once:
    // X".
    CKString text("when ");
    text += m_trigger->GetDescription();
    text += IsUsability() ? ", set once: " : ", force: ";
    text += m_target->GetDescription();
    return text;
}

// --- invalid combination -------------------------------------------------------------------

ConstraintInvalidCombination::ConstraintInvalidCombination(std::unique_ptr<DriverStateResult> combination,
                                                           ConstraintAttributes attributes)
    : Constraint(std::move(attributes)), m_combination(std::move(combination)) {}

void ConstraintInvalidCombination::GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const {
    if (side == SIDE_TRIGGER) m_combination->GetFeatures(features);
}

// The changed side is ignored. Not-applicable only refreshes the records, and true forces the
// combination false. The records are written after the force so they reflect the resulting state.
bool ConstraintInvalidCombination::Process(IConstraintEngine& engine, int, bool secondAttempt) const {
    const Eval result = m_combination->Evaluate(engine);
    if (result == IDriverStateResult::EVAL_NOT_APPLICABLE) {
        RecordStates(engine);
        return true;
    }
    bool ok = true;
    if (result == IDriverStateResult::EVAL_TRUE) ok = m_combination->Force(engine, false, *this, secondAttempt);
    RecordStates(engine);
    return ok;
}

// Applies only to a top-level AND combination. Each member that tests an option for equality gets
// an option record whose flag says whether every other member currently evaluates true. For
// example, with members A = a1 and B = b1 and B currently b1, the record for A's a1 is set with
// the flag true, because choosing a1 would complete the forbidden combination.
void ConstraintInvalidCombination::RecordStates(IConstraintEngine& engine) const {
    const auto* combination = dynamic_cast<const FeatureSelectionCombination*>(m_combination.get());
    if (combination == nullptr || combination->GetOperator() != IDriverStateResult::OLE_AND) return;
    const auto& members = combination->GetChildren();
    const std::int32_t priority = GetTriggerPriority(engine);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto* selection = dynamic_cast<const FeatureSelection*>(members[i].get());
        if (selection == nullptr || selection->GetOperator() != IDriverStateResult::OCE_EQUAL ||
            selection->GetOperand().GetAttributeValueType() != AVTE_OPTION) {
            continue;
        }
        bool othersHold = true;
        // The loop stops at the first other member that is not true.
        for (std::size_t j = 0; j < members.size() && othersHold; ++j) {
            if (j != i) othersHold = members[j]->Evaluate(engine) == IDriverStateResult::EVAL_TRUE;
        }
        // The cast is sound because the operand type was checked to be AVTE_OPTION above.
        engine.GetStateInfoManagerRef().SetOptionRecord(
            selection->GetFeatureIdWithContext(),
            static_cast<const OptionValue&>(selection->GetOperand()).GetValueIdValue(), *this, othersHold, priority);
    }
}

CKString ConstraintInvalidCombination::GetDescription() const {
    CKString text("never: ");
    text += m_combination->GetDescription();
    return text;
}

// --- disable -------------------------------------------------------------------------------

ConstraintDisableFeature::ConstraintDisableFeature(std::unique_ptr<DriverStateResult> trigger,
                                                   std::vector<FeatureIdWithContext> contexts,
                                                   DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                                                   std::vector<ValueId> values, ModeEnum mode,
                                                   ConstraintAttributes attributes)
    : Constraint(std::move(attributes)),
      m_trigger(std::move(trigger)),
      m_contexts(std::move(contexts)),
      m_includeOrExclude(includeOrExclude),
      m_values(std::move(values)),
      m_mode(mode) {}

// Target-side features are reported only in MODE_DISABLE, so only that mode is rerun when one of
// the controlled features changes.
void ConstraintDisableFeature::GetFeatures(std::vector<FeatureIdWithContext>& features, int side) const {
    if (side == SIDE_TRIGGER) m_trigger->GetFeatures(features);
    // A disabled value chosen later moves off again.
    if (side == SIDE_TARGET && m_mode == MODE_DISABLE) {
        features.insert(features.end(), m_contexts.begin(), m_contexts.end());
    }
}

// Include mode returns the listed values as they are. Exclude mode returns every currently valid
// value that is not listed. For example, valid {a, b, c} with m_values {b} gives {a, c}.
std::vector<ValueId> ConstraintDisableFeature::DisabledValues(const IConstraintEngine& engine,
                                                              const FeatureIdWithContext& path) const {
    if (m_includeOrExclude == DataModelIds::SIOE_INCLUDE) return m_values;
    std::vector<ValueId> valid;
    engine.GetValidValues(path, valid);
    std::vector<ValueId> disabled;
    for (const ValueId& value : valid) {
        if (std::find(m_values.begin(), m_values.end(), value) == m_values.end()) disabled.push_back(value);
    }
    return disabled;
}

// For each controlled path, this writes option records for the disabled values and a feature
// record, with the active flag telling whether the trigger is true. The records are written even
// when the trigger is false, so they switch back off.
bool ConstraintDisableFeature::Process(IConstraintEngine& engine, int, bool) const {
    const bool active = m_trigger->Evaluate(engine) == IDriverStateResult::EVAL_TRUE;
    const std::int32_t priority = GetTriggerPriority(engine);
    StateInfoManager& states = engine.GetStateInfoManagerRef();
    for (const FeatureIdWithContext& path : m_contexts) {
        const std::vector<ValueId> disabled = DisabledValues(engine, path);
        for (const ValueId& value : disabled) states.SetOptionRecord(path, value, *this, active, priority);
        std::vector<ValueId> valid;
        engine.GetValidValues(path, valid);
        const auto isDisabled = [&](const ValueId& value) {
            return std::find(disabled.begin(), disabled.end(), value) != disabled.end();
        };
        // With every value gone the feature itself is unavailable.
        const bool whole = !valid.empty() && std::all_of(valid.begin(), valid.end(), isDisabled);
        states.SetFeatureRecord(path, *this, active && whole, priority);
        // An inactive constraint only updates records; it never moves a value.
        if (!active) continue;

        const AttributeValue* current = engine.GetCurrentValue(path);
        // Only an option-valued current value can be compared with the disabled list and moved.
        if (current == nullptr || current->GetAttributeValueType() != AVTE_OPTION) continue;
        const ValueId& value = static_cast<const OptionValue*>(current)->GetValueIdValue();
        if (!isDisabled(value)) continue;
        if (m_mode == MODE_DISABLE) {
            // Moves the value to the first valid value that is not disabled, in the order
            // GetValidValues returns. A successful force skips the log.
            const auto firstValid = std::find_if_not(valid.begin(), valid.end(), isDisabled);
            if (firstValid != valid.end() && engine.ForceValue(path, OptionValue(*firstValid))) continue;
        }
        // No valid alternative, or a mode that only marks: the value stays, a conflict.
        PDCORE_LOG_DEBUG("constraint conflict: %s while %s", GetDescription().c_str(),
                         m_trigger->GetDescription().c_str());
    }
    // Conflicts are only logged, never reported, so this kind always returns true.
    return true;
}

CKString ConstraintDisableFeature::GetDescription() const {
    // Indexed directly by m_mode's numeric value.
    static const char* const kModes[] = {"conflict", "disable", "clear", "hide", "first-pass test"};
    CKString text("when ");
    text += m_trigger->GetDescription();
    text += ", ";
    text += kModes[m_mode];
    // Produces text such as "when T, disable all but v1, v2 of F".
    text += m_includeOrExclude == DataModelIds::SIOE_INCLUDE ? " " : " all but ";
    CKString values;
    for (const ValueId& value : m_values) {
        if (!values.IsEmpty()) values += ", ";
        values += value.GetValueName();
    }
    text += values;
    // Names only the first context's feature, even when several contexts are controlled.
    if (!m_contexts.empty()) {
        text += " of ";
        text += m_contexts.front().GetFeatureId().GetUniqueName();
    }
    return text;
}

}  // namespace pdcore
