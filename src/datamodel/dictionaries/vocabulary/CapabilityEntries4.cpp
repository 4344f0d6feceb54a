/*
 * Registers capabilities for features 617 to 733 through two static tables, handed in turn to
 * AddRows and AddElementRows. The first table gives each capability a name of its own; most are
 * integer ranges, two are dimension ranges (702, 703) and four are boolean flags. The second table
 * holds list capabilities that all carry the generic name "value" and are told apart by the
 * feature triple in front of them. Features 622, 623, 628, 638, 640, 669, 670, 693 and 694 appear
 * in both tables, with a range in the first and a list of supported values in the second. Both
 * tables are static const, so they are built once and reused on any later call.
 */
#include "pdcore/datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

using namespace DataModelIds;

// Capabilities of the features numbered 617 to 733.
void CapabilityDictionary::AdditionalEntries4() {
    // Each row gives the feature number, capability type, capability name, value syntax and a last
    // column, and in every row here the last three follow from the type: CAPTYPE_INT_RANGE goes
    // with AVTE_RANGEOFINTEGER and ESEMA_RANGE, CAPTYPE_IS_SUPPORTED with AVTE_BOOLEAN and
    // ESEMA_BOOLEAN, and CAPTYPE_DIMENSION_RANGE with AVTE_RANGEOFDIMENSION and
    // ESEMA_RANGEOFDIMENSION. A feature may have two rows: 620, 621, 624 and 629 each have one
    // integer range and one boolean.
    static const vocabulary::CapabilityRow rows[] = {
        // clang-format off
        {620, CAPTYPE_INT_RANGE, "printer-name-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {620, CAPTYPE_IS_SUPPORTED, "printer-name-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {621, CAPTYPE_INT_RANGE, "printer-make-and-model-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {621, CAPTYPE_IS_SUPPORTED, "printer-make-and-model-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {622, CAPTYPE_INT_RANGE, "printer-uri-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {623, CAPTYPE_INT_RANGE, "creator-name-attributes-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {624, CAPTYPE_INT_RANGE, "creator-version-attributes-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {624, CAPTYPE_IS_SUPPORTED, "creator-version-attributes-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {628, CAPTYPE_INT_RANGE, "creator-name-pdl-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {629, CAPTYPE_INT_RANGE, "creator-version-pdl-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {629, CAPTYPE_IS_SUPPORTED, "creator-version-pdl-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {638, CAPTYPE_INT_RANGE, "job-password-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {640, CAPTYPE_INT_RANGE, "save-password-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {644, CAPTYPE_INT_RANGE, "proof-print-copies-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {648, CAPTYPE_INT_RANGE, "vndr-saved-job-passcode-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {649, CAPTYPE_INT_RANGE, "vndr-support-centre-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {655, CAPTYPE_INT_RANGE, "operation-id-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {656, CAPTYPE_INT_RANGE, "time-zone-offset-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {659, CAPTYPE_INT_RANGE, "vndr-ad-color-group-list-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {667, CAPTYPE_INT_RANGE, "vndr-device-special-feature-code-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {669, CAPTYPE_INT_RANGE, "vndr-undefined-source-cie-images-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {670, CAPTYPE_INT_RANGE, "vndr-undefined-source-cie-text-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {693, CAPTYPE_INT_RANGE, "vndr-default-undefined-source-cmyk-text-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {694, CAPTYPE_INT_RANGE, "vndr-default-undefined-source-cmyk-images-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {695, CAPTYPE_INT_RANGE, "vndr-mpd-printer-display-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {696, CAPTYPE_INT_RANGE, "vndr-help-path-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {697, CAPTYPE_INT_RANGE, "vndr-watermark-angle-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {698, CAPTYPE_INT_RANGE, "vndr-watermark-scale-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {699, CAPTYPE_INT_RANGE, "vndr-watermark-density-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {700, CAPTYPE_INT_RANGE, "vndr-watermark-horizontal-pos-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {701, CAPTYPE_INT_RANGE, "vndr-watermark-vertical-pos-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {702, CAPTYPE_DIMENSION_RANGE, "vndr-watermark-horizontal-pos-milli-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION},
        {703, CAPTYPE_DIMENSION_RANGE, "vndr-watermark-vertical-pos-milli-supported", AVTE_RANGEOFDIMENSION, ESEMA_RANGEOFDIMENSION},
        {733, CAPTYPE_INT_RANGE, "vndr-device-suspend-accounting-prompt-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        // clang-format on
    };
    // The 34 named capabilities go in before the 48 list capabilities below. A feature that
    // appears in both tables, such as 638, therefore gets its range row first and its list row
    // second.
    AddRows(rows);
    // Capabilities without a name of their own, stated as a list: found under the feature's keyword.
    static const vocabulary::CapabilityElementRow elements[] = {
        // clang-format off
        {{{617, "restricted", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{618, "restricted-all-but", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{619, "operations", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_ENUM},
        {{{622, "printer-uri", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{623, "creator-name-attributes", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{628, "creator-name-pdl", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{635, "save-context", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{636, "job-print-with-saved-jobs", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{638, "job-password", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{639, "job-password-encryption", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{640, "save-password", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{641, "save-password-encryption", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{642, "proof-print", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{646, "vndr-device-secure-print-password-expiration", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{647, "vndr-device-secure-print-password-prompt", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{650, "vndr-driver-renderer", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{651, "vndr-device-optional-tri-fold", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{652, "vndr-device-black-and-white-only", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{653, "vndr-device-optional-hcf", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{654, "status-code", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_ENUM},
        {{{657, "xsdf-mime-type", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_MIMEMEDIA},
        {{{658, "vndr-ad-color-access-control", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{660, "vndr-privileged-color-print", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{661, "vndr-staple-position", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{663, "vndr-true-gray-graphics", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{666, "vndr-device-special-features", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{668, "vndr-color-configuration", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{669, "vndr-undefined-source-cie-images", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{670, "vndr-undefined-source-cie-text", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{671, "vndr-cie-color-embedded-profiles", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{672, "vndr-black-configuration", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{673, "vndr-display-color-correction", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{674, "vndr-custom-color-adjustments-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{675, "vndr-custom-config-color-adjustments-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{676, "vndr-color-more-adjustments", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{677, "vndr-cie-source-text-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{678, "vndr-cie-source-image-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{679, "vndr-gray-source-text-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{680, "vndr-gray-source-image-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        {{{687, "vndr-thin-line-enhancement", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{688, "vndr-black-enhancement", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{689, "vndr-manage-halftones", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{690, "vndr-manage-spot-colors", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{691, "vndr-color-trapping", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{692, "vndr-edge-enhancement", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_KEYWORD},
        {{{693, "vndr-default-undefined-source-cmyk-text", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{694, "vndr-default-undefined-source-cmyk-images", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_VALUES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {{{704, "vndr-watermark-col", AVTE_LISTOFVALUES}}, 1, CAPTYPE_SUPPORTED_FEATURES, "value", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        // clang-format on
    };
    // In every element row the braced part is a single triple (feature number, the feature's own
    // keyword and AVTE_LISTOFVALUES), followed by 1, and the capability is named "value" with
    // syntax AVTE_OPTION. Every CAPTYPE_SUPPORTED_FEATURES row ends in ESEMA_1SETOF_KEYWORD.
    // CAPTYPE_SUPPORTED_VALUES rows end in ESEMA_KEYWORD, in ESEMA_ENUM (619 and 654), in
    // ESEMA_MIMEMEDIA (657) or in ESEMA_1SETOF_KEYWORD_OR_NAME.
    AddElementRows(elements);
}

}  // namespace pdcore
