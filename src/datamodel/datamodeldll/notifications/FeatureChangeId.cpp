/*
 * Gives wildcard matching and debug names for the kinds of feature change.
 */
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"

namespace pdcore {

using namespace DataModelIds;

bool FeatureChangeId::IsEqualWithWildcards(const FeatureChangeId& other) const noexcept {
    // The order matters. Equal kinds match first, so two ANY_BUT sides match, and so do two PARENT
    // sides. Then ANY on either side matches everything, PARENT included. Examples: ANY_BUT
    // against PARENT is false, ANY_BUT against VALUE_CHANGED is true, and ANY against PARENT is
    // true.
    if (m_change == other.m_change) return true;
    if (m_change == FEAT_CHANGE_ANY || other.m_change == FEAT_CHANGE_ANY) return true;
    if (m_change == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED) {
        return other.m_change != FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED;
    }
    if (other.m_change == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED) {
        return m_change != FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED;
    }
    // Two different concrete kinds never match.
    return false;
}

const char* FeatureChangeId::GetDebugDisplayString(std::int32_t change) noexcept {
    // Takes a plain int32 so that a number outside the enum can be named too.
    switch (change) {
        case FEAT_CHANGE_ANY:
            return "FEAT_CHANGE_ANY";
        case FEAT_CHANGE_STATE_CHANGED:
            return "FEAT_CHANGE_STATE_CHANGED";
        case FEAT_CHANGE_VALUE_CHANGED:
            return "FEAT_CHANGE_VALUE_CHANGED";
        case FEAT_CHANGE_OPTIONS_STATE_CHANGED:
            return "FEAT_CHANGE_OPTIONS_STATE_CHANGED";
        case FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED:
            return "FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED";
        case FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED:
            return "FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED";
        case FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED:
            return "FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED";
        case FEAT_CHANGE_NO_MORE_FEAT_CHANGES:
            return "FEAT_CHANGE_NO_MORE_FEAT_CHANGES";
        default:
            return "UNKNOWN!";
    }
}

}  // namespace pdcore
