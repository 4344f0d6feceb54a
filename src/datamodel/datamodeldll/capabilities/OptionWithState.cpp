/*
 * Builds an option from its value, its display string and its constraint state, moving the string
 * and the state in.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/OptionWithState.h"

#include <utility>

namespace pdcore {

OptionWithState::OptionWithState(const ValueId& value, CKString displayString, InterpretedState state)
    : m_value(value), m_displayString(std::move(displayString)), m_state(std::move(state)) {}

}  // namespace pdcore
