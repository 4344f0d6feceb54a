/*
 * Answers policy questions about features from the attributes each FeatureId carries. Most
 * questions take one feature. Some also take a mode asked by the caller and match it through
 * ModeMatches. The family of checks named for document mode or device mode compares the feature's
 * own mode with the model mode m_mode. Path-based questions read the leaf feature through
 * LeafFeature and may also test whether the path passes through a given feature, such as the
 * effective collection or the restrictions root.
 */
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kEffectiveCollection = static_cast<tagFeatureEnum>(477);        // vndr-effective-col
constexpr tagFeatureEnum kRestrictionsChangeCounter = static_cast<tagFeatureEnum>(608);  // ...-change-counter
constexpr tagFeatureEnum kRestrictions = static_cast<tagFeatureEnum>(609);               // context-based-restrictions

}  // namespace

// Uses the feature of the path's leaf setting, whatever lies above it.
FeatureId FeaturePolicies::LeafFeature(const SettingIdWithContext& path) {
    return FeatureId(path.GetSetting().GetFeatureEnum());
}

// Example: asked DOCUMENT matches a DOCUMENT or DOC_AND_DEVICE feature but not a DEVICE one; asked
// DOC_AND_DEVICE matches every feature.
bool FeaturePolicies::ModeMatches(const FeatureId& f, DataModelModeEnum asked) {
    return asked == DM_MODE_DOC_AND_DEVICE || f.GetMode() == DM_MODE_DOC_AND_DEVICE || f.GetMode() == asked;
}

