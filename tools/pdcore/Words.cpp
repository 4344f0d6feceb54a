/*
 * Turns the numeric codes of the data model's enums into short English phrases for people to read,
 * and gathers a feature's properties into labelled lines. Each helper in the anonymous namespace
 * switches over one enum and falls back to Unknown, so a code outside the named cases still
 * prints, with its number, and never as an empty string. DescribeProperties calls these helpers
 * field by field. The three converters outside the anonymous namespace are declared in the header
 * for use by other code.
 */
#include "Words.h"

#include <vector>

namespace pdcore::cli {

using namespace DataModelIds;

namespace {

// Example: a code of 42 gives "unknown (42)", so a reader can still match the value against the
// enum's definition.
std::string Unknown(int code) {
    return "unknown (" + std::to_string(code) + ")";
}

// Used for properties that DescribeProperties reduces to a single comparison with one enumerator.
std::string YesNo(bool yes) {
    return yes ? "yes" : "no";
}

std::string ModeWords(DataModelModeEnum mode) {
    switch (mode) {
        case DM_MODE_DOCUMENT:
            return "document";
        case DM_MODE_DEVICE:
            return "device";
        case DM_MODE_DOC_AND_DEVICE:
            return "document and device";
    }
    // The switch has no default, so any value that matches no case, such as an int cast into the
    // enum, falls through to here; without this return, control could reach the end of a function
    // that must return a string.
    return Unknown(mode);
}

std::string RequiredWords(RequiredEnum required) {
    switch (required) {
        case RE_ALWAYS_REQUIRED:
            return "always";
        case RE_NEVER_REQUIRED:
            return "never";
        case RE_MAY_BE_REQUIRED:
            return "where its collection requires it";
    }
    return Unknown(required);
}

std::string MutabilityWords(MutabilityEnum mutability) {
    switch (mutability) {
        case ME_ALWAYS_MUTABLE:
            return "always";
        case ME_ALWAYS_IMMUTABLE:
            return "never";
        case ME_MAY_BE_IMMUTABLE:
            return "depending on the data model's mode";
    }
    return Unknown(mutability);
}

std::string JobTicketWords(JtmlCapableEnum capable) {
    switch (capable) {
        case JCE_JTML_NONE:
            return "no";
        case JCE_JTML_PRINT_ONLY:
            return "printed";
        case JCE_JTML_EXPORT_ONLY:
            return "exported";
        case JCE_JTML_IMPORT_ONLY:
            return "imported";
        case JCE_JTML_PRINT_AND_EXPORT:
            return "printed and exported";
        case JCE_JTML_PRINT_AND_IMPORT:
            return "printed and imported";
        case JCE_JTML_EXPORT_AND_IMPORT:
            return "exported and imported";
        case JCE_JTML_ALL:
            return "printed, exported and imported";
    }
    return Unknown(capable);
}

std::string StockListWords(StockListParticipateEnum participate) {
    switch (participate) {
        case SLPE_NOT_IN_STOCK_LIST:
            return "no";
        case SLPE_IN_STOCK_LIST_USER:
            return "the user's";
        case SLPE_IN_STOCK_LIST_PRINTER:
            return "the printer's";
        case SLPE_IN_STOCK_LIST_ANY:
            return "any";
        case SLPE_IN_STOCK_LIST_ANY_IF_PARENT:
            return "any, where its parent takes part";
    }
    return Unknown(participate);
}

std::string ValidateWords(ValidateCapabilitiesEnum validate) {
    switch (validate) {
        case VCE_NOT_VALIDATED:
            return "no";
        case VCE_FULLY_VALIDATED:
            return "yes";
        case VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL:
            return "yes, inside the effective collection";
        case VCE_VALIDATE_ONLY_CHILDREN:
            return "only its members";
        case VCE_DO_NOT_VALIDATE_VALUE:
            return "not its value";
    }
    return Unknown(validate);
}

std::string KindWords(KindOfFeatureEnum kind) {
    switch (kind) {
        case KFE_NORMAL:
            return "normal";
        case KFE_IS_UNKNOWN:
            return "unknown to the driver";
        case KFE_STATE_ONLY:
            return "state only";
    }
    return Unknown(kind);
}

std::string ParentWords(ParentFeatureEnum parent) {
    switch (parent) {
        case PFE_NOT_A_PARENT:
            return "no";
        case PFE_IMPLIED_PARENT:
            return "implied parent";
        case PFE_CONTEXT_PARENT:
            return "context parent";
        case PFE_SEMA_CONTEXT_PARENT:
            return "context parent in the XML forms";
    }
    return Unknown(parent);
}

std::string ManagedParentWords(ManagedParentEnum parent) {
    switch (parent) {
        case MPE_NOT_A_PARENT:
            return "no";
        case MPE_UNMANAGED_PARENT:
            return "unmanaged";
        case MPE_MANAGED_PARENT:
            return "managed";
    }
    return Unknown(parent);
}

}  // namespace

std::string SyntaxWords(AttributeValueEnum syntax) {
    switch (syntax) {
        case AVTE_UNSPECIFIED:
            return "unspecified";
        case AVTE_OPTION:
            return "option";
        case AVTE_INTEGER:
            return "integer";
        case AVTE_DIMENSION:
            return "length";
        case AVTE_STRING:
            return "text";
        case AVTE_BOOLEAN:
            return "true or false";
        case AVTE_RANGEOFINTEGER:
            return "range of integers";
        case AVTE_RANGEOFDIMENSION:
            return "range of lengths";
        case AVTE_PAGESIZE:
            return "page size";
        case AVTE_RESOLUTION:
            return "resolution";
        case AVTE_LISTOFVALUES:
            return "list of values";
        case AVTE_LISTOFATTRIBUTES:
            return "collection";
    }
    return Unknown(syntax);
}

std::string SemaSyntaxWords(SemaSyntaxEnum syntax) {
    // Indexed by syntax - ESEMA_INTEGER, so the 14 words must follow the enumerators from
    // ESEMA_INTEGER to ESEMA_COLLECTION one for one, in order; inserting or reordering an
    // enumerator shifts every word after it.
    static const char* const single[] = {"integer",
                                         "boolean",
                                         "keyword",
                                         "enumeration",
                                         "text",
                                         "name",
                                         "URI",
                                         "range of integers",
                                         "MIME media type",
                                         "resolution",
                                         "length",
                                         "range of lengths",
                                         "keyword or name",
                                         "collection"};
    // Indexed by syntax - ESEMA_1SETOF_INTEGER, so these 12 plural words must follow the
    // enumerators from ESEMA_1SETOF_INTEGER to ESEMA_1SETOF_COLLECTION one for one, in order.
    static const char* const sets[] = {"integers",
                                       "keywords",
                                       "enumerations",
                                       "names",
                                       "URIs",
                                       "ranges",
                                       "MIME media types",
                                       "resolutions",
                                       "lengths",
                                       "ranges of lengths",
                                       "keywords or names",
                                       "collections"};
    // The range test keeps the index inside the table only while the table's length matches the
    // span of enumerators. Example: ESEMA_INTEGER + 2 reads single[2], "keyword".
    if (syntax >= ESEMA_INTEGER && syntax <= ESEMA_COLLECTION) return single[syntax - ESEMA_INTEGER];
    // The plain set code gets its own word. A set of a known member syntax is built from the
    // plural table instead; for example, ESEMA_1SETOF_INTEGER reads sets[0] and gives "set of
    // integers".
    if (syntax == ESEMA_1SETOF) return "set";
    if (syntax >= ESEMA_1SETOF_INTEGER && syntax <= ESEMA_1SETOF_COLLECTION) {
        return std::string("set of ") + sets[syntax - ESEMA_1SETOF_INTEGER];
    }
    // Codes inside neither range and equal to neither of the two single codes reach Unknown.
    if (syntax == ESEMA_NOT_A_SYNTAX) return "none";
    return Unknown(syntax);
}

std::string CapabilityTypeWords(CapabilityTypeEnum type) {
    switch (type) {
        // The enum helpers are reached only through DescribeProperties, while this converter is
        // declared in the header for callers outside this file. Like the other switches, it
        // returns Unknown for any code that no case names.
        case CAPTYPE_ANY:
            return "any";
        case CAPTYPE_INT_RANGE:
            return "range of integers";
        case CAPTYPE_DIMENSION_RANGE:
            return "range of lengths";
        case CAPTYPE_SUPPORTED_FEATURES:
            return "supported members";
        case CAPTYPE_SUPPORTED_VALUES:
            return "supported values";
        case CAPTYPE_SUPPORTED_CHARS:
            return "supported characters";
        case CAPTYPE_REQUIRED_FEATURES:
            return "required members";
        case CAPTYPE_USER_DEFINABLE:
            return "user-definable values";
        case CAPTYPE_IS_SUPPORTED:
            return "supported or not";
        case CAPTYPE_LIST_OF_RANGES:
            return "list of ranges";
        case CAPTYPE_FEATURE_STATE:
            return "feature state";
        case CAPTYPE_OPTION_STATE:
            return "option states";
        case CAPTYPE_UNSPECIFIED_STATE:
            return "state of the unspecified choice";
    }
    return Unknown(type);
}

// The order of the initializer list fixes the order in which the lines are shown. Each label is a
// string literal, so the const char* in PropertyLine stays valid after this function returns.
std::vector<PropertyLine> DescribeProperties(const FeatureProperties& p) {
    // Unlike the enum helpers, the "support stated by" line and the yes-or-no lines compare
    // against one enumerator only. Any other value, including an unknown code, therefore shows as
    // "the driver" or "no" rather than as "unknown (n)". Example: a status of SE_IS_STATUS gives
    // "yes", and every other status gives "no".
    return {
        {"syntax", SyntaxWords(p.syntax)},
        {"XML syntax", SemaSyntaxWords(p.semaSyntax)},
        {"data model", ModeWords(p.mode)},
        {"support stated by", p.capabilitySource == E_CAPSOURCE_DEVICE ? "the device" : "the driver"},
        {"required", RequiredWords(p.required)},
        {"changeable", MutabilityWords(p.mutability)},
        {"device status", YesNo(p.status == SE_IS_STATUS)},
        {"in the job ticket", JobTicketWords(p.jtmlCapable)},
        {"set by the driver's code", YesNo(p.codeDriven == CDE_IS_CODE_DRIVEN)},
        {"saved in the devmode", YesNo(p.saveInDevMode == SIDE_SAVE_IN_DEVMODE)},
        {"loaded from the devmode", YesNo(p.loadFromDevMode == LDE_LOAD_DEVMODE_AFFECTS)},
        {"kept in saved settings", YesNo(p.savedSettingsSupport == SSSE_ADD_TO_SAVED_SETTINGS)},
        {"loaded with saved settings", YesNo(p.loadSettingsSupport == LSSE_LOAD_SETTINGS_AFFECTS)},
        {"kept in the defaults", YesNo(p.saveDefaultsSupport == SDSE_ADD_TO_DEFAULT_SETTINGS)},
        {"loaded with the defaults", YesNo(p.loadDefaultsSupport == LDSE_LOAD_DEFAULT_SETTINGS_AFFECTS)},
        {"restored by restore defaults", YesNo(p.driverDefaultsSupport == DDSE_DRIVER_DEFAULTS_AFFECTS)},
        {"in stock lists", StockListWords(p.stockListParticipate)},
        {"checked against capabilities", ValidateWords(p.validateCapabilities)},
        {"kind", KindWords(p.kindOfFeature)},
        {"parent", ParentWords(p.parentFeatureType)},
        {"managed parent", ManagedParentWords(p.managedParentType)},
        {"has a -default name", YesNo(p.defaultName == DNE_XXX_DEFAULT_NAME)},
    };
}

}  // namespace pdcore::cli
