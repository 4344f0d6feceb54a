#pragma once

#include <optional>

#include "pdcore/constraintengine/ConditionOptions.h"
#include "pdcore/constraintengine/ConstrainableFeature.h"
#include "pdcore/constraintengine/IConditionMkII.h"
#include "pdcore/constraintengine/ValSet.h"

namespace pdcore {

// A condition on one feature: its comparison and options.
class SimpleCondition : public IConditionMkII {
public:
    const ConstrainableFeature& GetConstrainableFeature() const noexcept { return m_feature; }
    DataModelIds::tagComparisonEnum GetComparisonEnum() const noexcept { return m_comparison; }
    const ConditionOptions& GetConditionOptions() const noexcept { return m_options; }

    bool DoesFeatureParticipate(const FeatureIdWithContext& path) const override {
        return m_feature.IsRepresented(path);
    }
    bool IsValid() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    bool LessThan(const IConditionMkII& other) const override;

    // The engine's operator for a comparison; none outside 27001..27008.
    static std::optional<IDriverStateResult::OperatorComparisonEnum> MapComparison(
        DataModelIds::tagComparisonEnum comparison) noexcept;

protected:
    SimpleCondition(DerivedClassEnum derivedClass, ConstrainableFeature feature,
                    DataModelIds::tagComparisonEnum comparison, ConditionOptions options);
    // -1, 0 or 1 for the operand of the derived class, once class, feature, comparison and
    // options are equal.
    virtual int CompareOperand(const SimpleCondition& other) const = 0;
    // A selection of the feature at `path` carrying this condition's options.
    std::shared_ptr<DriverStateResult> MakeSelection(const FeatureIdWithContext& path,
                                                     std::shared_ptr<const AttributeValue> operand,
                                                     IDriverStateResult::OperatorComparisonEnum op) const;

private:
    ConstrainableFeature m_feature;
    DataModelIds::tagComparisonEnum m_comparison;
    ConditionOptions m_options;
};

// The feature compares to one value.
class SingleValueCondition : public SimpleCondition {
public:
    SingleValueCondition(ConstrainableFeature feature, DataModelIds::tagComparisonEnum comparison,
                         std::shared_ptr<const AttributeValue> operand, ConditionOptions options);

    void GetDriverStateResults(Results& results) const override;
    std::shared_ptr<IConditionMkII> Clone() const override { return std::make_shared<SingleValueCondition>(*this); }
    const AttributeValue& GetOperand() const noexcept { return *m_operand; }

protected:
    int CompareOperand(const SimpleCondition& other) const override;

private:
    std::shared_ptr<const AttributeValue> m_operand;
};

// The feature compares to any of a set of values (or, for "not set to", to none of them).
class MultiValueCondition : public SimpleCondition {
public:
    MultiValueCondition(ConstrainableFeature feature, DataModelIds::tagComparisonEnum comparison,
                        std::shared_ptr<const ValSet> values, ConditionOptions options);

    void GetDriverStateResults(Results& results) const override;
    std::shared_ptr<IConditionMkII> Clone() const override { return std::make_shared<MultiValueCondition>(*this); }
    const ValSet& GetValSet() const noexcept { return *m_values; }

protected:
    int CompareOperand(const SimpleCondition& other) const override;

private:
    std::shared_ptr<const ValSet> m_values;
};

// The feature compares to the value of a second feature.
class FeatureRelationCondition : public SimpleCondition {
public:
    FeatureRelationCondition(ConstrainableFeature feature, DataModelIds::tagComparisonEnum comparison,
                             ConstrainableFeature second, ConditionOptions options);

    bool DoesFeatureParticipate(const FeatureIdWithContext& path) const override;
    bool IsValid() const override;
    void GetDriverStateResults(Results& results) const override;
    std::shared_ptr<IConditionMkII> Clone() const override { return std::make_shared<FeatureRelationCondition>(*this); }
    const ConstrainableFeature& GetSecondFeature() const noexcept { return m_second; }

protected:
    int CompareOperand(const SimpleCondition& other) const override;

private:
    ConstrainableFeature m_second;
};

}  // namespace pdcore
