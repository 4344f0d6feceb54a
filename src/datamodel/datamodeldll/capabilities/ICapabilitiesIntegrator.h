#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/dictionaries/FeatureProperties.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// How data sources state, and everyone else reads, what the printer and the driver support for
// a feature at a path. Every operation takes the feature's path; capabilities do not vary with
// the list position, so list item ids in a path count as item 0 and an item path of a list
// addresses the list itself.
//
// Reads clear their vectors (other out-parameters are left alone when nothing is stored) and
// answer whether a capability of that type is stored. A stored value of the wrong class throws
// ExceptionFeatureIsOfADifferentType.
class ICapabilitiesIntegrator {
public:
    virtual ~ICapabilitiesIntegrator() = default;

    // Reads, one per capability type.
    // CAPTYPE_SUPPORTED_VALUES of an option feature, in stated order.
    virtual bool GetSupportedValues(const FeatureIdWithContext& feature, std::vector<ValueId>& values) const = 0;
    // CAPTYPE_INT_RANGE: the supported ranges of an integer feature (one or several).
    virtual bool GetIntegerRanges(const FeatureIdWithContext& feature, std::vector<RangeOfInteger>& ranges) const = 0;
    // The first of those ranges.
    virtual bool GetIntegerRange(const FeatureIdWithContext& feature, std::int32_t& lower,
                                 std::int32_t& upper) const = 0;
    // CAPTYPE_DIMENSION_RANGE.
    virtual bool GetDimensionRange(const FeatureIdWithContext& feature, Dimension& lower, Dimension& upper) const = 0;
    // CAPTYPE_SUPPORTED_CHARS with the length limits of the text (its CAPTYPE_INT_RANGE); the
    // limits are 0 and 1024 when no length range is stored. True when either is stored.
    virtual bool GetSupportedCharacters(const FeatureIdWithContext& feature, CKString& characters,
                                        std::int32_t& minLength, std::int32_t& maxLength) const = 0;
    // CAPTYPE_REQUIRED_FEATURES of a collection: the members that must be set.
    virtual bool GetRequiredFeatures(const FeatureIdWithContext& collection,
                                     std::vector<FeatureId>& features) const = 0;
    // CAPTYPE_USER_DEFINABLE: whether values made up by the user are allowed.
    virtual bool GetUserDefinable(const FeatureIdWithContext& feature, bool& userDefinable) const = 0;
    // CAPTYPE_IS_SUPPORTED.
    virtual bool GetIsSupported(const FeatureIdWithContext& feature, bool& supported) const = 0;
    // CAPTYPE_SUPPORTED_FEATURES of a collection (the root feature for the empty path).
    virtual bool GetSupportedFeatures(const FeatureIdWithContext& collection,
                                      std::vector<FeatureId>& features) const = 0;
    // CAPTYPE_LIST_OF_RANGES of a list feature.
    virtual bool GetListOfRanges(const FeatureIdWithContext& feature, std::vector<RangeOfInteger>& ranges) const = 0;
    // CAPTYPE_SUPPORTED_VALUES of a resolution feature.
    virtual bool GetSupportedResolutions(const FeatureIdWithContext& feature,
                                         std::vector<Resolution>& resolutions) const = 0;
    // Whether anything of that type is stored.
    virtual bool HasCapability(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type) const = 0;

    // Writes, one per capability type; each replaces what was stated before. Option values that
    // do not belong to the feature are dropped, as the settings store drops them.
    virtual void SetSupportedValues(const FeatureIdWithContext& feature, const std::vector<ValueId>& values) = 0;
    // Adds one value at the end / removes one; false when it was listed already / was not listed.
    virtual bool AddSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) = 0;
    virtual bool RemoveSupportedValue(const FeatureIdWithContext& feature, const ValueId& value) = 0;
    virtual void SetIntegerRanges(const FeatureIdWithContext& feature, const std::vector<RangeOfInteger>& ranges) = 0;
    virtual void SetIntegerRange(const FeatureIdWithContext& feature, std::int32_t lower, std::int32_t upper) = 0;
    virtual void SetDimensionRange(const FeatureIdWithContext& feature, const Dimension& lower,
                                   const Dimension& upper) = 0;
    // Stores the characters and the length limits (as the text's CAPTYPE_INT_RANGE).
    virtual void SetSupportedCharacters(const FeatureIdWithContext& feature, const CKString& characters,
                                        std::int32_t minLength, std::int32_t maxLength) = 0;
    virtual void SetRequiredFeatures(const FeatureIdWithContext& collection,
                                     const std::vector<FeatureId>& features) = 0;
    virtual void SetUserDefinable(const FeatureIdWithContext& feature, bool userDefinable) = 0;
    virtual void SetIsSupported(const FeatureIdWithContext& feature, bool supported) = 0;
    virtual void SetSupportedFeatures(const FeatureIdWithContext& collection,
                                      const std::vector<FeatureId>& features) = 0;
    // Adds one member at the end; false when it was listed already.
    virtual bool AddSupportedFeature(const FeatureIdWithContext& collection, const FeatureId& feature) = 0;
    virtual void SetListOfRanges(const FeatureIdWithContext& feature, const std::vector<RangeOfInteger>& ranges) = 0;
    virtual void SetSupportedResolutions(const FeatureIdWithContext& feature,
                                         const std::vector<Resolution>& resolutions) = 0;
    // States for target what is stated for source (characters with length limits / the
    // is-supported flag); false, changing nothing, when nothing is stated for source.
    virtual bool CopySupportedCharacters(const FeatureIdWithContext& source, const FeatureIdWithContext& target) = 0;
    virtual bool CopyIsSupported(const FeatureIdWithContext& source, const FeatureIdWithContext& target) = 0;
    // Takes back a statement; false when nothing of that type was stored.
    virtual bool RemoveCapability(const FeatureIdWithContext& feature, DataModelIds::CapabilityTypeEnum type) = 0;

    // Features and values that arrive at run time.
    // The feature of that name under parent, created (with its capability entries) when the
    // feature dictionary does not know it yet. A parent that lists its supported members gets
    // the feature added to that list. Returns the feature's path.
    virtual FeatureIdWithContext CreateDynamicallyGeneratedFeature(const FeatureIdWithContext& parent,
                                                                   const CKString& name,
                                                                   const FeatureProperties& properties,
                                                                   const CKString& displayString) = 0;
    // The value of that name for the feature, created when the feature does not have it yet.
    virtual ValueId CreateDynamicallyGeneratedValue(const FeatureIdWithContext& feature, const CKString& name,
                                                    const CKString& displayString) = 0;
    // The value that stands for a text: the feature's value of that name, created when missing;
    // the unspecified value (5001) for an empty text.
    virtual ValueId GetValueIdForText(const FeatureIdWithContext& feature, const CKString& text) = 0;
    virtual void ChangeValueDisplayString(const ValueId& value, const CKString& displayString) = 0;

    // The paths at which the capabilities support the feature.
    virtual void GetSupportedContexts(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) const = 0;
    // The support test (see CapabilitiesManager).
    virtual bool IsFeatureSupported(const FeatureIdWithContext& feature) const = 0;
    // Feature policies, passed through: may the feature be written to / read from a job ticket?
    virtual bool IsExportJtmlCapable(const FeatureIdWithContext& feature) const = 0;
    virtual bool IsImportJtmlCapable(const FeatureIdWithContext& feature) const = 0;
    virtual bool IsIntegrationComplete() const = 0;
};

}  // namespace pdcore
