#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintEnums.h"

namespace pdcore {

class IConstraintMsgGenerator;
class IConstraintMsgRequest;
class IConstraintsIntegratorMkII;

// Builds the conditions of restriction constraints and hands the constraints to the engine.
class CbrConstraintServices {
public:
    // The integrator may be absent (nothing is then entered); the generator is the one that words
    // the messages of the constraints entered here.
    CbrConstraintServices(IConstraintsIntegratorMkII* integrator, const IConstraintMsgGenerator* generator);
    virtual ~CbrConstraintServices() = default;
    CbrConstraintServices(const CbrConstraintServices&) = delete;
    CbrConstraintServices& operator=(const CbrConstraintServices&) = delete;

    // Without invert the comparison itself; with it, "is set to" becomes "is not set to" and
    // every other comparison "is set to".
    static DataModelIds::tagComparisonEnum GetCbrComparisonEnum(DataModelIds::tagComparisonEnum comparison,
                                                                bool invert) noexcept;

    Condition BuildCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                             bool value) const;
    Condition BuildCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                             const ValueId& value, const ConditionOptions& options = ConditionOptions()) const;
    Condition BuildCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                             const ValSet& values, const ConditionOptions& options = ConditionOptions()) const;
    // The values the comparison excludes are unavailable: "is not set to" the values disables
    // them, "is set to" disables every other value.
    Condition BuildDisableCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                                    const ValSet& values) const;
    // The first condition is taken as it is; each further one is joined to it with AND.
    static void AddOrAssignCondition(std::optional<Condition>& condition, const Condition& added);

    // Enters "while trigger, target" with the request's message; restriction constraints may remove
    // capabilities.
    virtual void AddConstraintToSystem(const std::shared_ptr<IConstraintMsgRequest>& request, const Condition& trigger,
                                       const Condition& target);

    const IConstraintMsgGenerator* GetGenerator() const noexcept { return m_generator; }
    void SetIntegrator(IConstraintsIntegratorMkII* integrator) noexcept { m_integrator = integrator; }
    std::size_t GetNumberOfConstraintsAdded() const noexcept { return m_added; }

private:
    IConstraintsIntegratorMkII* m_integrator;
    const IConstraintMsgGenerator* m_generator;
    std::size_t m_added = 0;
};

}  // namespace pdcore
