#pragma once

#include <cstdint>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesNode.h"

namespace pdcore {

// What a text feature may hold: its characters (CAPTYPE_SUPPORTED_CHARS; empty: any) and its
// length limits (the text's CAPTYPE_INT_RANGE; 0 and 1024 when not stated).
class StringCapability : public CapabilitiesNode {
public:
    static constexpr std::int32_t DEFAULT_MIN_CHARACTERS = 0;
    static constexpr std::int32_t DEFAULT_MAX_CHARACTERS = 1024;

    StringCapability(const FeatureIdWithContext& feature, const FeaturePolicies& policies,
                     const CapabilitiesManager& capabilities, const StateInfoManager* stateInfo);

    CapabilityEnum GetCapabilityType() const override { return CAPABILITY_STRING; }

    const CKString& GetSupportedCharacters() const noexcept { return m_characters; }
    std::int32_t GetMinCharacters() const noexcept { return m_min; }
    std::int32_t GetMaxCharacters() const noexcept { return m_max; }

private:
    CKString m_characters;
    std::int32_t m_min = DEFAULT_MIN_CHARACTERS;
    std::int32_t m_max = DEFAULT_MAX_CHARACTERS;
};

}  // namespace pdcore
