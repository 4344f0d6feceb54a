/*
 * Combines, compares and orders constraint options. An unset option counts as different from any
 * set one, even one set to its default.
 */
#include "pdcore/constraintengine/ConstraintMkIIOptions.h"

#include <tuple>

namespace pdcore {

namespace {

// Copies the right value only when it is set, so an unset right option keeps the left one.
template <typename T>
void Merge(std::optional<T>& into, const std::optional<T>& right) {
    if (right) into = right;
}

}  // namespace

ConstraintMkIIOptions operator|(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b) {
    ConstraintMkIIOptions merged = a;
    Merge(merged.m_forceDirectionality, b.m_forceDirectionality);
    Merge(merged.m_disableBehavior, b.m_disableBehavior);
    Merge(merged.m_capabilityRemoval, b.m_capabilityRemoval);
    Merge(merged.m_priorityBased, b.m_priorityBased);
    Merge(merged.m_rollback, b.m_rollback);
    Merge(merged.m_cbr, b.m_cbr);
    Merge(merged.m_debug, b.m_debug);
    Merge(merged.m_infoBtnMsgId, b.m_infoBtnMsgId);
    // A null request on the right keeps the left request.
    if (b.m_request) merged.m_request = b.m_request;
    // A usability constraint only forces: whatever disable behaviour was asked for becomes that.
    if (merged.GetForceDirectionalityEnum() == ConstraintMkIIOptions::FDE_USABILITY_UNIDIRECTIONAL &&
        merged.m_disableBehavior && *merged.m_disableBehavior != ConstraintMkIIOptions::DBE_FORCE_ONLY) {
        // Example: usability directionality merged with DBE_HIDE ends as DBE_FORCE_ONLY. An unset
        // disable behaviour stays unset.
        merged.m_disableBehavior = ConstraintMkIIOptions::DBE_FORCE_ONLY;
    }
    return merged;
}

bool operator==(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b) {
    // Requests are equal only when both point to the same object or both are null.
    return a.Tie() == b.Tie() && a.m_request == b.m_request;
}

bool operator<(const ConstraintMkIIOptions& a, const ConstraintMkIIOptions& b) {
    if (a.Tie() != b.Tie()) return a.Tie() < b.Tie();
    // Options that are otherwise equal are ordered by the address of their request.
    return a.m_request.get() < b.m_request.get();
}

}  // namespace pdcore
