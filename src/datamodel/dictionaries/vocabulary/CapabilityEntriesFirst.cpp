/*
 * Registers seven capabilities for features 43 to 210 from one static table; job-name (78) has two
 * of them, a boolean flag and an integer length range.
 */
#include "datamodel/dictionaries/CapabilityDictionary.h"

namespace pdcore {

using namespace DataModelIds;

void CapabilityDictionary::AddFirstEntries() {
    // Only printer-resolution-supported uses AVTE_RESOLUTION; the other rows keep the same pairing
    // of type, syntax and last column as the other capability tables.
    static const vocabulary::CapabilityRow rows[] = {
        // clang-format off
        {43, CAPTYPE_INT_RANGE, "copies-supported", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {46, CAPTYPE_SUPPORTED_VALUES, "sides-supported", AVTE_OPTION, ESEMA_KEYWORD},
        {78, CAPTYPE_IS_SUPPORTED, "job-name-supported", AVTE_BOOLEAN, ESEMA_BOOLEAN},
        {78, CAPTYPE_INT_RANGE, "job-name-length", AVTE_RANGEOFINTEGER, ESEMA_RANGE},
        {94, CAPTYPE_SUPPORTED_VALUES, "printer-resolution-supported", AVTE_RESOLUTION, ESEMA_1SETOF_RESOLUTION},
        {162, CAPTYPE_SUPPORTED_VALUES, "media-supported", AVTE_OPTION, ESEMA_1SETOF_KEYWORD_OR_NAME},
        {210, CAPTYPE_SUPPORTED_FEATURES, "media-col-supported", AVTE_OPTION, ESEMA_1SETOF_KEYWORD},
        // clang-format on
    };
    AddRows(rows);
}

}  // namespace pdcore