bool FeaturePolicies::IsUnknownFeature(const FeatureId& f) const {
    return f.GetKindOfFeatureEnum() == KFE_IS_UNKNOWN;
}
bool FeaturePolicies::IsStateOnlyFeature(const FeatureId& f) const {
    return f.GetKindOfFeatureEnum() == KFE_STATE_ONLY;
}
bool FeaturePolicies::IsDeviceOnly(const FeatureId& f) const {
    return f.GetMode() == DM_MODE_DEVICE;
}
bool FeaturePolicies::IsDocumentOnly(const FeatureId& f) const {
    return f.GetMode() == DM_MODE_DOCUMENT;
}
bool FeaturePolicies::IsSavedInDevMode(const FeatureId& f) const {
    return f.GetSaveInDevModeEnum() == SIDE_SAVE_IN_DEVMODE;
}
bool FeaturePolicies::IsLoadedFromDevMode(const FeatureId& f) const {
    return f.GetLoadFromDevModeEnum() == LDE_LOAD_DEVMODE_AFFECTS;
}
bool FeaturePolicies::IsSavedInSavedSettings(const FeatureId& f, DataModelModeEnum asked) const {
    return f.GetSavedSettingsSupportEnum() == SSSE_ADD_TO_SAVED_SETTINGS && ModeMatches(f, asked);
}
bool FeaturePolicies::IsLoadedFromSavedSettings(const FeatureId& f, DataModelModeEnum asked) const {
    return f.GetLoadSettingsSupportEnum() == LSSE_LOAD_SETTINGS_AFFECTS && ModeMatches(f, asked);
}
bool FeaturePolicies::IsSavedInDefaultSettings(const FeatureId& f, DataModelModeEnum asked) const {
    return f.GetSaveDefaultsSupportEnum() == SDSE_ADD_TO_DEFAULT_SETTINGS && ModeMatches(f, asked);
}
bool FeaturePolicies::IsLoadedFromDefaultSettings(const FeatureId& f, DataModelModeEnum asked) const {
    return f.GetLoadDefaultsSupportEnum() == LDSE_LOAD_DEFAULT_SETTINGS_AFFECTS && ModeMatches(f, asked);
}
// Unlike ModeMatches, a DOC_AND_DEVICE feature counts here only when DOC_AND_DEVICE is asked;
// asked DEVICE matches only a DEVICE feature.
bool FeaturePolicies::IsAffectedByDriverDefaults(const FeatureId& f, DataModelModeEnum asked) const {
    if (f.GetDriverDefaultsSupportEnum() != DDSE_DRIVER_DEFAULTS_AFFECTS) return false;
    return asked == DM_MODE_DOC_AND_DEVICE || (f.GetMode() != DM_MODE_DOC_AND_DEVICE && f.GetMode() == asked);
}
bool FeaturePolicies::IsSavedInDeviceSettings(const FeatureId& f) const {
    // Only device features whose enum lies below the first dynamic private one qualify.
    return f.GetMode() == DM_MODE_DEVICE && f.GetFeatureEnum() < FEATURE_FIRST_DYNAMIC_PRIVATE;
}
bool FeaturePolicies::IsAllValidationDenied(const FeatureId& f) const {
    return f.GetValidateCapabilitiesEnum() != VCE_NOT_VALIDATED;
}
bool FeaturePolicies::IsSupportForFeatureValidated(const SettingIdWithContext& path) const {
    // DO_NOT_VALIDATE_VALUE validates support but not values, while VALIDATE_ONLY_CHILDREN (next
    // method) validates values but not support. The IF_IN_EFFECTIVE_COL kind validates both, but
    // only on paths that pass through the effective collection.
    const ValidateCapabilitiesEnum validate = LeafFeature(path).GetValidateCapabilitiesEnum();
    if (validate == VCE_FULLY_VALIDATED || validate == VCE_DO_NOT_VALIDATE_VALUE) return true;
    return validate == VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL && path.Contains(FeatureId(kEffectiveCollection));
}
bool FeaturePolicies::AreValuesForFeatureValidated(const SettingIdWithContext& path) const {
    const ValidateCapabilitiesEnum validate = LeafFeature(path).GetValidateCapabilitiesEnum();
    if (validate == VCE_FULLY_VALIDATED || validate == VCE_VALIDATE_ONLY_CHILDREN) return true;
    return validate == VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL && path.Contains(FeatureId(kEffectiveCollection));
}
bool FeaturePolicies::IsImportJtmlCapable(const FeatureId& f) const {
    const JtmlCapableEnum jtml = f.GetJtmlCapableEnum();
    // Each of the three JTML uses is granted by its own kind, by the two combined kinds that
    // include it, and by JCE_JTML_ALL.
    return jtml == JCE_JTML_IMPORT_ONLY || jtml == JCE_JTML_PRINT_AND_IMPORT || jtml == JCE_JTML_EXPORT_AND_IMPORT ||
           jtml == JCE_JTML_ALL;
}
bool FeaturePolicies::IsExportJtmlCapable(const FeatureId& f) const {
    const JtmlCapableEnum jtml = f.GetJtmlCapableEnum();
    return jtml == JCE_JTML_EXPORT_ONLY || jtml == JCE_JTML_PRINT_AND_EXPORT || jtml == JCE_JTML_EXPORT_AND_IMPORT ||
           jtml == JCE_JTML_ALL;
}
bool FeaturePolicies::IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities(const FeatureId& f) const {
    const JtmlCapableEnum jtml = f.GetJtmlCapableEnum();
    return jtml == JCE_JTML_PRINT_ONLY || jtml == JCE_JTML_PRINT_AND_EXPORT || jtml == JCE_JTML_PRINT_AND_IMPORT ||
           jtml == JCE_JTML_ALL;
}
bool FeaturePolicies::IsManagedParent(const FeatureId& f) const {
    return f.GetManagedParentTypeEnum() == MPE_MANAGED_PARENT;
}
bool FeaturePolicies::IsStatus(const FeatureId& f) const {
    return f.GetStatusEnum() == SE_IS_STATUS;
}
bool FeaturePolicies::IsCodeDriven(const FeatureId& f) const {
    return f.GetCodeDrivenEnum() == CDE_IS_CODE_DRIVEN;
}
bool FeaturePolicies::IsNonDocumentFeatureInDocumentMode(const FeatureId& f) const {
    // Example: a DOC_AND_DEVICE feature counts as non-document while the model is in document
    // mode; in any other model mode this is false.
    return !IsDocumentOnly(f) && m_mode == DM_MODE_DOCUMENT;
}
bool FeaturePolicies::IsDeviceOnlyFeatureInDocumentMode(const FeatureId& f) const {
    return IsDeviceOnly(f) && m_mode == DM_MODE_DOCUMENT;
}
bool FeaturePolicies::IsNonDeviceFeatureInDeviceMode(const FeatureId& f) const {
    return !IsDeviceOnly(f) && m_mode == DM_MODE_DEVICE;
}
bool FeaturePolicies::IsDocumentOnlyFeatureInDeviceMode(const FeatureId& f) const {
    return IsDocumentOnly(f) && m_mode == DM_MODE_DEVICE;
}
bool FeaturePolicies::IsImmutable(const FeatureId& f) const {
    // A feature that may be immutable becomes immutable only when its own mode is the opposite of
    // the model's, such as a DEVICE feature in DOCUMENT mode. A DOC_AND_DEVICE feature never
    // becomes immutable this way.
    switch (f.GetMutabilityEnum()) {
        case ME_ALWAYS_IMMUTABLE:
            return true;
        case ME_MAY_BE_IMMUTABLE:
            return IsDeviceOnlyFeatureInDocumentMode(f) || IsDocumentOnlyFeatureInDeviceMode(f);
        default:
            return false;
    }
}
bool FeaturePolicies::AreConstraintsInvolvingFeatureAllowed(const FeatureId& f) const {
    // Constraints are refused only for document-only features while the model is in device mode.
    return !IsDocumentOnlyFeatureInDeviceMode(f);
}
bool FeaturePolicies::IsTransactable(const SettingIdWithContext& path) const {
    // Only feature paths qualify, and any path that passes through a capability is refused.
    if (path.GetIdKind() != AttributeId::AIDE_FEATURE || path.Contains(AttributeId::AIDE_CAPABILITY)) return false;
    const FeatureId f = LeafFeature(path);
    // The root and any wildcard are accepted before the existence check. An existing feature is
    // then refused if it is status, state-only or code-driven.
    if (f.GetFeatureEnum() == FEATURE_ROOT) return true;
    if (f.IsWildcard()) return true;  // the root transactor stands for every feature
    if (!FeatureId::DoesFeatureIdExist(f.GetFeatureEnum())) return false;
    return !IsStatus(f) && !IsStateOnlyFeature(f) && !IsCodeDriven(f);
}
RequiredEnum FeaturePolicies::GetRequiredEnum(const FeatureId& f) const {
    return f.GetRequiredEnum();
}

