/*
 * Implements the factories that build concrete driver-state statements, plus the debug texts for
 * operators and results. Each value overload wraps its argument in the matching attribute value
 * and passes it, with the operator, to a FeatureSelection. Each FeatureId overload wraps the id in
 * a FeatureIdWithContext and calls its sibling. Relations compare two features, and combinations
 * join two built statements with a logical operator, taking ownership of both.
 */
#include "pdcore/constraintengine/DriverStateResult.h"

#include "pdcore/constraintengine/FeatureSelections.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

using Owned = IDriverStateResult::Owned;
using Op = IDriverStateResult::OperatorComparisonEnum;

// The single place that builds a FeatureSelection. The constructor takes the operand before the
// operator, and both alternates default to null.
Owned Select(const FeatureIdWithContext& feature, Op op, std::shared_ptr<const AttributeValue> operand,
             std::shared_ptr<const AttributeValue> alternate1 = nullptr,
             std::shared_ptr<const AttributeValue> alternate2 = nullptr) {
    return std::make_unique<FeatureSelection>(feature, std::move(operand), op, std::move(alternate1),
                                              std::move(alternate2));
}

// Maps a missing value id to a null attribute value, so optional alternates stay absent.
std::shared_ptr<const AttributeValue> Option(const ValueId* value) {
    return value ? std::make_shared<const OptionValue>(*value) : nullptr;
}

}  // namespace

void IDriverStateResult::Dump() const {
    // The description is passed as a "%s" argument, so percent signs in it are printed as they
    // are.
    PDCORE_LOG_DEBUG("%s", GetDescription().c_str());
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureIdWithContext& feature, Op op, const ValueId& value,
                                                 const ValueId* alternate1, const ValueId* alternate2) {
    // The main value is always present; only the two alternates may be null. Example: value A with
    // alternate1 B gives operand A and alternates B and null.
    return Select(feature, op, Option(&value), Option(alternate1), Option(alternate2));
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureId& feature, Op op, const ValueId& value,
                                                 const ValueId* alternate1, const ValueId* alternate2) {
    // Wraps the bare id in a FeatureIdWithContext built from it alone, then defers to the overload
    // above.
    return CreateFeatureSelection(FeatureIdWithContext(feature), op, value, alternate1, alternate2);
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureIdWithContext& feature, Op op, int value) {
    // Integers, dimensions, booleans and strings become IntegerValue, DimensionValue, BooleanValue
    // and StringValue operands, with no alternates.
    return Select(feature, op, std::make_shared<const IntegerValue>(value));
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureId& feature, Op op, int value) {
    return CreateFeatureSelection(FeatureIdWithContext(feature), op, value);
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureIdWithContext& feature, Op op, const Dimension& value) {
    return Select(feature, op, std::make_shared<const DimensionValue>(value));
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureId& feature, Op op, const Dimension& value) {
    return CreateFeatureSelection(FeatureIdWithContext(feature), op, value);
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureIdWithContext& feature, Op op, bool value) {
    // A bool argument selects this overload, not the int one, because it is an exact match.
    return Select(feature, op, std::make_shared<const BooleanValue>(value));
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureId& feature, Op op, bool value) {
    return CreateFeatureSelection(FeatureIdWithContext(feature), op, value);
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureIdWithContext& feature, Op op, const CKString& value) {
    return Select(feature, op, std::make_shared<const StringValue>(value));
}

Owned IDriverStateResult::CreateFeatureSelection(const FeatureId& feature, Op op, const CKString& value) {
    return CreateFeatureSelection(FeatureIdWithContext(feature), op, value);
}

Owned IDriverStateResult::CreateFeatureUnspecifiedSelection(const FeatureIdWithContext& feature, Op op) {
    // Uses a null operand and no alternates.
    return Select(feature, op, nullptr);
}

Owned IDriverStateResult::CreateFeatureUnspecifiedSelection(const FeatureId& feature, Op op) {
    return CreateFeatureUnspecifiedSelection(FeatureIdWithContext(feature), op);
}

Owned IDriverStateResult::CreateFeatureSelectionRelation(const FeatureIdWithContext& first, Op op,
                                                         const FeatureIdWithContext& second) {
    // Compares the settings of two features with each other, not a feature with a fixed value.
    return std::make_unique<FeatureSelectionRelation>(first, op, second);
}

Owned IDriverStateResult::CreateFeatureSelectionRelation(const FeatureId& first, Op op, const FeatureId& second) {
    return CreateFeatureSelectionRelation(FeatureIdWithContext(first), op, FeatureIdWithContext(second));
}

Owned IDriverStateResult::CreateFeatureSelectionCombination(Owned first, Owned second, OperatorLogicalEnum op) {
    // Both arguments are owned by value here, so on this early return the one that was present is
    // destroyed.
    if (!first || !second) return nullptr;
    // The combination takes ownership of both operands.
    return std::make_unique<FeatureSelectionCombination>(std::move(first), std::move(second), op);
}

// Each comparison phrase begins with a space. A value outside the enum falls through the switch to
// UNKNOWN!.
const char* IDriverStateResult::GetDebugDisplayString(OperatorComparisonEnum op) noexcept {
    switch (op) {
        case OCE_EQUAL:
            return " is set to";
        case OCE_NOT_EQUAL:
            return " is not set to";
        case OCE_SMALLER_OR_EQUAL:
            return " is smaller or equal to";
        case OCE_SMALLER:
            return " is smaller than";
        case OCE_GREATER_OR_EQUAL:
            return " is greater or equal to";
        case OCE_GREATER:
            return " is greater than";
    }
    return "UNKNOWN!";
}

// Logical operators and evaluation results come back as their enumerator names.
const char* IDriverStateResult::GetDebugDisplayString(OperatorLogicalEnum op) noexcept {
    switch (op) {
        case OLE_AND:
            return "OLE_AND";
        case OLE_OR:
            return "OLE_OR";
    }
    return "UNKNOWN!";
}

const char* IDriverStateResult::GetDebugDisplayString(EvaluationEnum result) noexcept {
    switch (result) {
        case EVAL_FALSE:
            return "EVAL_FALSE";
        case EVAL_TRUE:
            return "EVAL_TRUE";
        case EVAL_NOT_APPLICABLE:
            return "EVAL_NOT_APPLICABLE";
        case EVAL_UNDETERMINED:
            return "EVAL_UNDETERMINED";
    }
    return "UNKNOWN!";
}

}  // namespace pdcore
