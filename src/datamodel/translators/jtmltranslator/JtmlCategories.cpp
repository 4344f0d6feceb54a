/*
 * Sorts job-ticket top-level element names into the operation group and the job-template group
 * using two fixed name tables. One hash map, built from both tables on first use, answers lookups.
 * Any name in neither table is in the other category. Index accessors let callers walk each table
 * in order.
 */
#include "pdcore/datamodel/translators/jtmltranslator/JtmlCategories.h"

#include <unordered_map>

namespace pdcore {

namespace {

// Holds 11 names; the count and the index accessors below use this size.
constexpr std::string_view kOperationAttributes[] = {
    "job-name",         "document-name", "document-format",         "document-uri",
    "compression",      "job-k-octets",  "job-impressions",         "requesting-user-name",
    "job-media-sheets", "job-password",  "job-password-encryption",
};

// "lcds-tape-characteristics" belongs here, although the DTDs list it with the operation group.
constexpr std::string_view kJobTemplateAttributes[] = {
    "job-priority",
    "job-hold-until",
    "job-sheets",
    "multiple-document-handling",
    "copies",
    "finishings",
    "page-ranges",
    "sides",
    "number-up",
    "orientation-requested",
    "media",
    "printer-resolution",
    "print-quality",
    "output-bin",
    "cover-back",
    "cover-front",
    "imposition-template",
    "insert-sheet",
    "job-account-id",
    "job-accounting-sheets",
    "job-error-sheet",
    "job-message-to-operator",
    "job-recipient-name",
    "job-save-disposition",
    "job-sheets-col",
    "job-sheet-message",
    "media-col",
    "page-delivery",
    "page-order-received",
    "separator-sheets",
    "sheet-collate",
    "x-image-auto-center",
    "x-image-shift",
    "x-side1-image-shift",
    "x-side2-image-shift",
    "y-image-auto-center",
    "y-image-shift",
    "y-side1-image-shift",
    "y-side2-image-shift",
    "document-overrides",
    "page-overrides",
    "pages-per-subset",
    "black-overprint",
    "adjust-cyan-red",
    "adjust-magenta-green",
    "adjust-yellow-blue",
    "adjust-contrast",
    "adjust-lightness",
    "adjust-saturation",
    "color-destination-profile-back",
    "color-destination-profile-front",
    "color-effects-type",
    "color-emulation",
    "force-front-side",
    "print-from-saved-attributes",
    "trapping",
    "rendering-intent-graphics",
    "rendering-intent-images",
    "rendering-intent-text",
    "source-cmy-graphics",
    "undefined-source-cmy-graphics",
    "source-cmy-images",
    "undefined-source-cmy-images",
    "source-cmy-text",
    "undefined-source-cmy-text",
    "source-cmyk-graphics",
    "undefined-source-cmyk-graphics",
    "source-cmyk-images",
    "undefined-source-cmyk-images",
    "source-cmyk-text",
    "undefined-source-cmyk-text",
    "source-gray-graphics",
    "undefined-source-gray-graphics",
    "source-gray-images",
    "undefined-source-gray-images",
    "source-gray-text",
    "undefined-source-gray-text",
    "source-rgb-graphics",
    "undefined-source-rgb-graphics",
    "source-rgb-images",
    "undefined-source-rgb-images",
    "source-rgb-text",
    "undefined-source-rgb-text",
    "trc",
    "trc-type",
    "trc-name",
    "trc-cyan-data",
    "trc-magenta-data",
    "trc-yellow-data",
    "trc-black-data",
    "bleed-edge-printing",
    "finishings-col",
    "finishing-template",
    "stitching",
    "stitching-reference-edge",
    "stitching-offset",
    "stitching-locations",
    "anti-aliasing",
    "opi-image-insertion",
    "opi-image-pre-scan",
    "resource-pre-scan",
    "lead-edge-conditioning",
    "print-document-uri",
    "resource-cleanup",
    "font-name-requested",
    "font-size-requested",
    "job-accounting-user-id",
    "proof-print",
    "color-depth-yyy",
    "job-hold-until-time",
    "feed-orientation",
    "media-input-tray-check",
    "presentation-direction",
    "x-image-position",
    "y-image-position",
    "page-rotation",
    "highlight-colorant",
    "highlight-map-color",
    "highlight-map",
    "highlight-colorant-mismatch",
    "job-phone-number",
    "halftone-text",
    "halftone-graphics",
    "halftone-images",
    "trap-width-slow",
    "trap-width-fast",
    "pdl-init-file",
    "lcds-tape-characteristics",
    "resample-method",
    "sample-set",
    "sample-sheet",
    "adjust-bw-darkness-col",
    "toner-saver",
    "job-retention-period",
    "job-history-period",
    "job-accounting-data",
    "adjust-bw-darkness-mode",
    "adjust-bw-darkness-value",
    "job-offset",
    "forms-col",
    "form-save",
    "imposition-gutter-creep-x",
    "imposition-gutter-creep-y",
    "imposition-creep-policy",
    "imposition-gutter-dimension-x",
    "imposition-gutter-dimension-y",
    "imposition-mark-front",
    "imposition-number-up-x",
    "imposition-number-up-y",
    "imposition-rotate-policy",
    "imposition-rotate-policy-order",
    "imposition-scale",
    "imposition-size-policy",
    "imposition-source-orientation",
    "imposition-source-page-dimension-col",
    "pcl-paper-source-col",
    "highlight-map-color-custom-col",
    "job-copies",
    "job-cover-back",
    "job-cover-front",
    "job-finishings",
    "job-finishings-col",
    "ouput-device",
    "print-content-optimize",
    "pantone-path-activation",
    "image-overlay-save",
    "image-overlay",
};

// The map is a function-local static, so it is built once on the first call. C++ guarantees that
// this initialization is thread-safe.
const std::unordered_map<std::string_view, eJtmlCategory>& Categories() {
    static const std::unordered_map<std::string_view, eJtmlCategory> categories = [] {
        std::unordered_map<std::string_view, eJtmlCategory> map;
        // The operation names are inserted first. emplace never overwrites, so a name listed in
        // both tables would stay in the operation group.
        for (std::string_view name : kOperationAttributes) map.emplace(name, JTML_CATEGORY_OPERATION);
        // The keys are views of string literals with static storage, so they stay valid for the
        // map's whole lifetime.
        for (std::string_view name : kJobTemplateAttributes) map.emplace(name, JTML_CATEGORY_JOB_TEMPLATE);
        return map;
    }();
    return categories;
}

}  // namespace

// A name that is not found, including one that differs only in case (such as "Copies"), yields
// JTML_CATEGORY_OTHER.
eJtmlCategory GetJTMLCategory(std::string_view elementName) noexcept {
    const auto& categories = Categories();
    const auto found = categories.find(elementName);
    return found == categories.end() ? JTML_CATEGORY_OTHER : found->second;
}

// The count comes from the array size, so it follows any edit to the table.
std::size_t GetJtmlOperationAttributeCount() noexcept {
    return std::size(kOperationAttributes);
}
std::size_t GetJtmlJobTemplateAttributeCount() noexcept {
    return std::size(kJobTemplateAttributes);
}
// An index past the end gives an empty view instead of reading outside the array. For example,
// index 11 gives an empty view because the table has 11 names.
std::string_view GetJtmlOperationAttribute(std::size_t index) noexcept {
    return index < std::size(kOperationAttributes) ? kOperationAttributes[index] : std::string_view();
}
// Uses the same bounds check as the operation accessor, applied to the job-template table.
std::string_view GetJtmlJobTemplateAttribute(std::size_t index) noexcept {
    return index < std::size(kJobTemplateAttributes) ? kJobTemplateAttributes[index] : std::string_view();
}

}  // namespace pdcore
