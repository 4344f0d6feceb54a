#pragma once

#include <memory>
#include <vector>

#include "pdcore/constraintengine/DriverStateResult.h"

namespace pdcore {

class IConstraintEngineHost;

// The polymorphic condition behind a Condition handle. Conditions are immutable once built,
// apart from the host, which the engine sets before it asks anything else.
class IConditionMkII {
public:
    enum DerivedClassEnum : std::int32_t {
        DCE_SINGLE_VALUE = 0,
        DCE_MULTI_VALUE = 1,
        DCE_FEATURE_RELATION = 2,
        DCE_COMPLEX = 3,
        DCE_DISABLE = 4,
    };
    using Results = std::vector<std::shared_ptr<DriverStateResult>>;

    virtual ~IConditionMkII() = default;
    virtual bool DoesFeatureParticipate(const FeatureIdWithContext& path) const = 0;
    virtual bool IsValid() const = 0;
    virtual void SetConstraintEngineHost(IConstraintEngineHost* host) { m_host = host; }
    // Clears `results` and fills it with alternatives: the condition holds when one of them does.
    virtual void GetDriverStateResults(Results& results) const = 0;
    virtual std::shared_ptr<IConditionMkII> Clone() const = 0;
    virtual bool IsEqual(const IConditionMkII& other) const = 0;
    virtual bool LessThan(const IConditionMkII& other) const = 0;
    virtual void Dump() const {}

    IConstraintEngineHost* GetConstraintEngineHost() const noexcept { return m_host; }
    DerivedClassEnum GetDerivedClassEnum() const noexcept { return m_class; }

    friend bool operator==(const IConditionMkII& a, const IConditionMkII& b) { return a.IsEqual(b); }
    friend bool operator<(const IConditionMkII& a, const IConditionMkII& b) { return a.LessThan(b); }

protected:
    explicit IConditionMkII(DerivedClassEnum derivedClass) noexcept : m_class(derivedClass) {}
    IConditionMkII(const IConditionMkII&) = default;
    IConditionMkII& operator=(const IConditionMkII&) = default;

private:
    DerivedClassEnum m_class;
    IConstraintEngineHost* m_host = nullptr;
};

}  // namespace pdcore
