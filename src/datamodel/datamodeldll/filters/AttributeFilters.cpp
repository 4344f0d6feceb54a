/*
 * Implements the filters that decide from the feature policies which settings take part in a
 * format, and the factory that picks one filter per format group. A caller gets a filter from
 * CreatePolicyAttributeFilter and asks IsSettingAllowed once per setting. That method applies the
 * no-filtering switch, the context rule and the unknown-feature rule, then asks the subclass's
 * IsInGroup and inverts the answer for an exclusive feature filter. Every filter holds a reference
 * to the FeaturePolicies it was built with, so the policies must outlive the filter.
 */
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilters.h"

#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// The mode a format asks about: "all" formats ask for every mode, the document and device
// variants for theirs, the plain one for the data model's own mode.
DataModelModeEnum AskedMode(FeaturesParticipatingInFormatEnum format, FeaturesParticipatingInFormatEnum allFormat,
                            DataModelModeEnum dataModelMode) {
    // Relies on each block of four formats running all, document, device, plain. For example 203 -
    // 202 = 1 gives DM_MODE_DOCUMENT, while 205 - 202 = 3 falls to the data model's own mode, as
    // does any negative or larger difference.
    switch (format - allFormat) {
        case 0:
            return DM_MODE_DOC_AND_DEVICE;
        case 1:
            return DM_MODE_DOCUMENT;
        case 2:
            return DM_MODE_DEVICE;
        default:
            return dataModelMode;
    }
}

// The existence check comes first, so IsSemaContextFeature is asked only about features the data
// model knows.
bool IsSemaContextFeature(const FeatureId& feature) {
    return FeatureId::DoesFeatureIdExist(feature.GetFeatureEnum()) && feature.IsSemaContextFeature();
}

}  // namespace

PolicyAttributeFilter::PolicyAttributeFilter(const FeaturePolicies& policies, IncludeOrExcludeContextsEnum contexts,
                                             IncludeOrExcludeFeaturesEnum features, UnspecifiedPolicyEnum policy)
    : AttributeFilter(contexts, features, policy), m_policies(policies) {}

bool PolicyAttributeFilter::IsSettingAllowed(const SettingIdWithContext& setting, bool isList) const {
    // No-filtering admits everything, even features that the check below would reject as unknown.
    if (IsNoFiltering()) return true;
    // With contexts excluded, a semantic context feature anywhere on the path rejects the whole
    // setting, whatever the feature filter says. List item elements carry no feature and are
    // skipped.
    if (GetContextFilter() == IOECONTEXT_EXCLUSIVE) {
        for (const auto& element : setting.GetPath()) {
            if (element->GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID) continue;
            const FeatureId feature(static_cast<const SettingId&>(*element).GetFeatureEnum());
            if (IsSemaContextFeature(feature)) return false;
        }
    }
    const FeatureId feature = FeaturePolicies::LeafFeature(setting);
    // This rejection comes before the inclusive/exclusive inversion, so an unknown leaf is refused
    // under both feature filters.
    if (!FeatureId::DoesFeatureIdExist(feature.GetFeatureEnum())) return false;  // unknown: never exchanged
    const bool inGroup = IsInGroup(feature, setting, isList);
    // Example: under IOEFE_EXCLUSIVE, a feature that the saved-settings group contains gives
    // inGroup true and is therefore refused.
    return GetFeatureFilter() == IOEFE_INCLUSIVE ? inGroup : !inGroup;
}

// Each filter fixes its own unspecified policy and keeps the format so that IsInGroup can tell
// apart the formats of one group.
#define PDCORE_DEFINE_POLICY_FILTER(Name, Policy)                                            \
    Name::Name(const FeaturePolicies& policies, FeaturesParticipatingInFormatEnum format,    \
               IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum features) \
        : PolicyAttributeFilter(policies, contexts, features, Policy), m_format(format) {}

// Formats that admit any unspecified setting are all features, driver defaults and validation.
// Only the job ticket admits just specified ones, and the rest admit unspecified parents that have
// specified children.
PDCORE_DEFINE_POLICY_FILTER(AllFeaturesAttributeFilter, E_ALLOW_ANY_UNSPECIFIED)
PDCORE_DEFINE_POLICY_FILTER(SavedSettingsAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(DefaultSettingsAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(DriverDefaultsAttributeFilter, E_ALLOW_ANY_UNSPECIFIED)
PDCORE_DEFINE_POLICY_FILTER(DevModeAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(JtmlAttributeFilter, E_ALLOW_ONLY_SPECIFIED)
PDCORE_DEFINE_POLICY_FILTER(CbrAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(DeviceSettingsAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(StockListAttributeFilter, E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN)
PDCORE_DEFINE_POLICY_FILTER(SettingsValidationAttributeFilter, E_ALLOW_ANY_UNSPECIFIED)

#undef PDCORE_DEFINE_POLICY_FILTER

bool AllFeaturesAttributeFilter::IsInGroup(const FeatureId&, const SettingIdWithContext&, bool) const {
    // Every feature belongs to this group, so an exclusive filter of this kind refuses every known
    // feature.
    return true;
}

bool SavedSettingsAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // The mode comes from the format's place in its block: the "all" variant asks about document
    // and device together.
    return Policies().IsSavedInSavedSettings(
        f, AskedMode(m_format, FPE_ALL_SAVED_SETTINGS_FEATURES, Policies().GetMode()));
}

// Same mode derivation as for saved settings, counted from the default-settings block that starts
// at 206.
bool DefaultSettingsAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    return Policies().IsSavedInDefaultSettings(
        f, AskedMode(m_format, FPE_ALL_DEFAULT_SETTINGS_FEATURES, Policies().GetMode()));
}

bool DriverDefaultsAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // Same mode derivation, counted from the driver-defaults block that starts at 210.
    return Policies().IsAffectedByDriverDefaults(
        f, AskedMode(m_format, FPE_ALL_DRIVER_DEFAULTS_FEATURES, Policies().GetMode()));
}

bool DevModeAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // Only the feature matters here; the mode and the rest of the path are not consulted.
    return Policies().IsSavedInDevMode(f);
}

bool JtmlAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // The print format asks the print question; the file format, and any other value, asks the
    // export question.
    return m_format == FPE_JTML_PRINT_FEATURES ? Policies().IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities(f)
                                               : Policies().IsExportJtmlCapable(f);
}

