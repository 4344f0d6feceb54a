#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

class Constraint;

// What the constraint engine needs from the rest of the library: the feature policies, the
// current settings, the capabilities and the texts behind the information button.
class IConstraintEngineHost {
public:
    // Every feature has this priority unless the host knows better.
    static constexpr std::int32_t kDefaultFeaturePriority = 1000;

    virtual ~IConstraintEngineHost() = default;

    virtual bool IsImmutable(const FeatureId& feature) const = 0;
    virtual bool AreConstraintsInvolvingFeatureAllowed(const FeatureId& feature) const = 0;
    // The current value of a setting; null when the setting does not exist.
    virtual const AttributeValue* GetCurrentValue(const FeatureIdWithContext& setting) const = 0;
    // The values the feature may take at that path (its supported values).
    virtual void GetValidValues(const FeatureIdWithContext& setting, std::vector<ValueId>& values) const = 0;
    // Writes the current settings; false when the write was refused.
    virtual bool SetValue(const FeatureIdWithContext& setting, const AttributeValue& value) = 0;
    virtual bool IsEqualWithWildcards(const SettingIdWithContext& a, const SettingIdWithContext& b) const {
        return a.IsEqualWithWildcards(b);
    }
    virtual std::int32_t GetFeaturePriority(const FeatureId&) const { return kDefaultFeaturePriority; }
    virtual bool IsCapabilityReadOnly(const FeatureIdWithContext&) const { return false; }
    // The information-button text for a constraint that makes `shown` unavailable.
    virtual CKString GetInfoButtonText(const Constraint& constraint) const;
    // The restriction-button text of a restriction constraint.
    virtual CKString GetCbrButtonText(const Constraint& constraint) const;
};

}  // namespace pdcore
