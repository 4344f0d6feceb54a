#pragma once

#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionWithState.h"

namespace pdcore {

// The supported values of an option feature (CAPTYPE_SUPPORTED_VALUES), each with its state,
// and whether the user may make up values of his own (CAPTYPE_USER_DEFINABLE).
class OptionCapability : public CapabilitiesNode {
public:
    OptionCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_OPTION; }

    std::size_t GetNumberOfValues() const noexcept { return m_options.size(); }
    // Throws ExceptionIndexOutOfBounds past the end.
    const OptionWithState& GetOptionWithState(std::size_t index) const;
    // Whether a listed option has the same value enumeration.
    bool ValueIsSupported(const ValueId& value) const;
    bool SupportsUserDefinedValues() const noexcept { return m_userDefinable; }
    // The restriction-button / information-button texts of the options, each distinct text
    // once, in option order, one per line.
    const CKString& GetCombinedOptionCbrButtonMsg() const noexcept { return m_cbrButtonMsg; }
    const CKString& GetCombinedOptionInfoButtonMsg() const noexcept { return m_infoButtonMsg; }

    // The distinct non-empty texts, in order, one per line.
    static CKString CombineMessages(const std::vector<CKString>& messages);

private:
    std::vector<OptionWithState> m_options;
    bool m_userDefinable = false;
    CKString m_cbrButtonMsg;
    CKString m_infoButtonMsg;
};

}  // namespace pdcore
