/*
 * Reads an option feature's supported values once, in the constructor. Each value is paired with
 * its display string and interpreted state, and all later lookups run on that cached list. The
 * info and cbr button messages of the options are merged into one text per button.
 */
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"

#include <algorithm>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

OptionCapability::OptionCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                                   const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo)
    : CapabilitiesNode(feature, policies, capabilities, stateInfo) {
    std::vector<ValueId> values;
    // The result is not checked: when nothing is stored, values stays empty and the node has no
    // options.
    capabilities.GetSupportedValues(feature, values);
    std::vector<CKString> infoMessages;
    std::vector<CKString> cbrMessages;
    m_options.reserve(values.size());
    for (const ValueId& value : values) {
        // Both messages are copied out before the state is moved into the option, so the
        // moved-from state is never read.
        InterpretedState state = GetOptionState(value);
        infoMessages.push_back(state.GetInfoBtnMsg());
        cbrMessages.push_back(state.GetCbrBtnMsg());
        m_options.emplace_back(value, value.GetDisplayString(), std::move(state));
    }
    bool userDefinable = false;
    // The flag is true only when the capability is stored and also holds true; a missing
    // capability counts as false.
    m_userDefinable = capabilities.GetUserDefinable(feature, userDefinable) && userDefinable;
    m_infoButtonMsg = CombineMessages(infoMessages);
    m_cbrButtonMsg = CombineMessages(cbrMessages);
}

const OptionWithState& OptionCapability::GetOptionWithState(std::size_t index) const {
    // An index equal to the option count already throws.
    if (index >= m_options.size()) {
        PDCORE_THROW_FROM(ExceptionIndexOutOfBounds, "OptionCapability::GetOptionWithState",
                          KavonUtilities::SafeFormatString("option %zu of %zu", index, m_options.size()));
    }
    return m_options[index];
}

bool OptionCapability::ValueIsSupported(const ValueId& value) const {
    return std::any_of(m_options.begin(), m_options.end(), [&](const OptionWithState& option) {
        // Only the value enumeration is compared, not the display string.
        return option.GetValueId().GetValueEnum() == value.GetValueEnum();
    });
}

// Empty and repeated messages are skipped, the first occurrence keeps its place, and the rest are
// joined by newlines; {"A", "", "B", "A"} gives "A\nB".
CKString OptionCapability::CombineMessages(const std::vector<CKString>& messages) {
    std::vector<CKString> seen;
    CKString combined;
    for (const CKString& message : messages) {
        if (message.IsEmpty() || std::find(seen.begin(), seen.end(), message) != seen.end()) continue;
        // The separator goes only between messages, so the result has no leading or trailing
        // newline.
        if (!combined.IsEmpty()) combined += "\n";
        combined += message;
        seen.push_back(message);
    }
    return combined;
}

}  // namespace pdcore
