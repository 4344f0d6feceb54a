/*
 * Builds and compares constraints. The constructor clones both conditions, and the host setter
 * gives one host to the constraint and to both clones. The operators order constraints by trigger,
 * then target, then options.
 */
#include "pdcore/constraintengine/ConstraintMkII.h"

namespace pdcore {

// Clones the conditions instead of sharing the callers' ones.
ConstraintMkII::ConstraintMkII(const Condition& trigger, const Condition& target, const ConstraintMkIIOptions& options)
    : m_trigger(trigger.GetICondition()->Clone()), m_target(target.GetICondition()->Clone()), m_options(options) {}

void ConstraintMkII::SetConstraintEngineHost(IConstraintEngineHost* host) {
    m_host = host;
    m_trigger->SetConstraintEngineHost(host);
    m_target->SetConstraintEngineHost(host);
}

bool ConstraintMkII::AreAllConditionsValid() const {
    return m_host != nullptr && m_trigger->IsValid() && m_target->IsValid();
}

// The host and the debug strings take no part in equality or ordering.
bool operator==(const ConstraintMkII& a, const ConstraintMkII& b) {
    return a.m_trigger->IsEqual(*b.m_trigger) && a.m_target->IsEqual(*b.m_target) && a.m_options == b.m_options;
}

bool operator<(const ConstraintMkII& a, const ConstraintMkII& b) {
    if (!a.m_trigger->IsEqual(*b.m_trigger)) return a.m_trigger->LessThan(*b.m_trigger);
    if (!a.m_target->IsEqual(*b.m_target)) return a.m_target->LessThan(*b.m_target);
    return a.m_options < b.m_options;
}

}  // namespace pdcore
