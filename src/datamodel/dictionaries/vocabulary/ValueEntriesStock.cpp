/*
 * Builds the media part of the built-in value vocabulary as one table of ValueRun rows and lets
 * ValueDictionary load it. Each row gives a first enumerator, the feature ids that share its
 * values, a syntax and names in enumeration order. The name at position n, counting from zero, is
 * therefore enumerator first + n. StockValueRuns owns the table, and AddStockEntries passes it
 * whole to AddRuns. The size names from 6430 use the same enumerators as the keyword column of
 * BuiltInPageSizes, so both tables must stay in step: "Env_9x12" is name 67 of the run at 6430,
 * which makes it 6497, and the page-size row 6497 carries the keyword "Env_9x12".
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Media: sizes, colours, types, media properties, and the named media and input sources
// shared by media, media-key, media-description, tray-name and the other media-name features.
// The two hole counts of media-hole-count are the only built-in values of integer syntax: the
// feature counts holes, and its values stand for the numbers 0 and 3.
std::span<const ValueRun> StockValueRuns() {
    // The table is a function-local static, so it is built on the first call and reused
    // afterwards. Runs need not touch each other. The colour run at 6750 has 13 names and ends at
    // 6762 ("other"), and the run at 6764 starts with "custom1", so 6763 gets no name from this
    // table. Appending a name to a run claims the next enumerator after that run's last one, so
    // the run must stay short of the following run's first. The run at 7120 has 32 names and ends
    // at 7151, so one more name takes 7152, and a second would give 7153 two names. The
    // seven-feature media and tray list is repeated in six runs, and each repeat must list the
    // same ids.
    static const ValueRun runs[] = {
        // clang-format off
        // vndr-media-size-option, lanfax-coversheet-media-size
        {6430, {168, 374}, AVTE_OPTION, {
            "Letter", "Tabloid", "Legal", "Statement", "Executive", "A3", "A4", "A5", "B4", "B5", "Folio", "Env_10",
            "Env_Dl", "Env_C5", "Env_C4", "Env_C6", "Env_B5", "Env_Monarch", "ISO_B4", "Japanese_Postcard", "9X11",
            "Tabloid_Extra", "A6", "Dbl_Japanese_Postcard_Rotated", "B6_Jis", "ISO_B5", "Env_A7", "SRA3",
            "Oversized_A4", "5X7", "B6", "8x10", "Indexcard_3x5", "Postcard_4x6", "Postcard_4_5x6", "Postcard_5x7",
            "Postcard_6x9", "7x10", "8x13", "9x14", "Marlenfold", "9_5x11", "2Up_6x9", "11x15", "12x18_5", "12x19",
            "12_6x18_5", "12_6x19_2", "13x18", "13x19", "ISO_B3", "Oversized_A5", "215x315", "SRA4", "8K_267x388",
            "8K_270x390", "16K_194x267", "16K_195x270", "210x270", "210x330", "215x275", "220x330", "226x310",
            "252x358", "310x432", "328x453", "Env_6x9", "Env_9x12"
        }},
        // vndr-media-size-option, lanfax-coversheet-media-size
        {6499, {168, 374}, AVTE_OPTION, {
            "Env_220x312", "Env_Open_Cat_6x9", "Env_Open_Cat_7x10", "Env_Open_Cat_178x254", "Env_Open_Cat_C5",
            "215x330", "5_5x7", "Env_5_5", "Env_6_75", "env-choukei-3-gou-120x235", "env-choukei-4-gou-90x205",
            "na-number-9-envelope", "Postcard_3_5x5_5", "8_5x13_4", "12_99x18", "12_99x19", "12x17_99"
        }},
        // vndr-media-size-option, lanfax-coversheet-media-size
        {6730, {168, 374}, AVTE_OPTION, {"Custom", "Transient", "Mixed_Sizes"}},
        // media-color
        {6750, {174}, AVTE_OPTION, {
            "no-color", "white", "pink", "yellow", "blue", "green", "buff", "goldenrod", "red", "gray", "ivory",
            "orange", "other"
        }},
        // media-color
        {6764, {174}, AVTE_OPTION, {"custom1", "custom2", "custom3", "custom4", "custom5", "custom6", "custom7"}},
        // media-color
        {6774, {174}, AVTE_OPTION, {"unknown", "device-default-color"}},
        // media-type
        {6800, {175}, AVTE_OPTION, {
            "stationery", "transparency", "tab-stock", "pre-cut-tabs", "full-cut-tabs", "labels", "envelope",
            "heavyweight", "bond", "other", "system-default"
        }},
        // media-type
        {6820, {175}, AVTE_OPTION, {
            "glossy", "letterhead", "cardstock", "thin-cardstock", "thick-cardstock", "photo", "business-cards",
            "greeting-cards", "cd-dvd-labels", "cd-dvd-inserts", "colored-paper", "special", "light-plain",
            "prepunched", "pre-printed", "extra-thick-cardstock", "thin-glossy", "thick-glossy", "second-side",
            "recycled", "custom1", "custom2", "custom3", "custom4", "custom5", "custom6", "custom7"
        }},
        // media-type
        {6850, {175}, AVTE_OPTION, {
            "extra-heavyweight", "extra-heavyweight-reloaded", "extra-heavyweight-plus",
            "extra-heavyweight-plus-reloaded", "heavyweight-labels", "extra-heavyweight-labels", "gloss",
            "gloss-reloaded", "heavyweight-gloss", "heavyweight-gloss-reloaded", "extra-heavyweight-gloss",
            "extra-heavyweight-gloss-reloaded", "stationery2", "heavyweight-reloaded", "textured-surface",
            "ordered-stock", "gloss-f", "heavyweight-f", "archival", "postcard", "heavyweight-side2",
            "heavyweight-gloss-side2", "extra-heavyweight-side2", "lightweight-gloss", "lightweight-gloss-side2",
            "lightweight-cardstock", "lightweight-cardstock-side2"
        }},
        // media-pre-printed
        {6890, {184}, AVTE_OPTION, {"pre-printed", "blank", "letter-head"}},
        // media-recycled
        {6910, {185}, AVTE_OPTION, {"standard", "none"}},
        // media-hole-count
        {6920, {178}, AVTE_INTEGER, {"W:0", "W:3"}},
        // vndr-media-coating, media-front-coating, media-back-coating
        {6930, {444, 180, 181}, AVTE_OPTION, {"none", "glossy", "high-gloss", "semi-gloss", "satin", "matte"}},
        // vndr-media-sides-coated
        {6980, {443}, AVTE_OPTION, {"uncoated", "one-sided", "two-sided"}},
        // media-tooth
        {7030, {182}, AVTE_OPTION, {"fine", "medium", "coarse", "semi-coarse"}},
        // media-grain
        {7050, {183}, AVTE_OPTION, {"y-grain", "x-grain"}},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {7120, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {
            "W:1", "W:2", "W:3", "W:4", "W:5", "W:6", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30",
            "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "top", "auto", "middle", "side", "bypass-tray"
        }},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {7153, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {
            "tray-1", "tray-2", "tray-3", "tray-4", "tray-5", "tray-6", "tray-7", "tray-8", "tray-9",
            "high-capacity-feeder", "large-format", "small-format"
        }},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {8260, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {"post-fuser-inserter"}},
        // vndr-media-weight-option, vndr-media-weight-depiction
        {8510, {483, 539}, AVTE_OPTION, {
            "weight-light", "weight-medium", "weight-heavy", "weight-specific", "weight-custom"
        }},
        // vndr-active-named-paper-list, vndr-named-paper-list-origin, vndr-named-paper-list-preference
        {8710, {575, 579, 591}, AVTE_OPTION, {"named-paper-printer", "named-paper-user"}},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {8905, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {
            "default", "iso-a4-white", "iso-a4-colored", "iso-a4-transparent", "iso-a3-white", "iso-a3-colored",
            "iso-a5-white", "iso-a5-colored", "iso-b4-white", "iso-b4-colored", "iso-b5-white", "iso-b5-colored",
            "jis-b4-white", "jis-b4-colored", "jis-b5-white", "jis-b5-colored", "na-letter-white", "na-letter-colored",
            "na-letter-transparent", "na-legal-white", "na-legal-colored", "iso-b4-envelope", "iso-b5-envelope",
            "iso-c3-envelope", "iso-c4-envelope", "iso-c5-envelope", "iso-c6-envelope", "is-designated-long-envelope",
            "na-10x13-envelope", "na-9x12-envelope", "monarch-envelope", "na-number-10-envelope", "na-7x9-envelope",
            "na-9x11-envelope", "na-10x14-envelope", "na-number-9-envelope", "na-6x9-envelope", "na-10x15-envelope",
            "executive-white", "folio-white", "invoice-white", "ledger-white", "quarto-white", "iso-a0-white",
            "iso-a0-transparent", "iso-a0-translucent", "iso-a1-white", "iso-a1-transparent", "iso-a1-translucent",
            "iso-a2-white", "iso-a2-transparent", "iso-a2-translucent", "iso-a3-transparent", "iso-a3-translucent",
            "iso-a4-translucent", "iso-a5-transparent", "iso-a5-translucent", "iso-a6-white", "iso-a7-white",
            "iso-a8-white", "iso-a9-white", "iso-a10-white", "iso-b0-white", "iso-b1-white", "iso-b2-white",
            "iso-b3-white", "iso-b6-white", "iso-b7-white", "iso-b8-white", "iso-b9-white", "iso-b10-white",
            "jis-b0-white", "jis-b0-transparent", "jis-b0-translucent", "jis-b1-white", "jis-b1-transparent",
            "jis-b1-translucent", "jis-b2-white", "jis-b2-transparent", "jis-b2-translucent", "jis-b3-white",
            "jis-b3-transparent", "jis-b3-translucent", "jis-b4-transparent", "jis-b4-translucent",
            "jis-b5-transparent", "jis-b5-translucent", "jis-b6-white", "jis-b7-white", "jis-b8-white", "jis-b9-white",
            "jis-b10-white", "a-white", "a-transparent", "a-translucent", "b-white", "b-transparent", "b-translucent",
            "c-white", "c-transparent", "c-translucent", "d-white", "d-transparent", "d-translucent", "e-white",
            "e-transparent", "e-translucent", "axsynchro-white", "axsynchro-transparent", "axsynchro-translucent",
            "bxsynchro-white", "bxsynchro-transparent", "bxsynchro-translucent", "cxsynchro-white",
            "cxsynchro-transparent", "cxsynchro-translucent", "dxsynchro-white", "dxsynchro-transparent",
            "dxsynchro-translucent", "exsynchro-white", "exsynchro-transparent", "exsynchro-translucent",
            "arch-a-white", "arch-a-transparent", "arch-a-translucent", "arch-b-white", "arch-b-transparent",
            "arch-b-translucent", "arch-c-white", "arch-c-transparent", "arch-c-translucent", "arch-d-white",
            "arch-d-transparent", "arch-d-translucent", "arch-e-white", "arch-e-transparent", "arch-e-translucent",
            "arch-axsynchro-white", "arch-axsynchro-transparent", "arch-axsynchro-translucent", "arch-bxsynchro-white",
            "arch-bxsynchro-transparent", "arch-bxsynchro-translucent", "arch-cxsynchro-white",
            "arch-cxsynchro-transparent", "arch-cxsynchro-translucent", "arch-dxsynchro-white",
            "arch-dxsynchro-transparent", "arch-dxsynchro-translucent", "arch-exsynchro-white",
            "arch-exsynchro-transparent", "arch-exsynchro-translucent", "iso-a1x3-white", "iso-a1x3-transparent",
            "iso-a1x3-translucent", "iso-a1x4-white", "iso-a1x4-transparent", "iso-a1x4-translucent", "iso-a2x3-white",
            "iso-a2x3-transparent", "iso-a2x3-translucent", "iso-a2x4-white", "iso-a2x4-transparent",
            "iso-a2x4-translucent", "iso-a2x5-white", "iso-a2x5-transparent", "iso-a2x5-translucent", "iso-a3x3-white",
            "iso-a3x3-transparent", "iso-a3x3-translucent", "iso-a3x4-white", "iso-a3x4-transparent",
            "iso-a3x4-translucent", "iso-a3x5-white", "iso-a3x5-transparent", "iso-a3x5-translucent", "iso-a3x6-white",
            "iso-a3x6-transparent", "iso-a3x6-translucent", "iso-a3x7-white", "iso-a3x7-transparent",
            "iso-a3x7-translucent", "iso-a4x3-white", "iso-a4x3-transparent", "iso-a4x3-translucent", "iso-a4x4-white",
            "iso-a4x4-transparent", "iso-a4x4-translucent", "iso-a4x5-white", "iso-a4x5-transparent",
            "iso-a4x5-translucent", "iso-a4x6-white", "iso-a4x6-transparent", "iso-a4x6-translucent", "iso-a4x7-white",
            "iso-a4x7-transparent", "iso-a4x7-translucent", "iso-a4x8-white", "iso-a4x8-transparent",
            "iso-a4x8-translucent", "iso-a4x9-white", "iso-a4x9-transparent", "iso-a4x9-translucent",
            "isa-a0xsynchro-white", "isa-a0xsynchro-transparent", "isa-a0xsynchro-translucent", "isa-a1xsynchro-white",
            "isa-a1xsynchro-transparent", "isa-a1xsynchro-translucent", "isa-a2xsynchro-white",
            "isa-a2xsynchro-transparent", "isa-a2xsynchro-translucent", "isa-a3xsynchro-white",
            "isa-a3xsynchro-transparent", "isa-a3xsynchro-translucent", "isa-a4xsynchro-white",
            "isa-a4xsynchro-transparent", "isa-a4xsynchro-translucent", "auto-white", "auto-transparent",
            "auto-translucent", "auto-fixed-size-white", "auto-fixed-size-transparent", "auto-fixed-size-translucent",
            "auto-synchro-white", "auto-synchro-transparent", "auto-synchro-translucent", "plain", "pre-punched",
            "transparency", "letterhead", "heavyweight", "recycled", "bond", "labels", "pre-printed", "custom1",
            "custom2", "custom3", "custom4", "custom5", "custom6", "custom7", "stationery", "envelope",
            "envelope-plain", "envelope-window", "continuous", "continuous-long", "continuous-short", "tab-stock",
            "pre-cut-tabs", "full-cut-tabs", "multi-part-form", "multi-layer", "screen", "screen-paged", "bottom",
            "manual", "large-capacity", "main", "iso-a0", "iso-a1", "iso-a2", "iso-a3", "iso-a4", "iso-a5", "iso-a6",
            "iso-a7", "iso-a8", "iso-a9", "iso-a10", "iso-b0", "iso-b1", "iso-b2", "iso-b3", "iso-b4", "iso-b5",
            "iso-b6", "iso-b7", "iso-b8", "iso-b9", "iso-b10", "iso-a4-wide", "na-letter", "na-letter-cover",
            "na-legal", "jp-reply-postcard", "na-8x10", "na-5x7", "iso-220x330", "executive", "folio", "invoice",
            "ledger", "quarto", "iso-c3", "iso-c4", "iso-c5", "iso-c6", "iso-designated-long", "jis-b0", "jis-b1",
            "jis-b2", "jis-b3", "jis-b4", "jis-b5", "jis-b6", "jis-b7", "jis-b8", "jis-b9", "jis-b10", "W:a", "W:b",
            "W:c", "W:d", "W:e", "arch-a", "arch-b", "arch-c", "arch-d", "arch-e"
        }},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {9450, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {
            "vndr-tray1-feed1", "vndr-tray2-feed1", "vndr-tray3-feed1", "vndr-tray4-feed1", "vndr-tray1-feed2",
            "vndr-tray2-feed2", "vndr-tray3-feed2", "vndr-tray4-feed2", "vndr-tray1-insert-a", "vndr-tray2-insert-a",
            "vndr-tray3-insert-a", "vndr-tray4-insert-a", "vndr-tray1-insert-b", "vndr-tray2-insert-b",
            "vndr-tray3-insert-b", "vndr-tray4-insert-b"
        }},
        // media, media-key, media-description, vndr-media-or-media-key-name, paper-source-number, tray-name,
        //   vndr-msdevcap-input-tray
        {9480, {162, 163, 177, 573, 191, 193, 599}, AVTE_OPTION, {
            "feeder-1", "feeder-2", "feeder-3", "feeder-4", "feeder-5", "feeder-6", "feeder-7", "feeder-8",
            "vndr-inserter-a", "vndr-inserter-b"
        }},
        // clang-format on
    };
    // The array converts to a span of its full length, which is 24 runs here. The array is static,
    // so the span and the initializer_list contents inside each run stay valid after the function
    // returns. A non-static array would leave the caller holding a dangling span.
    return runs;
}

}  // namespace vocabulary

// Loads the media vocabulary into the dictionary. The method takes no arguments and adds nothing
// of its own beyond the table. Everything it contributes comes from StockValueRuns, so adding or
// renaming a media value means editing that table, not this method.
void ValueDictionary::AddStockEntries() {
    // Only the span view is passed; the rows stay in the static array, and AddRuns receives them
    // in the order written above. Repeated calls hand AddRuns the same table again rather than a
    // rebuilt one.
    AddRuns(vocabulary::StockValueRuns());
}

}  // namespace pdcore