bool FeaturePolicies::IsSpecialCbrRootFeature(const FeatureId& f) const {
    return f.GetFeatureEnum() == kRestrictions;
}

bool FeaturePolicies::IsSavedInCbrs(const SettingIdWithContext& path) const {
    // A setting is kept with the restrictions when it lies anywhere under the restrictions root or
    // is the change counter itself.
    return path.Contains(FeatureId(kRestrictions)) || LeafFeature(path).GetFeatureEnum() == kRestrictionsChangeCounter;
}

bool FeaturePolicies::IsParticipatingInStockList(const SettingIdWithContext& path,
                                                 StockListParticipateEnum asked) const {
    const StockListParticipateEnum participation = LeafFeature(path).GetStockListParticipateEnum();
    // Example: an ANY_IF_PARENT leaf asked for anything other than NOT_IN_STOCK_LIST counts only
    // when its parent path is non-empty, so it fails at top level. Other kinds must equal the
    // asked kind exactly.
    switch (participation) {
        case SLPE_NOT_IN_STOCK_LIST:
            return false;
        case SLPE_IN_STOCK_LIST_ANY:
            return asked != SLPE_NOT_IN_STOCK_LIST;
        case SLPE_IN_STOCK_LIST_ANY_IF_PARENT: {
            return asked != SLPE_NOT_IN_STOCK_LIST && path.GetSettingParent()->GetPathLength() > 0;
        }
        default:
            return participation == asked;
    }
}

}  // namespace pdcore
