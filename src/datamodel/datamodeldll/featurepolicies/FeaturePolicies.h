#pragma once

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

// How the rest of the system must treat a feature: every answer is a rule over the feature's
// dictionary properties and the data model's mode. Operations taking a path look at the path's
// leaf feature (for a capability path, the capability's feature).
class FeaturePolicies {
public:
    explicit FeaturePolicies(DataModelIds::DataModelModeEnum mode) noexcept : m_mode(mode) {}
    virtual ~FeaturePolicies() = default;

    DataModelIds::DataModelModeEnum GetMode() const noexcept { return m_mode; }

    bool IsUnknownFeature(const FeatureId& f) const;
    bool IsStateOnlyFeature(const FeatureId& f) const;
    bool IsDeviceOnly(const FeatureId& f) const;
    bool IsDocumentOnly(const FeatureId& f) const;
    bool IsSavedInDevMode(const FeatureId& f) const;
    bool IsLoadedFromDevMode(const FeatureId& f) const;
    bool IsSavedInSavedSettings(const FeatureId& f, DataModelIds::DataModelModeEnum asked) const;
    bool IsLoadedFromSavedSettings(const FeatureId& f, DataModelIds::DataModelModeEnum asked) const;
    bool IsSavedInDefaultSettings(const FeatureId& f, DataModelIds::DataModelModeEnum asked) const;
    bool IsLoadedFromDefaultSettings(const FeatureId& f, DataModelIds::DataModelModeEnum asked) const;
    bool IsAffectedByDriverDefaults(const FeatureId& f, DataModelIds::DataModelModeEnum asked) const;
    bool IsSavedInDeviceSettings(const FeatureId& f) const;
    bool IsAllValidationDenied(const FeatureId& f) const;
    bool IsSupportForFeatureValidated(const SettingIdWithContext& path) const;
    bool AreValuesForFeatureValidated(const SettingIdWithContext& path) const;
    bool IsImportJtmlCapable(const FeatureId& f) const;
    bool IsExportJtmlCapable(const FeatureId& f) const;
    bool IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities(const FeatureId& f) const;
    bool IsManagedParent(const FeatureId& f) const;
    bool IsStatus(const FeatureId& f) const;
    bool IsStatusFeature(const SettingIdWithContext& path) const { return IsStatus(LeafFeature(path)); }
    bool IsCodeDriven(const FeatureId& f) const;
    bool IsNonDocumentFeatureInDocumentMode(const FeatureId& f) const;
    bool IsDeviceOnlyFeatureInDocumentMode(const FeatureId& f) const;
    bool IsNonDeviceFeatureInDeviceMode(const FeatureId& f) const;
    bool IsDocumentOnlyFeatureInDeviceMode(const FeatureId& f) const;
    bool IsImmutable(const FeatureId& f) const;
    bool AreConstraintsInvolvingFeatureAllowed(const FeatureId& f) const;
    // A feature path whose leaf is the root, or a feature that is neither status, state-only
    // nor code-driven. Capability paths are never transactable.
    virtual bool IsTransactable(const SettingIdWithContext& path) const;
    DataModelIds::RequiredEnum GetRequiredEnum(const FeatureId& f) const;

    // Restriction and stock-list features.
    // The restriction list itself ("context-based-restrictions") is the special root.
    bool IsSpecialCbrRootFeature(const FeatureId& f) const;
    // Settings inside the restriction list and its change counter go into restriction files.
    bool IsSavedInCbrs(const SettingIdWithContext& path) const;
    // A feature takes part in the asked stock list when its participation names that list or
    // any list; "any if parent" takes part only below an enclosing feature.
    bool IsParticipatingInStockList(const SettingIdWithContext& path,
                                    DataModelIds::StockListParticipateEnum asked) const;

    // The feature a path addresses: the leaf setting's feature.
    static FeatureId LeafFeature(const SettingIdWithContext& path);

private:
    static bool ModeMatches(const FeatureId& f, DataModelIds::DataModelModeEnum asked);

    DataModelIds::DataModelModeEnum m_mode;
};

}  // namespace pdcore
