/*
 * Registers seven features (2 to 94) from one static row table, then adds the page-ranges element
 * (60) from a second table, with AddRows running before AddElementRows.
 */
#include "datamodel/dictionaries/FeatureDictionary.h"

namespace pdcore {

void FeatureDictionary::AddJobAndDocumentEntries() {
    // Each row gives the feature number, its keyword, a list of exactly 21 numbers and one further
    // number. Only vndr-ms-color-mode (9) adds a trailing list, {115}, and 115 is also one of the
    // features that share the values of feature 9 in ColorValueRuns.
    static const vocabulary::FeatureRow rows[] = {
        // clang-format off
        {2, "vndr-job", {12, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 133, 212, 221}, 414},
        {9, "vndr-ms-color-mode", {2, 1, 111, 21, 11, 32, 41, 52, 62, 72, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221}, 403, {115}},
        {43, "copies", {3, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222}, 401},
        {45, "sheet-collate", {2, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222}, 403},
        {46, "sides", {2, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222}, 403},
        {78, "job-name", {5, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221}, 406},
        {94, "printer-resolution", {10, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 222}, 410},
        // clang-format on
    };
    AddRows(rows);
    static const vocabulary::ElementRow elements[] = {
        // clang-format off
        {{{60, "page-ranges", 11}}, 1, "value", {7, 1, 110, 23, 11, 32, 48, 52, 61, 71, 81, 91, 141, 151, 171, 181, 192, 101, 131, 211, 221}, 421},
        // clang-format on
    };
    AddElementRows(elements);
}

}  // namespace pdcore
