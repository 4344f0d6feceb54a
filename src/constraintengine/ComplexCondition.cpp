/*
 * Implements the conjunction condition by passing each query to its two subconditions and
 * combining their answers. A feature participates if either side uses it, the condition is valid
 * only if both sides are, and a new host is handed to this object and both children. The
 * driver-state results are every pairing of the two sides' alternatives, each joined with AND.
 * Equality and ordering first check the derived-class tag, then compare the first child, the
 * second child and the options, in that order.
 */
#include "pdcore/constraintengine/ComplexCondition.h"

namespace pdcore {

ComplexCondition::ComplexCondition(const IConditionMkII& first, const IConditionMkII& second,
                                   ComplexConditionOptions options)
    : IConditionMkII(DCE_COMPLEX), m_first(first.Clone()), m_second(second.Clone()), m_options(options) {}

// Calls Clone on each child rather than copying the pointers, so the copy does not share the two
// shared_ptr objects with other.
ComplexCondition::ComplexCondition(const ComplexCondition& other)
    : IConditionMkII(other),
      m_first(other.m_first->Clone()),
      m_second(other.m_second->Clone()),
      m_options(other.m_options) {}

bool ComplexCondition::DoesFeatureParticipate(const FeatureIdWithContext& path) const {
    return m_first->DoesFeatureParticipate(path) || m_second->DoesFeatureParticipate(path);
}

bool ComplexCondition::IsValid() const {
    return m_first->IsValid() && m_second->IsValid();
}

void ComplexCondition::SetConstraintEngineHost(IConstraintEngineHost* host) {
    IConditionMkII::SetConstraintEngineHost(host);
    m_first->SetConstraintEngineHost(host);
    m_second->SetConstraintEngineHost(host);
}

// The result is the cross product of both sides' results. For example, first yielding A1, A2 and
// second yielding B1 gives A1 AND B1 and A2 AND B1. If either side yields nothing, the result is
// empty, and the clear above discards anything the caller passed in.
void ComplexCondition::GetDriverStateResults(Results& results) const {
    results.clear();
    Results first;
    Results second;
    m_first->GetDriverStateResults(first);
    m_second->GetDriverStateResults(second);
    // The product of the two sizes is the exact number of pairs pushed below.
    results.reserve(first.size() * second.size());
    for (const auto& a : first) {
        for (const auto& b : second) {
            results.push_back(IDriverStateResult::CreateFeatureSelectionCombination(a->Clone(), b->Clone(),
                                                                                    IDriverStateResult::OLE_AND));
        }
    }
}

bool ComplexCondition::IsEqual(const IConditionMkII& other) const {
    if (other.GetDerivedClassEnum() != DCE_COMPLEX) return false;
    const auto& that = static_cast<const ComplexCondition&>(other);
    return m_first->IsEqual(*that.m_first) && m_second->IsEqual(*that.m_second) && m_options == that.m_options;
}

bool ComplexCondition::LessThan(const IConditionMkII& other) const {
    // Conditions of different kinds are ordered only by their derived-class enum, so every complex
    // condition sorts as a block.
    if (other.GetDerivedClassEnum() != DCE_COMPLEX) return DCE_COMPLEX < other.GetDerivedClassEnum();
    const auto& that = static_cast<const ComplexCondition&>(other);
    // Lexicographic order over first, second and then options. The IsEqual guards make LessThan
    // decide only the first member that differs.
    if (!m_first->IsEqual(*that.m_first)) return m_first->LessThan(*that.m_first);
    if (!m_second->IsEqual(*that.m_second)) return m_second->LessThan(*that.m_second);
    return m_options < that.m_options;
}

}  // namespace pdcore
