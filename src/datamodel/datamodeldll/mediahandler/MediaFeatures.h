#pragma once

#include <optional>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"

namespace pdcore {

// The features and values the media handlers work with, looked up once by keyword. Identifiers
// are plain numbers, so one set serves every thread.
struct MediaFeatures {
    MediaFeatures();

    // The one set of the process (built on first use).
    static const MediaFeatures& Get();

    FeatureId media, mediaKey, mediaCol, mediaSize, xDimension, yDimension, mediaType, mediaColor;
    FeatureId weightMetric, holeCount, tooth, grain, orderCount, description, frontCoating, backCoating;
    FeatureId prePrinted, recycled;
    FeatureId sizeOption, sizeUnits, customWidth, customLength, customUnits, customName, msId, msFormName;
    FeatureId sidesCoated, coating, useMediaByName, mediaOrKeyName, fitForceToPage, scalingFitTo;
    FeatureId optionalInserter, weightOption, productUid, productivityPack;
    FeatureId effectiveCol, applicationCol, newEditNamedPaperCol, mediaColDatabase;

    // Every feature the media handler observes in the current settings.
    std::vector<FeatureId> observed;

    ValueId envelope, mixedSizes, customSize, letter, a4, unitsMillimetres, unitsInches;
    ValueId sidesUncoated, sidesOneSided, sidesTwoSided, coatingNone, coatingGlossy, autoScale, prepunched;
    ValueId texturedSurface;
    std::vector<ValueId> weightTypes;  // media types that carry a weight
    std::vector<ValueId> glossTypes;   // media types that carry a glossy coating

    // The contexts the handlers know by name.
    FeatureIdWithContext Effective() const { return FeatureIdWithContext(effectiveCol); }
    FeatureIdWithContext Application() const { return FeatureIdWithContext(applicationCol); }
};

// The path of a feature in a media context (the root context is the empty path).
FeatureIdWithContext MediaPath(const FeatureIdWithContext& context, const FeatureId& feature);
// The path of "x-dimension" or "y-dimension" of a context: media-col/media-size/<dimension>.
FeatureIdWithContext MediaSizePath(const FeatureIdWithContext& context, const FeatureId& dimension);

// A changed setting as the handlers see it: the media context it lies in and the feature that
// changed there. The size dimensions count as features of the context that holds their
// media-col. None for a path outside any media context (list items, the media database).
struct MediaChange {
    FeatureIdWithContext context;
    FeatureId feature;
};
std::optional<MediaChange> ToMediaChange(const SettingIdWithContext& path);

}  // namespace pdcore
