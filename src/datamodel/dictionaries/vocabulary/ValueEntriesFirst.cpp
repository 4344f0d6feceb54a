/*
 * Builds one static table of value runs and hands it to ValueDictionary through AddFirstEntries,
 * the only caller in this file. Each run gives a starting value number, the feature numbers it
 * serves, a kind (here always AVTE_OPTION) and its value names in order. FirstValueRuns only
 * builds and returns the table and changes no state, and AddFirstEntries passes all of it to
 * AddRuns in one call. The sibling tables are built the same way and take their starting numbers
 * from the same range, so their numbers interleave with these: the ms- table's 5010 falls between
 * 5001 and 5020 here.
 */
#include <span>

#include "pdcore/datamodel/dictionaries/ValueDictionary.h"
#include "pdcore/datamodel/dictionaries/vocabulary/ValueRunTables.h"

namespace pdcore {

namespace vocabulary {

// Job, document, output, image and driver values.
// The constructor's block; value 5001 (empty name, any feature) is the unspecified value.
std::span<const ValueRun> FirstValueRuns() {
    // A function-local static, built on the first call with thread-safe initialization (C++11 and
    // later) and reused by every later call. Runs are in ascending order of starting number, from
    // 5001 up to 9565, so a new run goes where its number falls. A run with several features gives
    // all of them the same names in the same order: run 5530 gives none, save-only and print-save
    // to features 63, 67 and 447, and run 7930 gives six names to six features. Feature lists keep
    // the written order rather than sorted order, as in {218, 217}.
    static const ValueRun runs[] = {
        // clang-format off
        // any feature
        {5001, {1}, AVTE_OPTION, {""}},
        // vndr-printer-resolution-option, vndr-ms-resolution
        {5020, {470, 8}, AVTE_OPTION, {
            "200 x 200 x 3", "300 x 300 x 3", "400 x 400 x 3", "600 x 600 x 3", "600 x 1200 x 3", "1200 x 600 x 3",
            "1200 x 1200 x 3", "1800 x 1800 x 3", "2400 x 2400 x 3"
        }},
        // vndr-copies-selection
        {5400, {44}, AVTE_OPTION, {"Use-Application-Copies", "Override-Application-Copies", "Printer-Default-Copies"}},
        // sheet-collate, vndr-ms-collation
        {5410, {45, 6}, AVTE_OPTION, {"collated", "uncollated"}},
        // sides
        {5420, {46}, AVTE_OPTION, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}},
        // vndr-banner-sheet
        {5430, {47}, AVTE_OPTION, {"Disabled", "Enabled"}},
        // feed-orientation
        {5440, {48}, AVTE_OPTION, {"long-edge-first", "short-edge-first", "normal-edge-first"}},
        // vndr-booklet-image-order
        {5460, {51}, AVTE_OPTION, {"left-hand-fold", "right-hand-fold"}},
        // vndr-advanced-image-quality
        {5470, {52}, AVTE_OPTION, {
            "Enhanced", "Standard (Recommended)", "vndr-photo", "Visible-Draft", "Fast-color", "Quality-Automatic",
            "600_DPI", "1200_DPI"
        }},
        // vndr-image-smoothing
        {5490, {53}, AVTE_OPTION, {"Disabled", "Enabled"}},
        // vndr-send-kavon-job-ticket
        {5500, {58}, AVTE_OPTION, {"On", "Off"}},
        // imposition-template
        {5510, {59}, AVTE_OPTION, {"none", "signature"}},
        // save-disposition, form-save-disposition, overlay-save-disposition
        {5530, {63, 67, 447}, AVTE_OPTION, {"none", "save-only", "print-save"}},
        // save-document-format, form-save-format
        {5550, {64, 68}, AVTE_OPTION, {
            "application/X-fast-reprint", "application/X-fast-reprint-and-dri", "application/X-single-page-tiff",
            "application/X-multi-page-tiff", "application/pdf"
        }},
        // form-cycle-type
        {5570, {73}, AVTE_OPTION, {"form-cycle-start", "auto-cycle"}},
        // anti-aliasing
        {5590, {87}, AVTE_OPTION, {"standard", "none"}},
        // page-rotation
        {5600, {88}, AVTE_OPTION, {"rotate-0", "rotate-90", "rotate-180", "rotate-270"}},
        // opi-image-insertion
        {5610, {89}, AVTE_OPTION, {"insert", "do-not-insert"}},
        // opi-image-pre-scan
        {5620, {90}, AVTE_OPTION, {"pre-scan", "no-pre-scan", "pre-scan-and-gather"}},
        // halftone-graphics, halftone-images, halftone-text
        {5640, {91, 92, 93}, AVTE_OPTION, {
            "none", "low-frequency-dot", "mid-frequency-dot", "high-frequency-dot", "highest-frequency-dot",
            "low-frequency-line", "mid-frequency-line", "high-frequency-line", "highest-frequency-line", "stochastic",
            "42-lpi", "53-lpi", "54-lpi", "56-lpi", "60-lpi", "71-lpi", "85-lpi", "85-lpi-enhanced", "85-lpi-normal",
            "85-lpi-light", "85-lpi-dark", "106-lpi", "106-lpi-enhanced", "106-lpi-normal", "106-lpi-light",
            "106-lpi-dark", "107-lpi-normal", "107-lpi-light", "107-lpi-dark", "120-lpi", "120-lpi-normal",
            "120-lpi-light", "120-lpi-dark", "125-lpi", "125-lpi-normal", "125-lpi-light", "125-lpi-dark", "134-lpi",
            "134-lpi-normal", "134-lpi-light", "134-lpi-dark", "141-lpi", "150-dpi", "150-lpi", "156-lpi", "171-lpi",
            "175-dpi", "175-lpi", "200-dpi", "200-lpi", "300-dpi", "300-lpi", "600-dpi", "600-lpi", "ht1-cf", "ht2-cf",
            "156-lpi-normal", "156-lpi-light", "156-lpi-dark"
        }},
        // cover-type
        {5950, {186}, AVTE_OPTION, {"print-none", "print-front", "print-back", "print-both"}},
        // separator-sheets-type
        {6350, {145}, AVTE_OPTION, {"slip-sheets", "none"}},
        // output-bin
        {6380, {139}, AVTE_OPTION, {
            "automatic", "top", "center", "right-top", "right-center", "right-bottom", "stacker", "stacker1",
            "stacker2", "main", "booklet-maker-bin", "finisher-output", "offsetting-catch-tray", "mailbox-1",
            "mailbox-2", "mailbox-3", "mailbox-4", "mailbox-5", "mailbox-6", "mailbox-7", "mailbox-8", "mailbox-9",
            "mailbox-10", "stacker-1", "stacker-2", "side-tray", "single-catch-tray", "offset-bin", "center-top",
            "top-1"
        }},
        // output-bin
        {6411, {139}, AVTE_OPTION, {"stacker-3", "tray-1", "tray-2"}},
        // toner-saver
        {7060, {150}, AVTE_OPTION, {"standard", "none"}},
        // adjust-bw-darkness-mode
        {7070, {151}, AVTE_OPTION, {"normal", "tarvik180-adjustable"}},
        // job-hold-until
        {7090, {153}, AVTE_OPTION, {"indefinite", "no-hold", "personal-release"}},
        // page-delivery
        {7100, {154}, AVTE_OPTION, {
            "same-order-face-up", "same-order-face-down", "reverse-order-face-up", "reverse-order-face-down",
            "system-specified"
        }},
        // vndr-watermark-drawmode, lanfax-coversheet-watermark-drawmode
        {7170, {156, 372}, AVTE_OPTION, {"background", "foreground", "blended"}},
        // vndr-watermark-type, lanfax-coversheet-watermark-type
        {7200, {158, 373}, AVTE_OPTION, {"wm-type-none", "wm-type-bitmap", "wm-type-text"}},
        // vndr-page-layout
        {7240, {215}, AVTE_OPTION, {"1-up", "2-up", "4-up", "6-up", "9-up", "16-up"}},
        // vndr-fit-force-to-page
        {7260, {219}, AVTE_OPTION, {"auto-scale", "no-scale", "manual-scale"}},
        // vndr-saved-settings, vndr-shared-saved-settings
        {7280, {220, 565}, AVTE_OPTION, {
            "drv-saved-settings-default-settings", "drv-saved-settings-admin-settings",
            "drv-saved-settings-user-settings", "drv-saved-settings-app-settings"
        }},
        // vndr-operating-system
        {7330, {230}, AVTE_OPTION, {
            "os-nt4", "os-win2000", "os-xp", "os-dotnetserver", "os-other", "os-vista", "os-xp64", "os-dotnetserver64",
            "os-vista64"
        }},
        // vndr-driver-pdl
        {7360, {231}, AVTE_OPTION, {"pdl-pclxl", "pdl-pcl5", "pdl-raster", "pdl-ps", "pdl-xps"}},
        // vndr-basekit
        {7390, {232}, AVTE_OPTION, {
            "drv-base-unidrv4", "drv-base-unidrv5", "drv-base-pscript4", "drv-base-pscript5", "drv-base-vista"
        }},
        // vndr-colorcapability
        {7420, {233}, AVTE_OPTION, {"drv-colorcap-color", "drv-colorcap-mono"}},
        // vndr-inbox
        {7450, {253}, AVTE_OPTION, {"drv-is-inbox", "drv-isnot-inbox"}},
        // vndr-anchor-point
        {7460, {161}, AVTE_OPTION, {
            "drv-anchor-point-top-left", "drv-anchor-point-left", "drv-anchor-point-bottom-left",
            "drv-anchor-point-top-right", "drv-anchor-point-right", "drv-anchor-point-bottom-right",
            "drv-anchor-point-top", "drv-anchor-point-center", "drv-anchor-point-bottom"
        }},
        // vndr-watermark-firstpage
        {7480, {157}, AVTE_OPTION, {"wm-first-page-only-on", "wm-first-page-only-off"}},
        // vndr-units, vndr-media-size-units, vndr-media-size-custom-units, vndr-form-image-shift-units,
        //   vndr-image-shift-units
        {7490, {237, 238, 436, 77, 432}, AVTE_OPTION, {
            "drv-units-system-default", "drv-units-millimeters", "drv-units-inches"
        }},
        // vndr-booklet-outlines, vndr-page-layout-outlines
        {7610, {218, 217}, AVTE_OPTION, {"on", "off"}},
        // vndr-dev-accounting-system
        {7620, {239}, AVTE_OPTION, {
            "none", "standard", "network", "accounting-fern-user-only", "accounting-fern-account-only",
            "accounting-fern-billing-only", "accounting-fern-user-and-account", "accounting-fern-all"
        }},
        // vndr-dev-accounting-prompt-option
        {7640, {240}, AVTE_OPTION, {"never", "every-job"}},
        // vndr-dev-accounting-fdi-option
        {7642, {593}, AVTE_OPTION, {"no", "yes"}},
        // vndr-dev-accounting-save-ids
        {7650, {241}, AVTE_OPTION, {"on", "off"}},
        // vndr-dev-accounting-mask-user-id
        {7660, {242}, AVTE_OPTION, {"on", "off"}},
        // vndr-dev-accounting-mask-account-id
        {7670, {243}, AVTE_OPTION, {"on", "off"}},
        // vndr-dev-accounting-default-account-type
        {7680, {246}, AVTE_OPTION, {"default-group-account", "general-account", "group-account"}},
        // vndr-cover-options
        {7760, {272}, AVTE_OPTION, {
            "cover-none", "cover-front-only", "cover-back-only", "cover-both-same", "cover-both-different"
        }},
        // vndr-insert-options
        {7770, {273}, AVTE_OPTION, {"insert-after-page", "insert-before-page-1"}},
        // vndr-job-type
        {7890, {36}, AVTE_OPTION, {
            "normal-print", "secure-print", "sample-set", "delayed-print", "fax", "save", "print-and-save",
            "personal-print", "personal-saved-print", "proof-print", "saved-print", "print-with", "hold-job",
            "create-background-form"
        }},
        // vndr-paper-mismatch-resolution, vndr-size-mismatch-resolution, vndr-type-mismatch-resolution,
        //   vndr-size-mismatch-policy, vndr-type-mismatch-policy, vndr-unconfirmed-tray-resolution
        {7930, {291, 428, 429, 426, 427, 482}, AVTE_OPTION, {
            "drv-prompt-at-device", "drv-apply-to-selected-tray", "drv-mismatch-ignore", "drv-mismatch-scale",
            "drv-mismatch-no-scale", "drv-no-mismatch-policy"
        }},
        // vndr-merge-forms
        {7940, {61}, AVTE_OPTION, {"merge-forms-off", "merge-forms-on"}},
        // vndr-delay-print-am-pm, lanfax-delay-am-pm
        {8000, {41, 344}, AVTE_OPTION, {"AM", "PM"}},
        // vndr-margins
        {8010, {311}, AVTE_OPTION, {
            "xrdv-margins-standard", "vndr-margins-none", "vndr-margins-kvn-ps-consistent-pagination"
        }},
        // vndr-personal-saved-and-print
        {8070, {37}, AVTE_OPTION, {"saved-job", "personal-saved-job", "saved-and-print"}},
        // vndr-collation-selection
        {8090, {415}, AVTE_OPTION, {
            "selected-application-collation", "selected-printer-default", "selected-collated", "selected-uncollated"
        }},
        // vndr-ps-pass-through
        {8120, {50}, AVTE_OPTION, {"Disabled", "Enabled"}},
        // vndr-harrow-separator
        {8130, {418}, AVTE_OPTION, {"separator-end-of-job", "separator-end-of-set", "separator-end-of-page"}},
        // vndr-transparency-separator
        {8140, {419}, AVTE_OPTION, {"transparency-separator-blank", "transparency-separator-printed"}},
        // vndr-apply-form-pages
        {8150, {62}, AVTE_OPTION, {"apply-througout-job", "apply-once", "apply-once-then-repeat"}},
        // vndr-image-shift-options
        {8170, {431}, AVTE_OPTION, {
            "image-shift-independent", "image-shift-mirror-x", "image-shift-mirror-y", "image-shift-mirror-both",
            "image-shift-mirror-x-tandem-y", "image-shift-mirror-y-tandem-x", "image-shift-tandem-x",
            "image-shift-tandem-y", "image-shift-tandem-both"
        }},
        // overlay-save-type
        {8180, {449}, AVTE_OPTION, {"none", "public", "private"}},
        // overlay-merge-method
        {8190, {450}, AVTE_OPTION, {"blend", "watermark"}},
        // job-state
        {8340, {279}, AVTE_OPTION, {
            "job-queued-for-marker", "job-hold-until-specified", "job-printing", "printer-stopped",
            "job-canceled-at-device", "aborted-by-system", "job-completed-successfully",
            "aborted-by-system-with-restrictions", "job-completed-with-restrictions", "job-restartable",
            "job-completed-with-errors", "job-incoming", "job-password-wait", "proof-print-wait"
        }},
        // vndr-draft-mode
        {8390, {54}, AVTE_OPTION, {"Disabled", "Enabled"}},
        // vndr-black-trapping
        {8400, {56}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-neutral-gray
        {8410, {57}, AVTE_OPTION, {"Automatic", "Pure-black", "Composite-black"}},
        // vndr-ui-save-name, vndr-ui-form-save-name
        {8420, {467, 541}, AVTE_OPTION, {"use-document-name"}},
        // vndr-printer-controller-family
        {8430, {285}, AVTE_OPTION, {"vndr-kestrel", "vndr-dunmore", "vndr-quillon", "vndr-fern", "vndr-cobalt"}},
        // vndr-ui-ph-color-correction-auto
        {8490, {474}, AVTE_OPTION, {"vndr-ui-ph-color-correction-standard", "vndr-ui-ph-color-correction-custom"}},
        // vndr-ui-ph-use-halftones
        {8500, {475}, AVTE_OPTION, {"vndr-ui-ph-use-printer-halftones", "vndr-ui-ph-use-application-halftones"}},
        // vndr-ui-display-color-access-pin
        {8600, {485}, AVTE_OPTION, {
            "color-access-no-permission", "color-access-has-permission", "color-access-show_ui"
        }},
        // vndr-print-with-jobs
        {8610, {468}, AVTE_OPTION, {"print-with-personal-and-shared", "print-with-shared", "print-with-personal"}},
        // document-format
        {8630, {236}, AVTE_OPTION, {"application/postscript", "application/vnd.hp-PCL"}},
        // vndr-booklet-delivery
        {8650, {491}, AVTE_OPTION, {"normal", "rotated", "inverted", "rotated-inverted"}},
        // vndr-ui-ok-or-apply-result
        {8690, {545}, AVTE_OPTION, {
            "vndr-ui-ok-or-apply-accepted", "vndr-ui-ok-or-apply-rejected-too-much-devmode-data"
        }},
        // vndr-saved-settings-permissions
        {8705, {566}, AVTE_OPTION, {"drv-saved-settings-permissions-full", "drv-saved-settings-permissions-none"}},
        // vndr-printer-company-name (the second value, a regional affiliate, gets a neutral keyword)
        {8725, {607}, AVTE_OPTION, {"vndr-printer-company-name-kavon", "vndr-printer-company-name-affiliate"}},
        // save-context
        {8785, {635}, AVTE_OPTION, {"public", "private"}},
        // job-password-encryption, save-password-encryption
        {8790, {639, 641}, AVTE_OPTION, {"none", "md2", "md4", "md5", "sha"}},
        // vndr-universal-driver-models
        {8840, {574}, AVTE_OPTION, {
            "vndr-upd-family_m", "vndr-upd-family_g", "vndr-upd-family_e", "vndr-upd-family_d", "vndr-upd-family-v",
            "vndr-walkup"
        }},
        // vndr-driver-renderer
        {9405, {650}, AVTE_OPTION, {"renderer-unidrv", "renderer-pscript", "renderer-xpsdrv"}},
        // output-bin
        {9440, {139}, AVTE_OPTION, {"center-bottom"}},
        // vndr-ad-color-access-control
        {9466, {658}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-privileged-color-print
        {9468, {660}, AVTE_OPTION, {"Yes", "No"}},
        // vndr-true-gray-graphics
        {9470, {663}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-staple-position
        {9500, {661}, AVTE_OPTION, {"vndr-staple-position-front", "vndr-staple-position-rear"}},
        // vndr-color-configuration
        {9505, {668}, AVTE_OPTION, {"north-america", "europe", "japan", "color-config-custom"}},
        // vndr-cie-color-embedded-profiles
        {9515, {671}, AVTE_OPTION, {
            "embedded-profiles-always", "embedded-profiles-never", "embedded-profiles-automatic"
        }},
        // vndr-black-configuration
        {9525, {672}, AVTE_OPTION, {"use-rgb-color-settings", "use-cmyk-color-settings", "use-gray-settings"}},
        // vndr-color-more-adjustments
        {9535, {676}, AVTE_OPTION, {"use-global-adjustments", "use-more-adjustments"}},
        // vndr-thin-line-enhancement
        {9540, {687}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-black-enhancement
        {9545, {688}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-manage-halftones
        {9550, {689}, AVTE_OPTION, {"printer-manage-halftones", "software-manage-halftones"}},
        // vndr-manage-spot-colors
        {9555, {690}, AVTE_OPTION, {"printer-manage-spot-colors", "software-manage-spot-colors"}},
        // vndr-color-trapping
        {9560, {691}, AVTE_OPTION, {"Enabled", "Disabled"}},
        // vndr-edge-enhancement
        {9565, {692}, AVTE_OPTION, {"Disabled", "Light", "Normal", "Heavy"}},
        // clang-format on
    };
    // The span takes its length from the array, so adding or removing a run needs no separately
    // kept count, and the static storage keeps the span valid after return. A feature's names may
    // be split across runs far apart: output-bin (139) has runs at 6380, 6411 and 9440, with
    // thirty, three and one names, so one run alone does not give the whole list. Names also
    // repeat between features, and their place in a run differs: Disabled is first in 5430, 5490,
    // 8120 and 8390, but second in 8400, 9466, 9470, 9540, 9545 and 9560.
    return runs;
}

}  // namespace vocabulary

// Adds this file's runs to the dictionary with a single AddRuns call and does no other work.
// Everything it contributes is the table above, in the order written, so any change to these
// values belongs in FirstValueRuns rather than here.
void ValueDictionary::AddFirstEntries() {
    // FirstValueRuns returns a view of the same static storage on every call, so calling
    // AddFirstEntries twice passes the identical runs twice rather than a fresh copy.
    AddRuns(vocabulary::FirstValueRuns());
}

}  // namespace pdcore
