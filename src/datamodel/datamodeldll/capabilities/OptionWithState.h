#pragma once

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/constraints/InterpretedState.h"

namespace pdcore {

// One option of an option feature as the user interface shows it: the value, its display
// string and what the constraints make of it.
class OptionWithState {
public:
    OptionWithState(const ValueId& value, CKString displayString, InterpretedState state);

    const ValueId& GetValueId() const noexcept { return m_value; }
    const CKString& GetOptionDisplayString() const noexcept { return m_displayString; }
    const InterpretedState& GetInterpretedState() const noexcept { return m_state; }
    bool IsDisabled() const noexcept { return m_state.IsDisabled(); }

private:
    ValueId m_value;
    CKString m_displayString;
    InterpretedState m_state;
};

}  // namespace pdcore
