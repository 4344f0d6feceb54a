/*
 * Implements the three statement kinds constraints are built from: a feature compared with a fixed
 * operand, a feature compared with another feature's current value, and an AND or OR of two
 * statements. Each statement reads current values through the engine and evaluates to true, false,
 * undetermined or not applicable. Force writes values back through ForceValue to make the
 * statement true or false. Combinations pass both steps to their children. All comparisons go
 * through FeatureSelection::Compare, so the list and type-mismatch rules are the same everywhere.
 */
#include "pdcore/constraintengine/FeatureSelections.h"

#include <algorithm>
#include <functional>

#include "pdcore/constraintengine/Constraint.h"
#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"

namespace pdcore {

namespace {

using Eval = IDriverStateResult::EvaluationEnum;
using Op = IDriverStateResult::OperatorComparisonEnum;

// "media-col/media-type": the features of a path, outermost first.
CKString PathName(const FeatureIdWithContext& path) {
    CKString name;
    for (const auto& component : path.GetComponents()) {
        // The separator goes only between components, so a single-component path gives its bare
        // name.
        if (!name.IsEmpty()) name += "/";
        name += component.feature.GetUniqueName();
    }
    return name;
}

Eval FromBool(bool holds) {
    return holds ? IDriverStateResult::EVAL_TRUE : IDriverStateResult::EVAL_FALSE;
}

bool IsOption(const AttributeValue& value) {
    return value.GetAttributeValueType() == AVTE_OPTION;
}

// A list compared with a single value: the selection speaks about the items. "Not equal" is the
// negation of "equal" (no item equals the operand), as it is everywhere else in the engine; every
// other comparison holds when any item satisfies it. An empty list is equal to nothing.
bool CompareItems(const ListValue& list, Op op, const AttributeValue& operand) {
    // Runs one comparison over the items and stops at the first item that satisfies it; an empty
    // list satisfies none.
    const auto satisfies = [&](Op itemOp) {
        return std::any_of(list.GetElements().begin(), list.GetElements().end(), [&](const auto& item) {
            return FeatureSelection::Compare(item->GetAttributeValue(), itemOp, operand);
        });
    };
    // Example: with items {A, B} and operand A, equal holds, so not-equal yields false; with items
    // {B}, not-equal yields true.
    return op == IDriverStateResult::OCE_NOT_EQUAL ? !satisfies(IDriverStateResult::OCE_EQUAL) : satisfies(op);
}

// Moves an option feature to the first valid value the predicate accepts.
bool MoveToValidValue(IConstraintEngine& engine, const FeatureIdWithContext& path,
                      const std::function<bool(const ValueId&)>& acceptable) {
    // Candidates come in the engine's order, so the first acceptable value the engine also accepts
    // wins; a refused write just moves on to the next candidate.
    std::vector<ValueId> valid;
    engine.GetValidValues(path, valid);
    for (const ValueId& value : valid) {
        if (acceptable(value) && engine.ForceValue(path, OptionValue(value))) return true;
    }
    // False when no valid value is acceptable or every write was refused.
    return false;
}

}  // namespace

FeatureSelection::FeatureSelection(FeatureIdWithContext feature, std::shared_ptr<const AttributeValue> operand,
                                   OperatorComparisonEnum op, std::shared_ptr<const AttributeValue> alternate1,
                                   std::shared_ptr<const AttributeValue> alternate2, std::uint32_t infoBtnMsgId,
                                   CKString infoBtnMsg)
    : m_feature(std::move(feature)),
      m_operand(std::move(operand)),
      m_op(op),
      m_alternate1(std::move(alternate1)),
      m_alternate2(std::move(alternate2)),
      m_infoBtnMsgId(infoBtnMsgId),
      m_infoBtnMsg(std::move(infoBtnMsg)) {}

bool FeatureSelection::Compare(const AttributeValue& value, OperatorComparisonEnum op, const AttributeValue& operand) {
    // Values of different types never compare, and only not-equal holds: an integer against an
    // option is neither smaller nor greater.
    if (value.GetAttributeValueType() != operand.GetAttributeValueType()) return op == OCE_NOT_EQUAL;
    const bool equal = value.IsEqual(operand);
    switch (op) {
        case OCE_EQUAL:
            return equal;
        case OCE_NOT_EQUAL:
            return !equal;
        case OCE_SMALLER:
            return value.LessThan(operand);
        case OCE_SMALLER_OR_EQUAL:
            return equal || value.LessThan(operand);
        // Greater means neither equal nor less. Example: 7 against 5 gives equal false and
        // LessThan false, so true; 5 against 5 gives false.
        case OCE_GREATER:
            return !equal && !value.LessThan(operand);
        case OCE_GREATER_OR_EQUAL:
            return !value.LessThan(operand);
    }
    // Reached only for an operator outside the six handled above.
    return false;
}

IDriverStateResult::EvaluationEnum FeatureSelection::Evaluate(const IConstraintEngine& engine) const {
    const AttributeValue* current = engine.GetCurrentValue(m_feature);
    // A null current value means the setting does not exist here, so the statement does not apply
    // rather than being false.
    if (current == nullptr) return EVAL_NOT_APPLICABLE;
    if (!m_operand) {
        // The "unspecified" selection.
        const bool unspecified = !current->IsSpecified();
        // Equal holds when the value is unspecified and not-equal when it is specified; any other
        // operator is treated as equal.
        return FromBool(m_op == OCE_NOT_EQUAL ? !unspecified : unspecified);
    }
    // Only a list against a single operand compares items; a list against a list, or a scalar,
    // compares whole values.
    if (current->IsList() && !m_operand->IsList())
        return FromBool(CompareItems(current->GetListValue(), m_op, *m_operand));
    return FromBool(Compare(*current, m_op, *m_operand));
}

bool FeatureSelection::CanBeForced() const {
    // Narrower than what Force attempts, since Force also handles not-equal and ordered integer
    // comparisons.
    return m_operand != nullptr && m_op == OCE_EQUAL;
}

bool FeatureSelection::Force(IConstraintEngine& engine, bool makeTrue, const Constraint&, bool) const {
    // Already in the wanted state, so nothing is written and the call succeeds.
    if (Evaluate(engine) == (makeTrue ? EVAL_TRUE : EVAL_FALSE)) return true;
    // A selection on "unspecified" cannot be forced either way.
    if (!m_operand) return false;
    const AttributeValue* current = engine.GetCurrentValue(m_feature);
    if (current != nullptr && current->IsList() && !m_operand->IsList()) {
        // present is true when the operand must end up in the list: equal made true, or not-equal
        // made false.
        return ForceListItem(engine, current->GetListValue(), (m_op == OCE_EQUAL) == makeTrue);
    }
    if (m_op == OCE_EQUAL || m_op == OCE_NOT_EQUAL) {
        // Making equal true or not-equal false writes the operand itself; the other two cases need
        // some different value, which MoveAway picks.
        if ((m_op == OCE_EQUAL) == makeTrue) return engine.ForceValue(m_feature, *m_operand);
        return MoveAway(engine);
    }
    // Ordered comparisons can only be forced on whole numbers.
    const auto* bound = dynamic_cast<const IntegerValue*>(m_operand.get());
    // An operand that is not an IntegerValue cannot be forced in order.
    if (bound == nullptr) return false;
    const std::int32_t limit = bound->GetValue();
    std::int32_t target = limit;
    // Picks the nearest integer on the wanted side of the limit. Example: "smaller than 10" made
    // true writes 9 and made false writes 10; "greater than 10" made true writes 11 and made false
    // writes 10.
    switch (m_op) {
        case OCE_SMALLER:
            target = makeTrue ? limit - 1 : limit;
            break;
        case OCE_SMALLER_OR_EQUAL:
            target = makeTrue ? limit : limit + 1;
            break;
        case OCE_GREATER:
            target = makeTrue ? limit + 1 : limit;
            break;
        case OCE_GREATER_OR_EQUAL:
            target = makeTrue ? limit : limit - 1;
            break;
        // Equal and not-equal returned above, so this branch is not reached.
        default:
            break;
    }
    return engine.ForceValue(m_feature, IntegerValue(target));
}

// On a list only the equality comparisons can be forced: the operand is appended as an item, or
// every item equal to it is removed.
bool FeatureSelection::ForceListItem(IConstraintEngine& engine, const ListValue& current, bool present) const {
    if (m_op != OCE_EQUAL && m_op != OCE_NOT_EQUAL) return false;
    // Only a ListOfValues is edited; any other list kind is reported as not forced.
    if (current.GetAttributeValueType() != AVTE_LISTOFVALUES) return false;
    // The edit is made on a copy, and the engine's value changes only through ForceValue.
    ListOfValues changed(static_cast<const ListOfValues&>(current));
    const AttributeValueEnum syntax = changed.GetElementSyntax();
    // The operand must match the element syntax unless the list has none yet.
    if (syntax != AVTE_UNSPECIFIED && syntax != m_operand->GetAttributeValueType()) return false;
    if (present) {
        changed.AddAttributeValue(m_operand->Clone());
    } else {
        // Walks backwards so that a deletion does not shift the indices still to be visited; every
        // equal item goes, duplicates included.
        for (std::size_t index = changed.GetNumberOfAttributes(); index-- > 0;) {
            if (changed.GetAttributeValueByIndex(index).IsEqual(*m_operand)) changed.DeleteAttributeByIndex(index);
        }
    }
    // The written list counts as specified even when it ends up empty or unchanged.
    changed.SetIsSpecified(true);
    return engine.ForceValue(m_feature, changed);
}

bool FeatureSelection::MoveAway(IConstraintEngine& engine) const {
    // Alternates are tried in order, skipping one that equals the operand, since writing it would
    // leave the statement unchanged.
    for (const auto& alternate : {m_alternate1, m_alternate2}) {
        if (alternate && !alternate->IsEqual(*m_operand) && engine.ForceValue(m_feature, *alternate)) return true;
    }
    if (IsOption(*m_operand)) {
        // For an option, the first valid value with a different id is chosen.
        const ValueId& avoided = static_cast<const OptionValue&>(*m_operand).GetValueIdValue();
        return MoveToValidValue(engine, m_feature, [&](const ValueId& value) { return !(value == avoided); });
    }
    if (const auto* flag = dynamic_cast<const BooleanValue*>(m_operand.get())) {
        // A boolean is simply flipped.
        return engine.ForceValue(m_feature, BooleanValue(!flag->GetValue()));
    }
    if (const auto* number = dynamic_cast<const IntegerValue*>(m_operand.get())) {
        // An integer goes one above the operand; for example, making "equal to 4" false writes 5.
        return engine.ForceValue(m_feature, IntegerValue(number->GetValue() + 1));
    }
    // Other value types have no way to be moved away.
    return false;
}

CKString FeatureSelection::GetDescription() const {
    CKString text = PathName(m_feature);
    text += GetDebugDisplayString(m_op);
    text += " ";
    // A selection without an operand prints as "unspecified".
    text += m_operand ? m_operand->GetAsSemaString() : CKString("unspecified");
    return text;
}

FeatureSelectionRelation::FeatureSelectionRelation(FeatureIdWithContext first, OperatorComparisonEnum op,
                                                   FeatureIdWithContext second, int relationMode)
    : m_first(std::move(first)), m_op(op), m_second(std::move(second)), m_relationMode(relationMode) {}

IDriverStateResult::EvaluationEnum FeatureSelectionRelation::Evaluate(const IConstraintEngine& engine) const {
    const AttributeValue* first = engine.GetCurrentValue(m_first);
    const AttributeValue* second = engine.GetCurrentValue(m_second);
    // Not applicable when either setting is missing; otherwise the two current values go through
    // Compare, so different types only satisfy not-equal.
    if (first == nullptr || second == nullptr) return EVAL_NOT_APPLICABLE;
    return FromBool(FeatureSelection::Compare(*first, m_op, *second));
}

bool FeatureSelectionRelation::Force(IConstraintEngine& engine, bool makeTrue, const Constraint&, bool) const {
    const EvaluationEnum now = Evaluate(engine);
    if (now == (makeTrue ? EVAL_TRUE : EVAL_FALSE)) return true;
    // Not applicable means a missing setting, which can be neither read nor written.
    if (now == EVAL_NOT_APPLICABLE) return false;
    // Not null here, because Evaluate has found both values.
    const AttributeValue& second = *engine.GetCurrentValue(m_second);
    // Only the equality comparisons can be forced; ordered relations report failure.
    if (m_op != OCE_EQUAL && m_op != OCE_NOT_EQUAL) return false;
    if ((m_op == OCE_EQUAL) == makeTrue) {
        // Equal made true, or not-equal made false, copies the second feature's value onto the
        // first.
        const std::unique_ptr<AttributeValue> copy = second.Clone();
        return engine.ForceValue(m_first, *copy);
    }
    // Moving away works only for option values, by choosing another valid option for the first
    // feature.
    if (!IsOption(second)) return false;
    // The id is held by value, not as a reference into the engine's current value.
    const ValueId avoided = static_cast<const OptionValue&>(second).GetValueIdValue();
    return MoveToValidValue(engine, m_first, [&](const ValueId& value) { return !(value == avoided); });
}

void FeatureSelectionRelation::GetFeatures(std::vector<FeatureIdWithContext>& features) const {
    // Both paths are appended, first then second, with no check for duplicates.
    features.push_back(m_first);
    features.push_back(m_second);
}

CKString FeatureSelectionRelation::GetDescription() const {
    CKString text = PathName(m_first);
    text += GetDebugDisplayString(m_op);
    text += " ";
    text += PathName(m_second);
    return text;
}

FeatureSelectionCombination::FeatureSelectionCombination(Owned first, Owned second, OperatorLogicalEnum op) : m_op(op) {
    m_children.push_back(std::move(first));
    m_children.push_back(std::move(second));
}

FeatureSelectionCombination::FeatureSelectionCombination(const FeatureSelectionCombination& other)
    : DriverStateResult(other), m_op(other.m_op) {
    // Clones each child so the copy owns a separate tree.
    for (const Owned& child : other.m_children) m_children.push_back(child->Clone());
}

IDriverStateResult::EvaluationEnum FeatureSelectionCombination::Evaluate(const IConstraintEngine& engine) const {
    bool undetermined = false;
    // AND: a not-applicable or false child ends evaluation at once, whichever comes first;
    // otherwise undetermined if any child was, else true. Example: (false, not applicable) is
    // false, but (not applicable, false) is not applicable.
    if (m_op == OLE_AND) {
        for (const Owned& child : m_children) {
            const EvaluationEnum result = child->Evaluate(engine);
            if (result == EVAL_NOT_APPLICABLE) return EVAL_NOT_APPLICABLE;
            if (result == EVAL_FALSE) return EVAL_FALSE;
            if (result == EVAL_UNDETERMINED) undetermined = true;
        }
        return undetermined ? EVAL_UNDETERMINED : EVAL_TRUE;
    }
    // OR: any true child wins; otherwise undetermined beats false, and the result is not
    // applicable only when every child was. Example: (not applicable, false) is false.
    bool applicable = false;
    for (const Owned& child : m_children) {
        const EvaluationEnum result = child->Evaluate(engine);
        if (result == EVAL_TRUE) return EVAL_TRUE;
        if (result == EVAL_UNDETERMINED) undetermined = true;
        if (result != EVAL_NOT_APPLICABLE) applicable = true;
    }
    if (undetermined) return EVAL_UNDETERMINED;
    return applicable ? EVAL_FALSE : EVAL_NOT_APPLICABLE;
}

bool FeatureSelectionCombination::Force(IConstraintEngine& engine, bool makeTrue, const Constraint& constraint,
                                        bool secondAttempt) const {
    // Every child must be forced when making an AND true or an OR false; all_of stops at the first
    // child that fails, so later children are not attempted.
    const bool all = (m_op == OLE_AND) == makeTrue;
    if (all) {
        return std::all_of(m_children.begin(), m_children.end(), [&](const Owned& child) {
            return child->Force(engine, makeTrue, constraint, secondAttempt);
        });
    }
    // Otherwise one child is enough, so nothing is written if the combination already has the
    // wanted state.
    if (Evaluate(engine) == (makeTrue ? EVAL_TRUE : EVAL_FALSE)) return true;
    // One member is enough: the last one first, and on the first attempt not the one the user
    // just changed, so that the newest choice stands.
    const FeatureIdWithContext* changed = engine.GetSettingBeingProcessed();
    for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
        // On the second attempt, or when no setting is being processed, every child is a
        // candidate.
        if (!secondAttempt && changed != nullptr) {
            std::vector<FeatureIdWithContext> read;
            (*child)->GetFeatures(read);
            if (std::any_of(read.begin(), read.end(),
                            [&](const FeatureIdWithContext& path) { return path.IsEqualWithWildcards(*changed); })) {
                // The skip matches the changed setting against the child's features with
                // wildcards.
                continue;
            }
        }
        if ((*child)->Force(engine, makeTrue, constraint, secondAttempt)) return true;
    }
    // False when no child could be forced, including when every child was skipped on the first
    // attempt.
    return false;
}

void FeatureSelectionCombination::GetFeatures(std::vector<FeatureIdWithContext>& features) const {
    for (const Owned& child : m_children) child->GetFeatures(features);
}

bool FeatureSelectionCombination::CanBeForced() const {
    // An OR never reports itself forceable, even when each child could be forced.
    return m_op == OLE_AND &&
           std::all_of(m_children.begin(), m_children.end(), [](const Owned& child) { return child->CanBeForced(); });
}

CKString FeatureSelectionCombination::GetDescription() const {
    CKString text;
    for (const Owned& child : m_children) {
        // Children are joined with " and " or " or " with no brackets, so nested combinations
        // print flat.
        if (!text.IsEmpty()) text += m_op == OLE_AND ? " and " : " or ";
        text += child->GetDescription();
    }
    return text;
}

}  // namespace pdcore
