#pragma once

#include <cstdint>

// Shared enumerations of the data model. Numbers are stored in files and exchanged with other
// components: never renumber them. Each enumeration has its own block of numbers.
namespace pdcore::DataModelIds {

// Feature enumerations. Only the reserved numbers are named here; the vocabulary names the rest.
enum tagFeatureEnum : std::int32_t {
    FEATURE_ANY = 1,   // the wildcard feature
    FEATURE_ROOT = 2,  // "vndr-job", the root of every settings tree
    FEATURE_FIRST_DYNAMIC = 734,
    FEATURE_FIRST_DYNAMIC_PRIVATE = 1734,  // public numbers stop here; private ones start at 1990
    FEATURE_PRIVATE_COUNTER_START = 1990,
};

// Value enumerations. 5001 is the wildcard and means "unspecified".
enum tagValueEnum : std::int32_t {
    VALUE_ANY = 5001,
    VALUE_FIRST_DYNAMIC = 9579,
};

enum DataModelModeEnum : std::int32_t { DM_MODE_DOCUMENT = 1, DM_MODE_DEVICE = 2, DM_MODE_DOC_AND_DEVICE = 3 };
enum MutabilityEnum : std::int32_t { ME_ALWAYS_MUTABLE = 11, ME_ALWAYS_IMMUTABLE = 12, ME_MAY_BE_IMMUTABLE = 13 };
enum RequiredEnum : std::int32_t { RE_ALWAYS_REQUIRED = 21, RE_NEVER_REQUIRED = 22, RE_MAY_BE_REQUIRED = 23 };
enum StatusEnum : std::int32_t { SE_IS_STATUS = 31, SE_NOT_STATUS = 32 };
enum JtmlCapableEnum : std::int32_t {
    JCE_JTML_NONE = 41,
    JCE_JTML_PRINT_ONLY = 42,
    JCE_JTML_EXPORT_ONLY = 43,
    JCE_JTML_IMPORT_ONLY = 44,
    JCE_JTML_PRINT_AND_EXPORT = 45,
    JCE_JTML_PRINT_AND_IMPORT = 46,
    JCE_JTML_EXPORT_AND_IMPORT = 47,
    JCE_JTML_ALL = 48,
};
enum CodeDrivenEnum : std::int32_t { CDE_IS_CODE_DRIVEN = 51, CDE_NOT_CODE_DRIVEN = 52 };
enum SaveInDevModeEnum : std::int32_t { SIDE_SAVE_IN_DEVMODE = 61, SIDE_OMIT_FROM_DEVMODE = 62 };
enum LoadDevModeEnum : std::int32_t { LDE_LOAD_DEVMODE_AFFECTS = 71, LDE_LOAD_DEVMODE_IGNORES = 72 };
enum SavedSettingsSupportEnum : std::int32_t { SSSE_ADD_TO_SAVED_SETTINGS = 81, SSSE_OMIT_FROM_SAVED_SETTINGS = 82 };
enum LoadSettingsSupportEnum : std::int32_t { LSSE_LOAD_SETTINGS_AFFECTS = 91, LSSE_LOAD_SETTINGS_IGNORES = 92 };
enum KindOfFeatureEnum : std::int32_t { KFE_NORMAL = 101, KFE_IS_UNKNOWN = 102, KFE_STATE_ONLY = 103 };
enum CapabilitySourceEnum : std::int32_t { E_CAPSOURCE_DEVICE = 110, E_CAPSOURCE_OTHER = 111 };
enum ParentFeatureEnum : std::int32_t {
    PFE_NOT_A_PARENT = 131,
    PFE_IMPLIED_PARENT = 132,
    PFE_CONTEXT_PARENT = 133,
    PFE_SEMA_CONTEXT_PARENT = 134,
};
enum SaveDefaultsSupportEnum : std::int32_t {
    SDSE_ADD_TO_DEFAULT_SETTINGS = 141,
    SDSE_OMIT_FROM_DEFAULT_SETTINGS = 142,
};
enum LoadDefaultsSupportEnum : std::int32_t {
    LDSE_LOAD_DEFAULT_SETTINGS_AFFECTS = 151,
    LDSE_LOAD_DEFAULT_SETTINGS_IGNORES = 152,
};
enum DriverDefaultsSupportEnum : std::int32_t {
    DDSE_DRIVER_DEFAULTS_AFFECTS = 171,
    DDSE_DRIVER_DEFAULTS_IGNORES = 172,
};
enum StockListParticipateEnum : std::int32_t {
    SLPE_NOT_IN_STOCK_LIST = 181,
    SLPE_IN_STOCK_LIST_USER = 182,
    SLPE_IN_STOCK_LIST_PRINTER = 183,
    SLPE_IN_STOCK_LIST_ANY = 184,
    SLPE_IN_STOCK_LIST_ANY_IF_PARENT = 185,
};
enum ValidateCapabilitiesEnum : std::int32_t {
    VCE_NOT_VALIDATED = 191,
    VCE_FULLY_VALIDATED = 192,
    VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL = 193,
    VCE_VALIDATE_ONLY_CHILDREN = 194,
    VCE_DO_NOT_VALIDATE_VALUE = 195,
};
enum ManagedParentEnum : std::int32_t { MPE_NOT_A_PARENT = 211, MPE_UNMANAGED_PARENT = 212, MPE_MANAGED_PARENT = 213 };
enum DefaultNameEnum : std::int32_t { DNE_NO_DEFAULT_NAME = 221, DNE_XXX_DEFAULT_NAME = 222 };

// Whether a capability belongs to a public feature or to one of the driver's own ("vndr-").
enum SpecScopeEnum : std::int32_t { SSE_PUBLIC_SCOPE = 161, SSE_VENDOR_SCOPE = 162 };

enum CapabilityTypeEnum : std::int32_t {
    CAPTYPE_ANY = 24001,
    CAPTYPE_INT_RANGE = 24002,
    CAPTYPE_DIMENSION_RANGE = 24003,
    CAPTYPE_SUPPORTED_FEATURES = 24004,
    CAPTYPE_SUPPORTED_VALUES = 24005,
    CAPTYPE_SUPPORTED_CHARS = 24006,
    CAPTYPE_REQUIRED_FEATURES = 24007,
    CAPTYPE_USER_DEFINABLE = 24008,
    CAPTYPE_IS_SUPPORTED = 24009,
    CAPTYPE_LIST_OF_RANGES = 24010,
    CAPTYPE_FEATURE_STATE = 24011,
    CAPTYPE_OPTION_STATE = 24012,
    CAPTYPE_UNSPECIFIED_STATE = 24013,
};

// Semantic syntax of attributes in the XML forms.
enum SemaSyntaxEnum : std::int32_t {
    ESEMA_INTEGER = 401,
    ESEMA_BOOLEAN = 402,
    ESEMA_KEYWORD = 403,
    ESEMA_ENUM = 404,
    ESEMA_TEXT = 405,
    ESEMA_NAME = 406,
    ESEMA_URI = 407,
    ESEMA_RANGE = 408,
    ESEMA_MIMEMEDIA = 409,
    ESEMA_RESOLUTION = 410,
    ESEMA_DIMENSION = 411,
    ESEMA_RANGEOFDIMENSION = 412,
    ESEMA_KEYWORD_OR_NAME = 413,
    ESEMA_COLLECTION = 414,
    ESEMA_1SETOF = 415,
    ESEMA_1SETOF_INTEGER = 416,
    ESEMA_1SETOF_KEYWORD = 417,
    ESEMA_1SETOF_ENUM = 418,
    ESEMA_1SETOF_NAME = 419,
    ESEMA_1SETOF_URI = 420,
    ESEMA_1SETOF_RANGE = 421,
    ESEMA_1SETOF_MIMEMEDIA = 422,
    ESEMA_1SETOF_RESOLUTION = 423,
    ESEMA_1SETOF_DIMENSION = 424,
    ESEMA_1SETOF_RANGEOFDIMENSION = 425,
    ESEMA_1SETOF_KEYWORD_OR_NAME = 426,
    ESEMA_1SETOF_COLLECTION = 427,
    ESEMA_NOT_A_SYNTAX = 428,
};

// Debug names: the constant's name (with the leading blanks some of them carry, which
// right-align them in dumps), "UNKNOWN!" outside the enumeration's block.
const char* GetDebugDisplayString(DataModelModeEnum value) noexcept;
const char* GetDebugDisplayString(MutabilityEnum value) noexcept;
const char* GetDebugDisplayString(RequiredEnum value) noexcept;
const char* GetDebugDisplayString(StatusEnum value) noexcept;
const char* GetDebugDisplayString(JtmlCapableEnum value) noexcept;
const char* GetDebugDisplayString(CodeDrivenEnum value) noexcept;
const char* GetDebugDisplayString(SaveInDevModeEnum value) noexcept;
const char* GetDebugDisplayString(LoadDevModeEnum value) noexcept;
const char* GetDebugDisplayString(SavedSettingsSupportEnum value) noexcept;
const char* GetDebugDisplayString(LoadSettingsSupportEnum value) noexcept;
const char* GetDebugDisplayString(KindOfFeatureEnum value) noexcept;
const char* GetDebugDisplayString(CapabilitySourceEnum value) noexcept;
const char* GetDebugDisplayString(ParentFeatureEnum value) noexcept;
const char* GetDebugDisplayString(SaveDefaultsSupportEnum value) noexcept;
const char* GetDebugDisplayString(LoadDefaultsSupportEnum value) noexcept;
const char* GetDebugDisplayString(DriverDefaultsSupportEnum value) noexcept;
const char* GetDebugDisplayString(StockListParticipateEnum value) noexcept;
const char* GetDebugDisplayString(ValidateCapabilitiesEnum value) noexcept;
const char* GetDebugDisplayString(ManagedParentEnum value) noexcept;
const char* GetDebugDisplayString(DefaultNameEnum value) noexcept;
const char* GetDebugDisplayString(SpecScopeEnum value) noexcept;
const char* GetDebugDisplayString(CapabilityTypeEnum value) noexcept;
const char* GetDebugDisplayString(SemaSyntaxEnum value) noexcept;

// The keyword of a capability type in capability names ("range", "values", ...): 24001 to
// 24010 only, "UNKNOWN!" otherwise.
const char* GetCapabilityTypeString(CapabilityTypeEnum value) noexcept;
// Parses a keyword back, trying 24001, 24002, 24009, 24010, 24003 ... 24008 in that order;
// text matching none of them gives CAPTYPE_SUPPORTED_FEATURES.
CapabilityTypeEnum GetCapabilityTypeFromString(const char* text) noexcept;

}  // namespace pdcore::DataModelIds
