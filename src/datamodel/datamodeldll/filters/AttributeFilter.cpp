/*
 * Provides debug names for the format, context and feature-selection enums and for the filter's
 * unspecified policy, the base rule that admits every setting, and a one-line description of a
 * filter's configuration.
 */
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace DataModelIds {

const char* GetDebugDisplayString(FeaturesParticipatingInFormatEnum value) noexcept {
    // The table is indexed by value minus FPE_ALL_FEATURES, so the enum values must be contiguous
    // and listed in this order: FPE_ALL_FEATURES maps to index 0 and
    // FPE_SETTINGS_VALIDATION_FEATURES to index 21. A new enum value needs its name added at the
    // matching position.
    static constexpr const char* names[] = {
        "FPE_ALL_FEATURES",
        "FPE_ALL_SAVED_SETTINGS_FEATURES",
        "FPE_SAVED_SETTINGS_DOCUMENT_FEATURES",
        "FPE_SAVED_SETTINGS_DEVICE_FEATURES",
        "FPE_SAVED_SETTINGS_FEATURES",
        "FPE_ALL_DEFAULT_SETTINGS_FEATURES",
        "FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES",
        "FPE_DEFAULT_SETTINGS_DEVICE_FEATURES",
        "FPE_DEFAULT_SETTINGS_FEATURES",
        "FPE_ALL_DRIVER_DEFAULTS_FEATURES",
        "FPE_DRIVER_DEFAULTS_DOCUMENT_FEATURES",
        "FPE_DRIVER_DEFAULTS_DEVICE_FEATURES",
        "FPE_DRIVER_DEFAULTS_FEATURES",
        "FPE_DEVMODE_FEATURES",
        "FPE_JTML_FILE_FEATURES",
        "FPE_JTML_PRINT_FEATURES",
        "FPE_CBR_FEATURES",
        "FPE_USER_PREFERENCE_FEATURES",
        "FPE_DEVICE_FEATURES",
        "FPE_USER_STOCK_LIST_FEATURES",
        "FPE_PRINTER_STOCK_LIST_FEATURES",
        "FPE_SETTINGS_VALIDATION_FEATURES",
    };
    // Values outside the first-to-last range return "UNKNOWN!" instead of reading past either end
    // of the array.
    if (value < FPE_ALL_FEATURES || value > FPE_SETTINGS_VALIDATION_FEATURES) return "UNKNOWN!";
    return names[value - FPE_ALL_FEATURES];
}

const char* GetDebugDisplayString(IncludeOrExcludeFeaturesEnum value) noexcept {
    switch (value) {
        case IOEFE_INCLUSIVE:
            return "IOEFE_INCLUSIVE";
        case IOEFE_EXCLUSIVE:
            return "IOEFE_EXCLUSIVE";
    }
    // The switch has no default case, so a value that matches no named enumerator falls through to
    // "UNKNOWN!".
    return "UNKNOWN!";
}

const char* GetDebugDisplayString(IncludeOrExcludeContextsEnum value) noexcept {
    switch (value) {
        case IOECONTEXT_INCLUSIVE:
            return "IOECONTEXT_INCLUSIVE";
        case IOECONTEXT_EXCLUSIVE:
            return "IOECONTEXT_EXCLUSIVE";
    }
    return "UNKNOWN!";
}

}  // namespace DataModelIds

// This base version admits every setting, whatever its list flag says.
bool AttributeFilter::IsSettingAllowed(const SettingIdWithContext&, bool) const {
    return true;
}

const char* AttributeFilter::GetDebugDisplayString(UnspecifiedPolicyEnum policy) noexcept {
    switch (policy) {
        case E_ALLOW_ONLY_SPECIFIED:
            return "E_ALLOW_ONLY_SPECIFIED";
        case E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN:
            return "E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN";
        case E_ALLOW_ANY_UNSPECIFIED:
            return "E_ALLOW_ANY_UNSPECIFIED";
    }
    return "UNKNOWN!";
}

CKString AttributeFilter::GetDescription() const {
    // Any value other than the exact inclusive enumerator prints as "Excluding". For example,
    // features inclusive, contexts exclusive, policy E_ALLOW_ONLY_SPECIFIED and filtering on give
    // "Including features (Excluding context features), Unspecified policy:
    // E_ALLOW_ONLY_SPECIFIED".
    return KavonUtilities::SafeFormatString(
        "%s features (%s context features), Unspecified policy: %s%s",
        m_features == DataModelIds::IOEFE_INCLUSIVE ? "Including" : "Excluding",
        m_contexts == DataModelIds::IOECONTEXT_INCLUSIVE ? "Including" : "Excluding", GetDebugDisplayString(m_policy),
        m_noFiltering ? " - <NO FILTERING!>" : "");
}

}  // namespace pdcore
