/*
 * Builds the table of value runs for the ms- prefixed features, which are numbered 3 to 33, and
 * passes it to ValueDictionary through AddMSEntries. Its runs start at 5010, between the first
 * table's 5001 and 5020 runs, and end at 5250, before that table's 5400. Every run is AVTE_OPTION
 * and serves a single feature.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Values of the features that mirror the operating system's own print settings.
std::span<const ValueRun> MSValueRuns() {
    // A function-local static, built once and reused. Runs are ordered by starting number, not by
    // feature: 5240 serves feature 33 and comes before 5250 for feature 32. ms-off and ms-on recur
    // for features 23, 26, 27, 28 and 30, so a name identifies a value only together with its
    // feature.
    static const ValueRun runs[] = {
        // clang-format off
        // vndr-ms-orientation
        {5010, {3}, AVTE_OPTION, {"ms-portrait", "ms-landscape", "ms-rotated-landscape"}},
        // vndr-ms-true-type-opt
        {5050, {11}, AVTE_OPTION, {"ms-bitmap", "ms-download", "ms-outline", "ms-subst-device"}},
        // vndr-ms-icm-method
        {5070, {15}, AVTE_OPTION, {"ms-none", "ms-system", "ms-driver", "ms-device"}},
        // vndr-ms-icm-intent
        {5090, {16}, AVTE_OPTION, {"ms-abs-colorimetric", "ms-colorimetric", "ms-contrast", "ms-saturation"}},
        // vndr-ms-page-order
        {5120, {21}, AVTE_OPTION, {"ms-normal", "ms-reverse"}},
        // vndr-ms-adv-printing-feat
        {5150, {23}, AVTE_OPTION, {"ms-off", "ms-on"}},
        // vndr-ms-ps-output-format
        {5160, {24}, AVTE_OPTION, {"ms-speed", "ms-portability", "ms-eps", "ms-archive"}},
        // vndr-ms-ps-language-level
        {5170, {25}, AVTE_OPTION, {"ms-1", "ms-2", "ms-3"}},
        // vndr-ms-ps-send-error-handler
        {5180, {26}, AVTE_OPTION, {"ms-off", "ms-on"}},
        // vndr-ms-ps-mirrored-image
        {5190, {27}, AVTE_OPTION, {"ms-off", "ms-on"}},
        // vndr-ms-ps-negative-image
        {5200, {28}, AVTE_OPTION, {"ms-off", "ms-on"}},
        // vndr-ms-ps-true-type-dl-option
        {5210, {29}, AVTE_OPTION, {"ms-auto", "ms-outline", "ms-bitmap", "ms-native"}},
        // vndr-ms-uni-print-opt
        {5220, {30}, AVTE_OPTION, {"ms-off", "ms-on"}},
        // vndr-ms-uni-graphics-mode
        {5230, {31}, AVTE_OPTION, {"ms-raster", "ms-vector"}},
        // vndr-ms-uni-halftone
        {5240, {33}, AVTE_OPTION, {"ms-normal", "ms-hi-contrast", "ms-hi-brightness"}},
        // vndr-ms-uni-true-type-dl-option
        {5250, {32}, AVTE_OPTION, {"ms-true-type", "ms-bitmap", "ms-none"}},
        // clang-format on
    };
    // A span over the sixteen static runs, valid for the life of the program.
    return runs;
}

}  // namespace vocabulary

// Passes the whole table to AddRuns in one call, in the order written.
void ValueDictionary::AddMSEntries() {
    AddRuns(vocabulary::MSValueRuns());
}

}  // namespace pdcore