bool CbrAttributeFilter::IsInGroup(const FeatureId&, const SettingIdWithContext& setting, bool) const {
    // Judges the whole setting path, not only its leaf feature, so the same feature can be in the
    // group in one context and out of it in another.
    return Policies().IsSavedInCbrs(setting);
}

bool DeviceSettingsAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // Only the leaf feature is consulted.
    return Policies().IsSavedInDeviceSettings(f);
}

bool StockListAttributeFilter::IsInGroup(const FeatureId&, const SettingIdWithContext& setting, bool) const {
    // Judges the full path. The user stock-list format asks about the user list, and every other
    // format asks about the printer list.
    return Policies().IsParticipatingInStockList(
        setting, m_format == FPE_USER_STOCK_LIST_FEATURES ? SLPE_IN_STOCK_LIST_USER : SLPE_IN_STOCK_LIST_PRINTER);
}

bool SettingsValidationAttributeFilter::IsInGroup(const FeatureId& f, const SettingIdWithContext&, bool) const {
    // Does not consult the policies: a feature is in the group unless its validation kind is
    // VCE_NOT_VALIDATED.
    return f.GetValidateCapabilitiesEnum() != VCE_NOT_VALIDATED;
}

std::unique_ptr<AttributeFilter> CreatePolicyAttributeFilter(const FeaturePolicies& policies,
                                                             FeaturesParticipatingInFormatEnum format,
                                                             IncludeOrExcludeContextsEnum contexts,
                                                             IncludeOrExcludeFeaturesEnum features) {
    // Formats outside the listed cases, including 201, 218 and values not in the enum, get the
    // all-features filter.
    switch (format) {
        case FPE_ALL_SAVED_SETTINGS_FEATURES:
        case FPE_SAVED_SETTINGS_DOCUMENT_FEATURES:
        case FPE_SAVED_SETTINGS_DEVICE_FEATURES:
        case FPE_SAVED_SETTINGS_FEATURES:
            return std::make_unique<SavedSettingsAttributeFilter>(policies, format, contexts, features);
        case FPE_ALL_DEFAULT_SETTINGS_FEATURES:
        case FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES:
        case FPE_DEFAULT_SETTINGS_DEVICE_FEATURES:
        case FPE_DEFAULT_SETTINGS_FEATURES:
            return std::make_unique<DefaultSettingsAttributeFilter>(policies, format, contexts, features);
        case FPE_ALL_DRIVER_DEFAULTS_FEATURES:
        case FPE_DRIVER_DEFAULTS_DOCUMENT_FEATURES:
        case FPE_DRIVER_DEFAULTS_DEVICE_FEATURES:
        case FPE_DRIVER_DEFAULTS_FEATURES:
            return std::make_unique<DriverDefaultsAttributeFilter>(policies, format, contexts, features);
        case FPE_DEVMODE_FEATURES:
            return std::make_unique<DevModeAttributeFilter>(policies, format, contexts, features);
        case FPE_JTML_FILE_FEATURES:
        case FPE_JTML_PRINT_FEATURES:
            return std::make_unique<JtmlAttributeFilter>(policies, format, contexts, features);
        case FPE_CBR_FEATURES:
            return std::make_unique<CbrAttributeFilter>(policies, format, contexts, features);
        case FPE_DEVICE_FEATURES:
            return std::make_unique<DeviceSettingsAttributeFilter>(policies, format, contexts, features);
        case FPE_USER_STOCK_LIST_FEATURES:
        case FPE_PRINTER_STOCK_LIST_FEATURES:
            return std::make_unique<StockListAttributeFilter>(policies, format, contexts, features);
        case FPE_SETTINGS_VALIDATION_FEATURES:
            return std::make_unique<SettingsValidationAttributeFilter>(policies, format, contexts, features);
        default:
            return std::make_unique<AllFeaturesAttributeFilter>(policies, format, contexts, features);
    }
}

}  // namespace pdcore
