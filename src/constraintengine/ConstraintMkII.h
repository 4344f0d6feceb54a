#pragma once

#include "pdcore/constraintengine/Condition.h"
#include "pdcore/constraintengine/ConstraintMkIIOptions.h"

namespace pdcore {

class IConstraintEngineHost;

// A constraint as a data source states it: while the trigger holds, the target must hold (or,
// with a disable condition as target, the values it names are unavailable).
class ConstraintMkII {
public:
    ConstraintMkII(const Condition& trigger, const Condition& target,
                   const ConstraintMkIIOptions& options = ConstraintMkIIOptions());

    const std::shared_ptr<IConditionMkII>& GetTriggerCondition() const noexcept { return m_trigger; }
    const std::shared_ptr<IConditionMkII>& GetTargetCondition() const noexcept { return m_target; }
    const ConstraintMkIIOptions& GetConstraintOptions() const noexcept { return m_options; }
    IConstraintEngineHost* GetConstraintEngineHost() const noexcept { return m_host; }
    void SetConstraintEngineHost(IConstraintEngineHost* host);
    // False without a host.
    bool AreAllConditionsValid() const;

    void SetDebugOriginLocationString(CKString text) { m_debugLocation = std::move(text); }
    void SetDebugOriginMacroString(CKString text) { m_debugMacro = std::move(text); }
    const CKString& GetDebugOriginLocationString() const noexcept { return m_debugLocation; }
    const CKString& GetDebugOriginMacroString() const noexcept { return m_debugMacro; }

    friend bool operator==(const ConstraintMkII& a, const ConstraintMkII& b);
    friend bool operator<(const ConstraintMkII& a, const ConstraintMkII& b);

private:
    IConstraintEngineHost* m_host = nullptr;
    std::shared_ptr<IConditionMkII> m_trigger;
    std::shared_ptr<IConditionMkII> m_target;
    ConstraintMkIIOptions m_options;
    CKString m_debugLocation;
    CKString m_debugMacro;
};

}  // namespace pdcore
