#pragma once

#include <memory>
#include <vector>

#include "pdcore/constraintengine/ValueFactory.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class Constraint;
class IConstraintEngine;
class DriverStateResult;

// A statement about the current settings that the constraint engine can evaluate, and try to
// make true or false.
class IDriverStateResult {
public:
    enum OperatorComparisonEnum : std::int32_t {
        OCE_EQUAL = 1,
        OCE_NOT_EQUAL = 2,
        OCE_SMALLER_OR_EQUAL = 3,
        OCE_SMALLER = 4,
        OCE_GREATER_OR_EQUAL = 5,
        OCE_GREATER = 6,
    };
    enum OperatorLogicalEnum : std::int32_t { OLE_AND = 1, OLE_OR = 2 };
    enum EvaluationEnum : std::int32_t {
        EVAL_FALSE = 1,
        EVAL_TRUE = 2,
        // A feature it reads has no setting: the constraint does nothing.
        EVAL_NOT_APPLICABLE = 3,
        EVAL_UNDETERMINED = 4,
    };

    virtual ~IDriverStateResult() = default;
    virtual bool IsList() const { return false; }
    virtual void Dump() const;
    // The statement in words, e.g. "media-type is set to transparency".
    virtual CKString GetDescription() const = 0;

    using Owned = std::unique_ptr<DriverStateResult>;
    static Owned CreateFeatureSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op,
                                        const ValueId& value, const ValueId* alternate1 = nullptr,
                                        const ValueId* alternate2 = nullptr);
    static Owned CreateFeatureSelection(const FeatureId& feature, OperatorComparisonEnum op, const ValueId& value,
                                        const ValueId* alternate1 = nullptr, const ValueId* alternate2 = nullptr);
    static Owned CreateFeatureSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op, int value);
    static Owned CreateFeatureSelection(const FeatureId& feature, OperatorComparisonEnum op, int value);
    static Owned CreateFeatureSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op,
                                        const Dimension& value);
    static Owned CreateFeatureSelection(const FeatureId& feature, OperatorComparisonEnum op, const Dimension& value);
    static Owned CreateFeatureSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op, bool value);
    static Owned CreateFeatureSelection(const FeatureId& feature, OperatorComparisonEnum op, bool value);
    static Owned CreateFeatureSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op,
                                        const CKString& value);
    static Owned CreateFeatureSelection(const FeatureId& feature, OperatorComparisonEnum op, const CKString& value);
    // The feature compared with the "unspecified" value.
    static Owned CreateFeatureUnspecifiedSelection(const FeatureIdWithContext& feature, OperatorComparisonEnum op);
    static Owned CreateFeatureUnspecifiedSelection(const FeatureId& feature, OperatorComparisonEnum op);
    static Owned CreateFeatureSelectionRelation(const FeatureIdWithContext& first, OperatorComparisonEnum op,
                                                const FeatureIdWithContext& second);
    static Owned CreateFeatureSelectionRelation(const FeatureId& first, OperatorComparisonEnum op,
                                                const FeatureId& second);
    // Consumes both; nothing when either is missing.
    static Owned CreateFeatureSelectionCombination(Owned first, Owned second, OperatorLogicalEnum op);
    static bool Validate(const FeatureIdWithContext&) { return true; }

    static const char* GetDebugDisplayString(OperatorComparisonEnum op) noexcept;
    static const char* GetDebugDisplayString(OperatorLogicalEnum op) noexcept;
    static const char* GetDebugDisplayString(EvaluationEnum result) noexcept;
};

// The engine's base of the concrete statements.
class DriverStateResult : public IDriverStateResult {
public:
    virtual Owned Clone() const = 0;
    virtual EvaluationEnum Evaluate(const IConstraintEngine& engine) const = 0;
    // Tries to change the settings so that the statement becomes `makeTrue`; true on success
    // (also when it already was).
    virtual bool Force(IConstraintEngine& engine, bool makeTrue, const Constraint& constraint,
                       bool secondAttempt) const = 0;
    // The settings it reads.
    virtual void GetFeatures(std::vector<FeatureIdWithContext>& features) const = 0;
    // Whether forcing it true is a plain write (a target the engine may push).
    virtual bool CanBeForced() const { return true; }
};

}  // namespace pdcore
