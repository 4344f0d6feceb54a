/*
 * Supplies the colour value runs and feeds them into the value dictionary. ColorValueRuns keeps a
 * static table of runs; each run holds a first number, the features that share its values, the
 * syntax and the value names. AddColorEntries passes the whole table to AddRuns. A run that names
 * several features, such as the one at 5970 for 115, 9 and 600, lists all of them against the same
 * names.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Colour management and highlight colour.
std::span<const ValueRun> ColorValueRuns() {
    // A name repeats across runs only under different features: "red" appears under 101 and 102,
    // "use-ready" under 101, 102 and 104, "monochrome-grayscale" under 103 and under 115, 9 and
    // 600, and "swop" under the 6060 features and under 132. The name index keys on feature and
    // name together, so such repeats stay distinct. The order of names matters, because
    // GetValueEntryRefs returns a feature's values in the order they were added.
    static const ValueRun runs[] = {
        // clang-format off
        // highlight-colorant
        {5750, {101}, AVTE_OPTION, {
            "red", "green", "blue", "cyan", "magenta", "black", "cardinal", "royal", "ruby", "violet", "brown",
            "yellow", "other", "use-ready"
        }},
        // highlight-map-color
        {5800, {102}, AVTE_OPTION, {
            "red", "green", "blue", "cyan", "magenta", "black", "cardinal", "royal", "ruby", "violet", "brown",
            "yellow", "other", "use-ready"
        }},
        // highlight-map
        {5850, {103}, AVTE_OPTION, {
            "object-based", "pictorial", "presentation", "color-tables", "color-to-highlight", "monochrome-grayscale"
        }},
        // highlight-colorant-mismatch
        {5900, {104}, AVTE_OPTION, {"use-ready", "hold", "abort", "stop"}},
        // color-effects-type, vndr-ms-color-mode, force-color-pdl
        {5970, {115, 9, 600}, AVTE_OPTION, {"color", "monochrome-grayscale"}},
        // black-overprint
        {5990, {116}, AVTE_OPTION, {"black-overprint-on", "black-overprint-off"}},
        // trapping
        {6000, {117}, AVTE_OPTION, {"all", "off"}},
        // undefined-source-rgb-images, undefined-source-rgb-graphics, undefined-source-rgb-text,
        //   undefined-source-cmyk-images, undefined-source-cmyk-graphics, undefined-source-cmyk-text,
        //   vndr-default-undefined-source-cmyk-images, vndr-default-undefined-source-cmyk-text,
        //   vndr-undefined-source-spot-images, vndr-undefined-source-spot-graphics, vndr-undefined-source-spot-text,
        //   vndr-undefined-source-cie-images, vndr-undefined-source-cie-text, undefined-source-gray-images,
        //   undefined-source-gray-graphics, undefined-source-gray-text, vndr-display-color-correction,
        //   vndr-color-output-correction
        {6010, {123, 124, 125, 129, 130, 131, 694, 693, 293, 294, 295, 669, 670, 126, 127, 128, 673, 143},
            AVTE_OPTION, {
            "xcc-mode-rgb", "xcc-mode-rgb-gamma1", "sRGB", "smpte-240m", "vndr-apple-rgb", "vndr-srgb-vivid",
            "vndr-lcd-display", "vndr-none", "vndr-black-and-white", "vndr-automatic", "Adobe RGB", "vndr-custom-vcd-1",
            "vndr-custom-vcd-2", "vndr-custom-vcd-3", "vndr-custom-vcd-4", "vndr-custom-vcd-5", "vndr-custom-vcd-6",
            "vndr-custom-vcd-7", "vndr-custom-vcd-8", "vndr-custom-vcd-9", "vndr-custom-vcd-10", "vndr-custom-vcd-11",
            "vndr-custom-vcd-12", "vndr-custom-vcd-13", "vndr-custom-vcd-14", "vndr-custom-vcd-15",
            "vndr-custom-vcd-16", "vndr-custom-vcd-17", "vndr-custom-vcd-18", "vndr-custom-vcd-19", "vndr-custom-vcd-20"
        }},
        // undefined-source-rgb-images, undefined-source-rgb-graphics, undefined-source-rgb-text,
        //   undefined-source-cmyk-images, undefined-source-cmyk-graphics, undefined-source-cmyk-text,
        //   vndr-default-undefined-source-cmyk-images, vndr-default-undefined-source-cmyk-text,
        //   vndr-undefined-source-spot-images, vndr-undefined-source-spot-graphics, vndr-undefined-source-spot-text,
        //   vndr-undefined-source-cie-images, vndr-undefined-source-cie-text, undefined-source-gray-images,
        //   undefined-source-gray-graphics, undefined-source-gray-text, vndr-display-color-correction,
        //   vndr-color-output-correction
        {6060, {123, 124, 125, 129, 130, 131, 694, 693, 293, 294, 295, 669, 670, 126, 127, 128, 673, 143},
            AVTE_OPTION, {
            "native-cmyk", "swop", "Swop Plus CMYK", "Commercial CMYK", "FOGRA Gloss Coated CMYK",
            "FOGRA Matte Coated CMYK", "FOGRA Uncoated CMYK", "FOGRA Web Offset CMYK", "FOGRA Plus CMYK",
            "Japan Color 2001 Plus CMYK", "Japan Color 2001 (Type1:Art) CMYK", "Japan Color 2001 (Type2:Matte) CMYK",
            "Japan Color 2001 (Type3:Coated) CMYK", "Japan Color 2001 (Type4:Uncoated) CMYK", "vndr-snap",
            "vndr-euro-scale", "vndr-japan-color", "vndr-iso-coated", "vndr-iso-uncoated", "vndr-spot-color",
            "vndr-press-match", "vndr-use-printer-control-panel-setting", "vndr-colorimetric", "vndr-perceptual",
            "vndr-saturation", "vndr-monochrome-graphics", "vndr-monochrome-images", "vndr-custom-color-correction"
        }},
        // color-emulation
        {6110, {132}, AVTE_OPTION, {
            "none", "swop", "euroscale", "japan-color", "enhanced-swop", "euroscale-matte", "euroscale-uncoated"
        }},
        // color-destination-profile-front, color-destination-profile-back
        {6160, {133, 134}, AVTE_OPTION, {"system-specified"}},
        // rendering-intent-images, rendering-intent-text, rendering-intent-graphics
        {6200, {135, 136, 137}, AVTE_OPTION, {
            "saturation", "relative-colorimetric", "absolute-colorimetric", "perceptual", "pure-text", "automatic"
        }},
        // clang-format on
    };
    // The table is a function-local static, so the returned span points at storage that outlives
    // the call; a span over a non-static local array would dangle.
    return runs;
}

}  // namespace vocabulary

// The ValueDictionary constructor calls this builder after AddMSEntries and before
// AddFinishingEntries. Every dictionary that is built, including each thread's dictionary from
// GetValueDictionaryInstance, reads the same static table.
void ValueDictionary::AddColorEntries() {
    AddRuns(vocabulary::ColorValueRuns());
}

}  // namespace pdcore
