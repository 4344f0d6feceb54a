#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

class CapabilitiesManager;

// Checks the settings of one store against the capabilities stated for their paths and brings
// into line what the capabilities do not allow. Values the capabilities allow, and settings for
// which nothing is stated, are left exactly as they are. Every change is a write of the store
// (value, specified flag or removal), so it is reported and recorded like any other write.
//
// SVME_CORRECT_TO_CAPABILITIES (current settings, active defaults) corrects specified values;
// values that are not in effect (unspecified) are left alone:
// - a feature that is not supported at its path is made unspecified (and nothing below it is
//   looked at);
// - an option (or resolution) that is not supported moves to the feature's default value when
//   that is supported, else to the first supported value; with none supported it is made
//   unspecified. A run-time value passes where the feature allows user-defined values;
// - an integer outside the supported ranges is clamped to the nearest bound; a range of
//   integers has each bound clamped into the span of the supported ranges; dimensions and
//   ranges of dimensions are clamped into the supported dimension range;
// - a text loses the characters outside the supported characters and is cut to the maximum
//   length; a text shorter than the minimum length is made unspecified;
// - in a list of values, integers and ranges are clamped as above and other items that are not
//   supported are dropped.
// SVME_REMOVE_UNSUPPORTED (supplemental defaults, which must never gain values of their own)
// only removes: a setting that is not supported, or whose value is not allowed, is removed, and
// so are list items that are not allowed. Nothing is corrected or added in this mode.
//
// ERFE_REQUIRED_FEATURES_ENFORCED, in the correcting mode only: a feature that the capabilities
// of the root or of a collection held by the store list as required (CAPTYPE_REQUIRED_FEATURES),
// that is supported there and that the store does not hold specified, gets its default value
// from the store's default values provider (nothing happens for a store without one).
//
// The feature policies decide which settings are looked at (IsSupportForFeatureValidated,
// AreValuesForFeatureValidated), and the filter which settings take part at all: a collection
// the filter refuses is skipped with everything below it.
class SettingsValidator {
public:
    enum SettingsValidatorModeEnum : std::int32_t {
        SVME_CORRECT_TO_CAPABILITIES = 1,
        SVME_REMOVE_UNSUPPORTED = 2,
    };
    enum EnforceRequiredFeaturesEnum : std::int32_t {
        ERFE_REQUIRED_FEATURES_NOT_ENFORCED = 1,
        ERFE_REQUIRED_FEATURES_ENFORCED = 2,
    };
    // The constant's name; "UNKNOWN!" for any other value.
    static const char* GetDebugDisplayString(SettingsValidatorModeEnum mode) noexcept;
    static const char* GetDebugDisplayString(EnforceRequiredFeaturesEnum enforce) noexcept;

    // Keeps references: all three must outlive the validator.
    SettingsValidator(Settings& settings, const AttributeFilter& filter, const CapabilitiesManager& capabilities);

    // Runs one pass; returns the number of settings written, made unspecified or removed.
    std::size_t Validate(SettingsValidatorModeEnum mode, EnforceRequiredFeaturesEnum enforce);

private:
    // One setting to look at, in tree order (parents before their members).
    struct Visit {
        FeatureIdWithContext path;
        bool isList;
    };

    void CollectSettings(const ListValue& list, const FeatureIdWithContext& prefix, std::vector<Visit>& visits) const;
    // Makes an unsupported setting unspecified or removes it; true when it did (the setting's
    // members are then not looked at).
    bool CheckSupport(const FeatureIdWithContext& path, SettingsValidatorModeEnum mode);
    void CheckValue(const FeatureIdWithContext& path, SettingsValidatorModeEnum mode);
    void EnforceRequiredFeatures();
    void EnforceRequiredFeaturesIn(const FeatureIdWithContext& collection);
    std::unique_ptr<AttributeValue> GetDefaultValue(const FeatureIdWithContext& path) const;
    bool IsAdmitted(const FeatureIdWithContext& path, bool isList) const;

    Settings& m_settings;
    const AttributeFilter& m_filter;
    const CapabilitiesManager& m_capabilities;
    std::size_t m_changes = 0;
};

}  // namespace pdcore
