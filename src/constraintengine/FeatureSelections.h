/*
 * Declares the three statement kinds that constraints evaluate and force: a feature against a
 * fixed operand, a feature against another feature, and an AND or OR of owned child statements.
 * Each overrides the DriverStateResult interface, so a combination handles its children without
 * knowing their kind. Clone copies the whole statement; because the operand and alternates of
 * FeatureSelection are shared_ptr, copies share those values.
 */
#pragma once

#include "pdcore/constraintengine/DriverStateResult.h"

namespace pdcore {

class ListValue;

// "feature (in its context) compares to the operand". On a list-valued feature it speaks about
// the list's items.
class FeatureSelection : public DriverStateResult {
public:
    FeatureSelection(FeatureIdWithContext feature, std::shared_ptr<const AttributeValue> operand,
                     OperatorComparisonEnum op, std::shared_ptr<const AttributeValue> alternate1 = nullptr,
                     std::shared_ptr<const AttributeValue> alternate2 = nullptr, std::uint32_t infoBtnMsgId = 0,
                     CKString infoBtnMsg = CKString());

    Owned Clone() const override { return std::make_unique<FeatureSelection>(*this); }
    EvaluationEnum Evaluate(const IConstraintEngine& engine) const override;
    bool Force(IConstraintEngine& engine, bool makeTrue, const Constraint& constraint,
               bool secondAttempt) const override;
    void GetFeatures(std::vector<FeatureIdWithContext>& features) const override { features.push_back(m_feature); }
    bool CanBeForced() const override;
    CKString GetDescription() const override;

    const FeatureIdWithContext& GetFeatureIdWithContext() const noexcept { return m_feature; }
    // Dereferences the operand, so it must not be called on the "unspecified" selection, whose
    // operand is null.
    const AttributeValue& GetOperand() const noexcept { return *m_operand; }
    OperatorComparisonEnum GetOperator() const noexcept { return m_op; }
    // The information-button id and text are only stored and returned; nothing in this class reads
    // them.
    std::uint32_t GetInfoBtnMsgId() const noexcept { return m_infoBtnMsgId; }
    const CKString& GetInfoBtnMsg() const noexcept { return m_infoBtnMsg; }

    // Whether `value` compares to `operand` under `op`.
    static bool Compare(const AttributeValue& value, OperatorComparisonEnum op, const AttributeValue& operand);

private:
    bool MoveAway(IConstraintEngine& engine) const;
    bool ForceListItem(IConstraintEngine& engine, const ListValue& current, bool present) const;

    FeatureIdWithContext m_feature;
    // Null means the selection is about the value being unspecified.
    std::shared_ptr<const AttributeValue> m_operand;
    OperatorComparisonEnum m_op;
    // Fallback values MoveAway tries in turn before any type-based choice; either may be null.
    std::shared_ptr<const AttributeValue> m_alternate1;
    std::shared_ptr<const AttributeValue> m_alternate2;
    std::uint32_t m_infoBtnMsgId;
    CKString m_infoBtnMsg;
};

// "the first feature compares to the value of the second".
class FeatureSelectionRelation : public DriverStateResult {
public:
    FeatureSelectionRelation(FeatureIdWithContext first, OperatorComparisonEnum op, FeatureIdWithContext second,
                             int relationMode = 1);

    Owned Clone() const override { return std::make_unique<FeatureSelectionRelation>(*this); }
    EvaluationEnum Evaluate(const IConstraintEngine& engine) const override;
    bool Force(IConstraintEngine& engine, bool makeTrue, const Constraint& constraint,
               bool secondAttempt) const override;
    void GetFeatures(std::vector<FeatureIdWithContext>& features) const override;
    CKString GetDescription() const override;
    int GetRelationMode() const noexcept { return m_relationMode; }

private:
    FeatureIdWithContext m_first;
    OperatorComparisonEnum m_op;
    FeatureIdWithContext m_second;
    // Only stored and returned; evaluation and forcing do not read it.
    int m_relationMode;
};

// An AND or OR of statements; it owns its children.
class FeatureSelectionCombination : public DriverStateResult {
public:
    // Takes ownership of both children; their order matters, since Force tries the second before
    // the first.
    FeatureSelectionCombination(Owned first, Owned second, OperatorLogicalEnum op);
    FeatureSelectionCombination(const FeatureSelectionCombination& other);

    Owned Clone() const override { return std::make_unique<FeatureSelectionCombination>(*this); }
    EvaluationEnum Evaluate(const IConstraintEngine& engine) const override;
    bool Force(IConstraintEngine& engine, bool makeTrue, const Constraint& constraint,
               bool secondAttempt) const override;
    void GetFeatures(std::vector<FeatureIdWithContext>& features) const override;
    bool CanBeForced() const override;
    CKString GetDescription() const override;

    OperatorLogicalEnum GetOperator() const noexcept { return m_op; }
    const std::vector<Owned>& GetChildren() const noexcept { return m_children; }

private:
    // Holds the two children given to the constructor, deep-copied by the copy constructor.
    std::vector<Owned> m_children;
    OperatorLogicalEnum m_op;
};

}  // namespace pdcore
