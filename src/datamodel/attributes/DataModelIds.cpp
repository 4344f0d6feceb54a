/*
 * Turns the data model's enumeration numbers into debug names and capability-type keywords, and
 * parses keywords back into types. Each enumeration's names sit in a table indexed from the first
 * number of its block, and a single helper checks the number against that block before indexing,
 * so a value outside it reads UNKNOWN!. Keyword parsing walks a fixed list of the ten types that
 * have keywords and falls back to CAPTYPE_SUPPORTED_FEATURES.
 */
#include "pdcore/datamodel/attributes/DataModelIds.h"

#include <cstring>

namespace pdcore::DataModelIds {
namespace {

// Returned for every number outside a block, so callers can print any result without a null check.
constexpr const char* kUnknown = "UNKNOWN!";

// Names of a contiguous block of numbers starting at first.
template <std::size_t N>
const char* NameInBlock(std::int32_t value, std::int32_t first, const char* const (&names)[N]) noexcept {
    // Both ends are checked before indexing; casting N to int32 keeps the comparison signed, so a
    // negative value is rejected rather than wrapped. With first 11 and three names, 13 passes and
    // 14 fails because 14 >= 11 + 3.
    if (value < first || value >= first + static_cast<std::int32_t>(N)) return kUnknown;
    const char* name = names[value - first];
    // A null slot would also read UNKNOWN!; every table here is filled with literals, so this only
    // guards.
    return name != nullptr ? name : kUnknown;
}

}  // namespace

const char* GetDebugDisplayString(DataModelModeEnum v) noexcept {
    static constexpr const char* names[] = {"DM_MODE_DOCUMENT", "DM_MODE_DEVICE", "DM_MODE_DOC_AND_DEVICE"};
    // Each table must line up with the first number passed beside it: DM_MODE_DEVICE (2) minus 1
    // gives names[1], and adding a constant to an enumeration means appending its name in the same
    // position.
    return NameInBlock(v, 1, names);
}
const char* GetDebugDisplayString(MutabilityEnum v) noexcept {
    static constexpr const char* names[] = {"  ME_ALWAYS_MUTABLE", "ME_ALWAYS_IMMUTABLE", "ME_MAY_BE_IMMUTABLE"};
    // Mutability starts at 11, so ME_MAY_BE_IMMUTABLE (13) reads names[2]; the two leading blanks
    // of the first name are part of the returned text.
    return NameInBlock(v, 11, names);
}
const char* GetDebugDisplayString(RequiredEnum v) noexcept {
    static constexpr const char* names[] = {"RE_ALWAYS_REQUIRED", " RE_NEVER_REQUIRED", "RE_MAY_BE_REQUIRED"};
    return NameInBlock(v, 21, names);
}
const char* GetDebugDisplayString(StatusEnum v) noexcept {
    static constexpr const char* names[] = {" SE_IS_STATUS", "SE_NOT_STATUS"};
    return NameInBlock(v, 31, names);
}
const char* GetDebugDisplayString(JtmlCapableEnum v) noexcept {
    static constexpr const char* names[] = {"             JCE_JTML_NONE", "       JCE_JTML_PRINT_ONLY",
                                            "      JCE_JTML_EXPORT_ONLY", "      JCE_JTML_IMPORT_ONLY",
                                            " JCE_JTML_PRINT_AND_EXPORT", " JCE_JTML_PRINT_AND_IMPORT",
                                            "JCE_JTML_EXPORT_AND_IMPORT", "              JCE_JTML_ALL"};
    // Eight names cover 41 to 48; 49 falls past the table and reads UNKNOWN!.
    return NameInBlock(v, 41, names);
}
const char* GetDebugDisplayString(CodeDrivenEnum v) noexcept {
    static constexpr const char* names[] = {" CDE_IS_CODE_DRIVEN", "CDE_NOT_CODE_DRIVEN"};
    // Two names cover 51 and 52; the same two-entry pattern repeats for the blocks at 61, 71, 81
    // and 91.
    return NameInBlock(v, 51, names);
}
const char* GetDebugDisplayString(SaveInDevModeEnum v) noexcept {
    static constexpr const char* names[] = {"  SIDE_SAVE_IN_DEVMODE", "SIDE_OMIT_FROM_DEVMODE"};
    return NameInBlock(v, 61, names);
}
const char* GetDebugDisplayString(LoadDevModeEnum v) noexcept {
    static constexpr const char* names[] = {"LDE_LOAD_DEVMODE_AFFECTS", "LDE_LOAD_DEVMODE_IGNORES"};
    return NameInBlock(v, 71, names);
}
const char* GetDebugDisplayString(SavedSettingsSupportEnum v) noexcept {
    static constexpr const char* names[] = {"   SSSE_ADD_TO_SAVED_SETTINGS", "SSSE_OMIT_FROM_SAVED_SETTINGS"};
    return NameInBlock(v, 81, names);
}
const char* GetDebugDisplayString(LoadSettingsSupportEnum v) noexcept {
    static constexpr const char* names[] = {"LSSE_LOAD_SETTINGS_AFFECTS", "LSSE_LOAD_SETTINGS_IGNORES"};
    return NameInBlock(v, 91, names);
}
const char* GetDebugDisplayString(KindOfFeatureEnum v) noexcept {
    static constexpr const char* names[] = {"    KFE_NORMAL", "KFE_IS_UNKNOWN", "KFE_STATE_ONLY"};
    // KFE_STATE_ONLY (103) is the last name; 104 reads UNKNOWN!.
    return NameInBlock(v, 101, names);
}
const char* GetDebugDisplayString(CapabilitySourceEnum v) noexcept {
    static constexpr const char* names[] = {"E_CAPSOURCE_DEVICE", " E_CAPSOURCE_OTHER"};
    // This block starts at 110, unlike its neighbours that start one past a multiple of ten,
    // matching E_CAPSOURCE_DEVICE = 110.
    return NameInBlock(v, 110, names);
}
const char* GetDebugDisplayString(ParentFeatureEnum v) noexcept {
    static constexpr const char* names[] = {"PFE_NOT_A_PARENT", "PFE_IMPLIED_PARENT", "PFE_CONTEXT_PARENT",
                                            "PFE_SEMA_CONTEXT_PARENT"};
    // Four names cover 131 to 134.
    return NameInBlock(v, 131, names);
}
const char* GetDebugDisplayString(SaveDefaultsSupportEnum v) noexcept {
    static constexpr const char* names[] = {"   SDSE_ADD_TO_DEFAULT_SETTINGS", "SDSE_OMIT_FROM_DEFAULT_SETTINGS"};
    return NameInBlock(v, 141, names);
}
const char* GetDebugDisplayString(LoadDefaultsSupportEnum v) noexcept {
    static constexpr const char* names[] = {"LDSE_LOAD_DEFAULT_SETTINGS_AFFECTS", "LDSE_LOAD_DEFAULT_SETTINGS_IGNORES"};
    return NameInBlock(v, 151, names);
}
const char* GetDebugDisplayString(DriverDefaultsSupportEnum v) noexcept {
    static constexpr const char* names[] = {"DDSE_DRIVER_DEFAULTS_AFFECTS", "DDSE_DRIVER_DEFAULTS_IGNORES"};
    // Driver defaults start at 171; 161 to 170 belong to SpecScopeEnum, whose table comes further
    // down the file.
    return NameInBlock(v, 171, names);
}
const char* GetDebugDisplayString(StockListParticipateEnum v) noexcept {
    static constexpr const char* names[] = {"SLPE_NOT_IN_STOCK_LIST", "SLPE_IN_STOCK_LIST_USER",
                                            "SLPE_IN_STOCK_LIST_PRINTER", "SLPE_IN_STOCK_LIST_ANY",
                                            "SLPE_IN_STOCK_LIST_ANY_IF_PARENT"};
    // Five names cover 181 to 185.
    return NameInBlock(v, 181, names);
}
const char* GetDebugDisplayString(ValidateCapabilitiesEnum v) noexcept {
    static constexpr const char* names[] = {"VCE_NOT_VALIDATED", "VCE_FULLY_VALIDATED",
                                            "VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL", "VCE_VALIDATE_ONLY_CHILDREN",
                                            "VCE_DO_NOT_VALIDATE_VALUE"};
    // Five names cover 191 to 195; 196 reads UNKNOWN!.
    return NameInBlock(v, 191, names);
}
const char* GetDebugDisplayString(ManagedParentEnum v) noexcept {
    static constexpr const char* names[] = {"MPE_NOT_A_PARENT", "MPE_UNMANAGED_PARENT", "MPE_MANAGED_PARENT"};
    // Managed-parent names start at 211, so MPE_NOT_A_PARENT here is told apart from
    // PFE_NOT_A_PARENT (131) by number alone.
    return NameInBlock(v, 211, names);
}
const char* GetDebugDisplayString(DefaultNameEnum v) noexcept {
    static constexpr const char* names[] = {"DNE_NO_DEFAULT_NAME", "DNE_XXX_DEFAULT_NAME"};
    return NameInBlock(v, 221, names);
}
const char* GetDebugDisplayString(SpecScopeEnum v) noexcept {
    static constexpr const char* names[] = {"SSE_PUBLIC_SCOPE", "SSE_VENDOR_SCOPE"};
    // Spec scope owns 161 and 162, between the default-settings block at 151 and the
    // driver-defaults block at 171.
    return NameInBlock(v, 161, names);
}
const char* GetDebugDisplayString(CapabilityTypeEnum v) noexcept {
    static constexpr const char* names[] = {"CAPTYPE_ANY",
                                            "CAPTYPE_INT_RANGE",
                                            "CAPTYPE_DIMENSION_RANGE",
                                            "CAPTYPE_SUPPORTED_FEATURES",
                                            "CAPTYPE_SUPPORTED_VALUES",
                                            "CAPTYPE_SUPPORTED_CHARS",
                                            "CAPTYPE_REQUIRED_FEATURES",
                                            "CAPTYPE_USER_DEFINABLE",
                                            "CAPTYPE_IS_SUPPORTED",
                                            "CAPTYPE_LIST_OF_RANGES",
                                            "CAPTYPE_FEATURE_STATE",
                                            "CAPTYPE_OPTION_STATE",
                                            "CAPTYPE_UNSPECIFIED_STATE"};
    // All thirteen capability types, 24001 to 24013, have debug names, unlike the keyword table,
    // which stops at 24010.
    return NameInBlock(v, 24001, names);
}
const char* GetDebugDisplayString(SemaSyntaxEnum v) noexcept {
    static constexpr const char* names[] = {"ESEMA_INTEGER",
                                            "ESEMA_BOOLEAN",
                                            "ESEMA_KEYWORD",
                                            "ESEMA_ENUM",
                                            "ESEMA_TEXT",
                                            "ESEMA_NAME",
                                            "ESEMA_URI",
                                            "ESEMA_RANGE",
                                            "ESEMA_MIMEMEDIA",
                                            "ESEMA_RESOLUTION",
                                            "ESEMA_DIMENSION",
                                            "ESEMA_RANGEOFDIMENSION",
                                            "ESEMA_KEYWORD_OR_NAME",
                                            "ESEMA_COLLECTION",
                                            "ESEMA_1SETOF",
                                            "ESEMA_1SETOF_INTEGER",
                                            "ESEMA_1SETOF_KEYWORD",
                                            "ESEMA_1SETOF_ENUM",
                                            "ESEMA_1SETOF_NAME",
                                            "ESEMA_1SETOF_URI",
                                            "ESEMA_1SETOF_RANGE",
                                            "ESEMA_1SETOF_MIMEMEDIA",
                                            "ESEMA_1SETOF_RESOLUTION",
                                            "ESEMA_1SETOF_DIMENSION",
                                            "ESEMA_1SETOF_RANGEOFDIMENSION",
                                            "ESEMA_1SETOF_KEYWORD_OR_NAME",
                                            "ESEMA_1SETOF_COLLECTION"};
    // Twenty-seven names cover 401 to 427; ESEMA_NOT_A_SYNTAX (428) is past the table and reads
    // UNKNOWN!.
    return NameInBlock(v, 401, names);
}

namespace {
// Capability-name keywords of 24001 ... 24010. The wildcard has no keyword of its own in
// capability names; "any" is what it parses from.
constexpr const char* kCapabilityKeywords[] = {"any",          "range",         "dimension-range", "features",
                                               "values",       "characters",    "required",        "user-definable",
                                               "is-supported", "list-of-ranges"};
}  // namespace

const char* GetCapabilityTypeString(CapabilityTypeEnum v) noexcept {
    // Shares the bounds check with the debug names, so 24011 to 24013, past the ten keywords, read
    // UNKNOWN!; CAPTYPE_SUPPORTED_VALUES (24005) gives index 4, "values".
    return NameInBlock(v, 24001, kCapabilityKeywords);
}

CapabilityTypeEnum GetCapabilityTypeFromString(const char* text) noexcept {
    // The list holds exactly the ten types that have keywords, so the three state types can never
    // be parsed back from text.
    static constexpr CapabilityTypeEnum order[] = {CAPTYPE_ANY,
                                                   CAPTYPE_INT_RANGE,
                                                   CAPTYPE_IS_SUPPORTED,
                                                   CAPTYPE_LIST_OF_RANGES,
                                                   CAPTYPE_DIMENSION_RANGE,
                                                   CAPTYPE_SUPPORTED_FEATURES,
                                                   CAPTYPE_SUPPORTED_VALUES,
                                                   CAPTYPE_SUPPORTED_CHARS,
                                                   CAPTYPE_REQUIRED_FEATURES,
                                                   CAPTYPE_USER_DEFINABLE};
    // Null text takes the same fallback as unmatched text instead of reaching strcmp.
    if (text == nullptr) return CAPTYPE_SUPPORTED_FEATURES;
    for (const CapabilityTypeEnum type : order) {
        // strcmp needs an exact, case-sensitive match: "Range" or "range " matches nothing and
        // takes the fallback.
        if (std::strcmp(text, GetCapabilityTypeString(type)) == 0) return type;
    }
    // The fallback is a real type, so from the result alone a caller cannot tell unknown text from
    // the keyword "features".
    return CAPTYPE_SUPPORTED_FEATURES;
}

}  // namespace pdcore::DataModelIds
