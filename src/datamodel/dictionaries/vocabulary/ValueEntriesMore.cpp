/*
 * Builds the value table for device configuration, device state and related settings as one static
 * array of runs and passes it to ValueDictionary through AddMoreEntries. Each run gives its
 * starting number, the features it serves, the AVTE_OPTION kind and its names in order, just as in
 * the other tables. Many runs serve device option features, and several of these features are
 * split over runs scattered through the number range. The first run, 7300, falls between the first
 * table's 7280 and 7330 runs, so this table and that one take their numbers from one shared range.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Device configuration and state, and context-based restrictions.
std::span<const ValueRun> MoreValueRuns() {
    // Built once on the first call, then reused. A feature's names can be spread across runs far
    // apart in number: vndr-device-optional-trays (262) has runs at 7780, 7850, 7867, 7871, 8880
    // and 9420, with 7, 8, 3, 1, 5 and 2 names, 26 in all. The finisher feature 263 has five runs
    // totalling 66 names, and the hole-punch feature 264 has single-name runs at 7862 and 7870.
    // Within a feature, name order follows run order, not size: the 7876 memory run puts 96, 64
    // and 48 after the 1024 that ends run 7837.
    static const ValueRun runs[] = {
        // clang-format off
        // vndr-device-status
        {7300, {225}, AVTE_OPTION, {
            "ready", "idle", "printing", "warming up", "energy star", "other", "unknown", "standby mode",
            "input tray is empty", "warning", "please load paper", "empty toner", "cover is open", "input tray missing",
            "output tray is full", "paper jam", "printer is offline", "printer is down", "critical error"
        }},
        // vndr-device-printrateunit
        {7700, {251}, AVTE_OPTION, {"pages-per-min", "chars-per-sec", "lines-per-min", "inches-per-min"}},
        // vndr-device-staple
        {7720, {252}, AVTE_OPTION, {"stapling-capable", "not-stapling-capable"}},
        // vndr-device-colordevice
        {7730, {247}, AVTE_OPTION, {"device-color", "device-monochrome"}},
        // vndr-device-bidi-communication
        {7750, {256}, AVTE_OPTION, {"bidi-communication-auto", "bidi-communication-off", "bidi-communication-manual"}},
        // vndr-device-optional-trays
        {7780, {262}, AVTE_OPTION, {
            "optional-trays-installed", "optional-trays-not-installed", "optional-trays-2-paper-trays",
            "optional-trays-4-paper-trays", "optional-trays-1-extra-paper-trays", "optional-trays-2-extra-paper-trays",
            "optional-trays-3-extra-paper-trays"
        }},
        // vndr-device-optional-finisher
        {7787, {263}, AVTE_OPTION, {
            "optional-finisher-installed", "optional-finisher-not-installed", "optional-finisher-offset-catch-tray",
            "optional-finisher-simple-catch-tray", "optional-finisher-oct-mailbox", "optional-finisher-sct-mailbox",
            "optional-finisher-oct-mailbox-stapler", "optional-finisher-sct-mailbox-stapler",
            "optional-finisher-basic-office-finisher", "optional-finisher-office-finisher",
            "optional-finisher-advanced-office-finisher", "optional-finisher-standard-finisher",
            "optional-finisher-professional-finisher", "optional-finisher-dfa-compliant", "optional-finisher-hcs",
            "optional-finisher-enhanced-hcs", "optional-finisher-hcss", "optional-finisher-hvf",
            "optional-finisher-hvf-bm", "optional-finisher-hvf-bm-fold", "optional-finisher-standard-d",
            "optional-finisher-advanced-d", "optional-finisher-professional-d", "optional-finisher-production-d",
            "optional-finisher-advanced-c", "optional-finisher-professional-c",
            "optional-finisher-signature-booklet-maker", "optional-finisher-standard-finisher-main",
            "optional-finisher-standard-finisher-sb", "optional-finisher-dfa-compliant-main",
            "optional-finisher-dfa-compliant-sb", "optional-finisher-dfa-compliant-custom", "optional-finisher-hcs80",
            "optional-finisher-hcss80", "optional-finisher-hcs+dfa", "optional-finisher-css",
            "optional-finisher-mff-standard", "optional-finisher-mff-professional", "optional-finisher-bfm",
            "optional-finisher-ftm", "optional-finisher-bfm+bfm", "optional-finisher-bfm+ftm",
            "optional-finisher-bfm+bfm+ftm"
        }},
        // vndr-device-optional-hole-punch
        {7830, {264}, AVTE_OPTION, {
            "optional-hole-punch-installed", "optional-hole-punch-not-installed", "optional-hole-punch-non-metric",
            "optional-hole-punch-metric", "optional-hole-punch-2_3hole"
        }},
        // vndr-device-optional-booklet-module
        {7835, {265}, AVTE_OPTION, {"optional-booklet-module-installed", "optional-booklet-module-not-installed"}},
        // vndr-device-optional-memory
        {7837, {268}, AVTE_OPTION, {
            "optional-memory-128", "optional-memory-256", "optional-memory-384", "optional-memory-512",
            "optional-memory-640", "optional-memory-768", "optional-memory-1024"
        }},
        // vndr-device-optional-harrow-feature-set
        {7844, {269}, AVTE_OPTION, {
            "optional-harrow-feature-set-dn", "optional-harrow-feature-set-gx", "optional-harrow-feature-set-dx",
            "optional-harrow-feature-set-b", "optional-harrow-feature-set-n", "optional-harrow-feature-set-dt"
        }},
        // vndr-device-optional-trays
        {7850, {262}, AVTE_OPTION, {
            "optional-trays-3-paper-trays-a", "optional-trays-3-paper-trays-b", "optional-trays-3-paper-trays-c",
            "optional-trays-5-paper-trays-a", "optional-trays-5-paper-trays-b", "optional-trays-5-paper-trays-c",
            "optional-trays-3-paper-trays-pfp", "optional-trays-5-paper-trays-pfp"
        }},
        // vndr-device-optional-hard-drive
        {7858, {270}, AVTE_OPTION, {"optional-hard-drive-not-installed", "optional-hard-drive-installed"}},
        // vndr-device-optional-duplex-unit
        {7860, {271}, AVTE_OPTION, {"optional-duplex-unit-not-installed", "optional-duplex-unit-installed"}},
        // vndr-device-optional-hole-punch
        {7862, {264}, AVTE_OPTION, {"optional-hole-punch-2_3_4hole"}},
        // vndr-device-optional-finisher
        {7863, {263}, AVTE_OPTION, {
            "optional-finisher-fern-not-installed", "optional-finisher-type-b", "optional-finisher-type-c",
            "optional-finisher-type-c-bk"
        }},
        // vndr-device-optional-trays
        {7867, {262}, AVTE_OPTION, {
            "optional-trays-5-paper-trays", "optional-trays-5-paper-trays-high-capacity",
            "optional-trays-no-extra-trays"
        }},
        // vndr-device-optional-hole-punch
        {7870, {264}, AVTE_OPTION, {"optional-hole-punch-4-hole"}},
        // vndr-device-optional-trays
        {7871, {262}, AVTE_OPTION, {"optional-trays-3-paper-trays"}},
        // vndr-device-optional-finisher
        {7872, {263}, AVTE_OPTION, {
            "optional-finisher-sbm-with-booklet-and-fold", "optional-finisher-ph-stacker",
            "optional-finisher-ph-advanced", "optional-finisher-ph-professional"
        }},
        // vndr-device-optional-memory
        {7876, {268}, AVTE_OPTION, {"optional-memory-96", "optional-memory-64", "optional-memory-48"}},
        // vndr-device-job-type
        {7880, {280}, AVTE_OPTION, {"print", "copy", "incoming-fax"}},
        // vndr-device-optional-lanfax
        {7920, {266}, AVTE_OPTION, {"optional-lanfax-not-installed", "optional-lanfax-installed"}},
        // vndr-device-optional-finisher
        {7942, {263}, AVTE_OPTION, {
            "optional-finisher-mff-professional-plus", "optional-finisher-ftms", "optional-finisher-bfm+ftms",
            "optional-finisher-ftms+ftms", "optional-finisher-bfm+ftms+ftms", "optional-finisher-bfm+bfm+ftms"
        }},
        // vndr-device-connection
        {8200, {421}, AVTE_OPTION, {
            "device-connection-none", "device-connection-connected", "device-connection-connected-with-data",
            "device-connection-disconnected"
        }},
        // vndr-device-optional-inserter
        {8300, {458}, AVTE_OPTION, {"optional-inserter-not-installed", "optional-inserter-installed"}},
        // vndr-device-optional-job-storage
        {8310, {267}, AVTE_OPTION, {"optional-job-storage-not-installed", "optional-job-storage-installed"}},
        // vndr-saved-job-disk-avail
        {8320, {274}, AVTE_OPTION, {"disk-space-too-low", "disk-space-warning", "disk-space-ample"}},
        // vndr-device-bidi-allow-secure-ssl-queries
        {8605, {484}, AVTE_OPTION, {"secure-ssl-queries-allowed", "secure-ssl-queries-not-allowed"}},
        // vndr-device-secure-print-only
        {8620, {486}, AVTE_OPTION, {"secure-print-only-enabled", "secure-print-only-disabled"}},
        // vndr-device-admin-ovr-def
        {8625, {487}, AVTE_OPTION, {"admin-ovr-defaults-enabled", "admin-ovr-defaults-disabled"}},
        // vndr-device-optional-dfa-finisher
        {8640, {489}, AVTE_OPTION, {
            "optional-dfa-finisher-not-installed", "optional-dfa-finisher-installed", "optional-dfa-finisher-sbm"
        }},
        // vndr-device-optional-printengine
        {8660, {492}, AVTE_OPTION, {"optional-printengine-dual", "optional-printengine-single"}},
        // vndr-device-optional-image-quality
        {8670, {493}, AVTE_OPTION, {"optional-image-quality-not-installed", "optional-image-quality-installed"}},
        // vndr-device-optional-productivity-pack
        {8680, {494}, AVTE_OPTION, {
            "optional-productivity-pack-not-installed", "optional-productivity-pack-installed"
        }},
        // vndr-device-optional-ascii-job-ticket
        {8700, {546}, AVTE_OPTION, {"Off", "On"}},
        // vndr-device-media-mismatch-resolution-type
        {8715, {592}, AVTE_OPTION, {"push-no-settings", "push-all-settings"}},
        // vndr-device-optional-harrow-feature-set
        {8720, {269}, AVTE_OPTION, {"optional-harrow-feature-set-dp", "optional-harrow-feature-set-dxf"}},
        // operations
        {8745, {619}, AVTE_OPTION, {"W:2", "W:4", "W:5", "W:6", "W:8", "W:9", "10", "11", "16422"}},
        // days-of-week
        {8775, {615}, AVTE_OPTION, {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"}},
        // vndr-device-secure-print-password-expiration
        {8800, {646}, AVTE_OPTION, {
            "advanced-secure-print-expire-never", "advanced-secure-print-expire-every",
            "advanced-secure-print-expire-hour", "advanced-secure-print-expire-2-hour",
            "advanced-secure-print-expire-3-hour", "advanced-secure-print-expire-4-hour",
            "advanced-secure-print-expire-8-hour", "advanced-secure-print-expire-day",
            "advanced-secure-print-expire-5-day", "advanced-secure-print-expire-week",
            "advanced-secure-print-expire-2-week", "advanced-secure-print-expire-3-week",
            "advanced-secure-print-expire-month", "advanced-secure-print-expire-2-month",
            "advanced-secure-print-expire-3-month"
        }},
        // vndr-device-secure-print-password-prompt
        {8820, {647}, AVTE_OPTION, {
            "advanced-secure-print-prompt-every", "advanced-secure-print-prompt-on-expiration"
        }},
        // creator-name-attributes
        {8825, {623}, AVTE_OPTION, {
            "windows-ps-driver", "windows-pcl5e-driver", "windows-pcl5c-driver", "windows-pcl6-driver",
            "windows-raster-driver", "windows-xps-driver"
        }},
        // creator-name-pdl
        {8835, {628}, AVTE_OPTION, {"unknown-application", "explorer"}},
        // vndr-device-optional-trays
        {8880, {262}, AVTE_OPTION, {
            "optional-trays-4-extra-paper-trays", "optional-trays-1-paper-trays", "optional-trays-6-paper-trays",
            "optional-trays-4-paper-trays-high-capacity", "optional-trays-4-paper-trays-plus-hcf"
        }},
        // vndr-device-optional-finisher
        {8885, {263}, AVTE_OPTION, {
            "optional-finisher-output-tray-500", "optional-finisher-d-booklet-maker",
            "optional-finisher-d-booklet-maker-fold", "optional-finisher-type-a", "optional-finisher-type-sb",
            "optional-finisher-type-sb-bk", "optional-finisher-d3", "optional-finisher-hcs+d3",
            "optional-finisher-professional-mff-mohican"
        }},
        // vndr-device-optional-tri-fold
        {9415, {651}, AVTE_OPTION, {"optional-tri-fold-installed", "optional-tri-fold-not-installed"}},
        // vndr-device-optional-trays
        {9420, {262}, AVTE_OPTION, {
            "optional-trays-4-paper-trays-high-capacity-plus-hcf", "optional-trays-2-paper-trays-plus-hcf"
        }},
        // vndr-device-black-and-white-only
        {9430, {652}, AVTE_OPTION, {"black-and-white-only-enabled", "black-and-white-only-disabled"}},
        // vndr-device-optional-hcf
        {9435, {653}, AVTE_OPTION, {"optional-hcf-not-installed", "optional-hcf-installed"}},
        // vndr-device-optional-memory
        {9445, {268}, AVTE_OPTION, {"optional-memory-1280", "optional-memory-1536", "optional-memory-2048"}},
        // vndr-device-optional-memory
        {9575, {268}, AVTE_OPTION, {
            "optional-memory-160", "optional-memory-192", "optional-memory-288", "optional-memory-320"
        }},
        // clang-format on
    };
    // The span covers all 52 runs of the static array and stays valid after return. Not every name
    // is keyword-style: the 7300 device-status names contain spaces, as in warming up and paper
    // jam. Names are also not unique across tables: ready appears both in the 7300 device-status
    // run here and in the 7560 tray-status run of the input tray table. The same holds for pairs
    // such as Off and On, which run 8700 lists in the opposite order to run 5500 in the first
    // table.
    return runs;
}

}  // namespace vocabulary

// Passes this table to AddRuns in one call. Nothing is filtered or reordered on the way, so
// AddRuns receives all 52 runs in the order written.
void ValueDictionary::AddMoreEntries() {
    // The static array is not rebuilt here; every call returns a span over the same storage.
    AddRuns(vocabulary::MoreValueRuns());
}

}  // namespace pdcore
