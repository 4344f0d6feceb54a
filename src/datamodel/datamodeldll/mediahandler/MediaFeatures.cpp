/*
 * Builds the process-wide table of media feature and value identifiers from their keywords, and
 * the helpers that build and take apart media setting paths. MediaFeatures::Get constructs the
 * table once. MediaPath and MediaSizePath append features to a context path. ToMediaChange goes
 * the other way, reducing a changed setting's path to the media context that holds it and the
 * feature that changed.
 */
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaFeatures.h"

#include <initializer_list>

namespace pdcore {

namespace {

// Each call builds the identifier from its keyword text, which is why the table caches the results
// once.
FeatureId Feature(const char* keyword) {
    return FeatureId(CKString(keyword));
}

ValueId Value(const FeatureId& feature, const char* keyword) {
    return ValueId(feature, CKString(keyword));
}

// Keeps the keywords' order, one ValueId per keyword, all under the same feature.
std::vector<ValueId> Values(const FeatureId& feature, std::initializer_list<const char*> keywords) {
    std::vector<ValueId> values;
    for (const char* keyword : keywords) values.push_back(Value(feature, keyword));
    return values;
}

}  // namespace

// Members are initialised in declaration order. The observed list and the ValueIds read features
// set earlier in this list, so they depend on being declared after all the FeatureIds.
MediaFeatures::MediaFeatures()
    : media(Feature("media")),
      mediaKey(Feature("media-key")),
      mediaCol(Feature("media-col")),
      mediaSize(Feature("media-size")),
      xDimension(Feature("x-dimension")),
      yDimension(Feature("y-dimension")),
      mediaType(Feature("media-type")),
      mediaColor(Feature("media-color")),
      weightMetric(Feature("media-weight-metric")),
      holeCount(Feature("media-hole-count")),
      tooth(Feature("media-tooth")),
      grain(Feature("media-grain")),
      orderCount(Feature("media-order-count")),
      description(Feature("media-description")),
      frontCoating(Feature("media-front-coating")),
      backCoating(Feature("media-back-coating")),
      prePrinted(Feature("media-pre-printed")),
      recycled(Feature("media-recycled")),
      sizeOption(Feature("vndr-media-size-option")),
      sizeUnits(Feature("vndr-media-size-units")),
      customWidth(Feature("vndr-media-size-custom-width")),
      customLength(Feature("vndr-media-size-custom-length")),
      customUnits(Feature("vndr-media-size-custom-units")),
      customName(Feature("vndr-media-size-custom-name")),
      msId(Feature("vndr-media-size-ms-id")),
      msFormName(Feature("vndr-media-size-ms-form-name")),
      sidesCoated(Feature("vndr-media-sides-coated")),
      coating(Feature("vndr-media-coating")),
      useMediaByName(Feature("vndr-use-media-by-name")),
      mediaOrKeyName(Feature("vndr-media-or-media-key-name")),
      fitForceToPage(Feature("vndr-fit-force-to-page")),
      scalingFitTo(Feature("vndr-scaling-fit-to")),
      optionalInserter(Feature("vndr-device-optional-inserter")),
      weightOption(Feature("vndr-media-weight-option")),
      productUid(Feature("vndr-printer-product-uid")),
      productivityPack(Feature("vndr-device-optional-productivity-pack")),
      effectiveCol(Feature("vndr-effective-col")),
      applicationCol(Feature("vndr-application-col")),
      newEditNamedPaperCol(Feature("vndr-new-edit-named-paper-col")),
      mediaColDatabase(Feature("media-col-database")),
      observed{media,
               mediaKey,
               xDimension,
               yDimension,
               mediaType,
               mediaColor,
               weightMetric,
               holeCount,
               tooth,
               grain,
               orderCount,
               description,
               frontCoating,
               backCoating,
               prePrinted,
               recycled,
               sizeOption,
               sizeUnits,
               customWidth,
               customLength,
               customUnits,
               customName,
               msId,
               msFormName,
               sidesCoated,
               coating,
               useMediaByName,
               mediaOrKeyName,
               fitForceToPage,
               scalingFitTo,
               optionalInserter,
               weightOption},
      envelope(Value(mediaType, "envelope")),
      mixedSizes(Value(sizeOption, "Mixed_Sizes")),
      customSize(Value(sizeOption, "Custom")),
      letter(Value(sizeOption, "Letter")),
      a4(Value(sizeOption, "A4")),
      unitsMillimetres(Value(sizeUnits, "drv-units-millimeters")),
      unitsInches(Value(sizeUnits, "drv-units-inches")),
      sidesUncoated(Value(sidesCoated, "uncoated")),
      sidesOneSided(Value(sidesCoated, "one-sided")),
      sidesTwoSided(Value(sidesCoated, "two-sided")),
      coatingNone(Value(coating, "none")),
      coatingGlossy(Value(coating, "glossy")),
      autoScale(Value(fitForceToPage, "auto-scale")),
      prepunched(Value(mediaType, "prepunched")),
      texturedSurface(Value(mediaType, "textured-surface")),
      weightTypes(
          Values(mediaType, {"heavyweight", "heavyweight-reloaded", "extra-heavyweight", "extra-heavyweight-reloaded",
                             "extra-heavyweight-plus", "extra-heavyweight-plus-reloaded", "heavyweight-labels",
                             "extra-heavyweight-labels", "heavyweight-gloss", "heavyweight-gloss-reloaded",
                             "extra-heavyweight-gloss", "extra-heavyweight-gloss-reloaded"})),
      glossTypes(Values(mediaType, {"gloss", "gloss-reloaded", "heavyweight-gloss", "heavyweight-gloss-reloaded",
                                    "extra-heavyweight-gloss", "extra-heavyweight-gloss-reloaded"})) {}

// A function-local static is initialised once, even when several threads call Get at the same
// time.
const MediaFeatures& MediaFeatures::Get() {
    static const MediaFeatures features;
    return features;
}

// The context is copied, so the caller's path is untouched. With the root context the result is
// the one-element path of the feature.
FeatureIdWithContext MediaPath(const FeatureIdWithContext& context, const FeatureId& feature) {
    FeatureIdWithContext path = context;
    path.PushFeature(feature);
    return path;
}

FeatureIdWithContext MediaSizePath(const FeatureIdWithContext& context, const FeatureId& dimension) {
    const MediaFeatures& ids = MediaFeatures::Get();
    FeatureIdWithContext path = context;
    // Example: the effective context and x-dimension give
    // effective-col/media-col/media-size/x-dimension.
    path.PushFeature(ids.mediaCol).PushFeature(ids.mediaSize).PushFeature(dimension);
    return path;
}

std::optional<MediaChange> ToMediaChange(const SettingIdWithContext& path) {
    const MediaFeatures& ids = MediaFeatures::Get();
    // A root path, or one whose leaf is not a feature (such as a list item), is no media change.
    if (path.IsRoot() || path.GetIdKind() != AttributeId::AIDE_FEATURE) return std::nullopt;
    std::vector<DataModelIds::tagFeatureEnum> features;
    for (const auto& element : path.GetPath()) {
        // Items of lists (stock lists, page exceptions) are not the job's media.
        if (element->GetAttributeIdEnum() != AttributeId::AIDE_FEATURE) return std::nullopt;
        const auto feature = static_cast<const SettingId&>(*element).GetFeatureEnum();
        // Anything under the media database is the product's catalogue, not the job's media, and
        // is ignored.
        if (feature == ids.mediaColDatabase.GetFeatureEnum()) return std::nullopt;
        features.push_back(feature);
    }
    // By default the context is everything before the leaf. Example: effective-col/media-type
    // gives context effective-col and feature media-type.
    std::size_t contextLength = features.size() - 1;
    const auto leaf = features.back();
    // A dimension counts only when it sits directly under media-size inside media-col; otherwise
    // it stays an ordinary leaf of its full prefix.
    if ((leaf == ids.xDimension.GetFeatureEnum() || leaf == ids.yDimension.GetFeatureEnum()) && features.size() >= 3 &&
        features[features.size() - 2] == ids.mediaSize.GetFeatureEnum() &&
        features[features.size() - 3] == ids.mediaCol.GetFeatureEnum()) {
        // Example: effective-col/media-col/media-size/y-dimension gives context effective-col. The
        // root-level media-col/media-size/x-dimension gives the root context.
        contextLength = features.size() - 3;
    }
    MediaChange change{FeatureIdWithContext(), FeatureId(leaf)};
    // Rebuilds the context from feature enums alone, one element per kept feature.
    for (std::size_t i = 0; i < contextLength; ++i) change.context.PushFeature(FeatureId(features[i]));
    return change;
}

}  // namespace pdcore
