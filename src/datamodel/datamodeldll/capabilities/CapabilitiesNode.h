#pragma once

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/CapabilityEnum.h"
#include "pdcore/datamodel/datamodeldll/constraints/InterpretedState.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class CapabilitiesManager;
class FeaturePolicies;
class StateInfoManager;

// What is supported for one feature at one path, with the feature's interpreted state: a
// snapshot taken from the capabilities manager when it is built. Its owner may keep it as long
// as the data model lives; it does not follow later changes.
class CapabilitiesNode {
public:
    CapabilitiesNode& operator=(const CapabilitiesNode&) = delete;
    virtual ~CapabilitiesNode() = default;

    virtual CapabilityEnum GetCapabilityType() const = 0;
    virtual void Dump() const {}

    const FeatureIdWithContext& GetFeatureIdWithContextRef() const noexcept { return m_feature; }
    // Required by the feature's description, or listed as required by its enclosing setting.
    bool IsRequired() const noexcept { return m_required; }
    // Immutable in this data model's mode, or the whole data model is read-only.
    bool IsReadOnly() const noexcept { return m_readOnly; }
    bool IsUnknownFeature() const noexcept { return m_unknownFeature; }
    bool IsStateOnlyFeature() const noexcept { return m_stateOnlyFeature; }
    bool IsDisabled() const noexcept { return m_state.IsDisabled(); }
    const InterpretedState& GetInterpretedState() const noexcept { return m_state; }
    // The state of the feature's "unspecified" choice.
    const InterpretedState& GetUnspecifiedInterpretedState() const noexcept { return m_unspecifiedState; }

    // Not disabled, no messages: what every feature and option shows while no constraint
    // says otherwise.
    static InterpretedState EnabledState() { return InterpretedState(false, CKString(), CKString()); }

protected:
    CapabilitiesNode(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);
    CapabilitiesNode(const CapabilitiesNode&) = default;

    const StateInfoManager* GetStateInfoManager() const noexcept { return m_stateInfo; }
    // The state of one option of this feature: enabled unless the state-information manager
    // holds marks for it.
    InterpretedState GetOptionState(const ValueId& value) const;

private:
    FeatureIdWithContext m_feature;
    bool m_required;
    bool m_readOnly;
    bool m_unknownFeature;
    bool m_stateOnlyFeature;
    InterpretedState m_state;
    InterpretedState m_unspecifiedState;
    const StateInfoManager* m_stateInfo;
};

}  // namespace pdcore
