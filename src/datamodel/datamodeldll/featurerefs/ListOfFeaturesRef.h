#pragma once

#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeOfDimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"

namespace pdcore {

class ListOfFeaturesCapability;

// A collection: a feature whose members are other features (the root feature holds the whole
// settings tree). Also the reference for features no other kind fits (page sizes).
//
// Member getters address this path followed by the member's relative path; the typed getters
// throw ExceptionFeatureIsOfADifferentType for a member of another syntax.
class ListOfFeaturesRef : public FeatureRef {
public:
    ListOfFeaturesRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_LIST_OF_FEATURES; }
    // The stored default copied whole; none stored: an empty, unspecified value.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // A reference of the kind the member's syntax calls for.
    std::unique_ptr<FeatureRef> GetFeature(const FeatureIdWithContext& relative) const;
    std::unique_ptr<FeatureRef> GetFeature(const FeatureId& feature) const;

    ListOfFeaturesRef GetListOfFeatures(const FeatureIdWithContext& relative) const;
    ListOfFeaturesRef GetListOfFeatures(const FeatureId& feature) const;
    ListOfValuesRef GetListOfValues(const FeatureIdWithContext& relative) const;
    ListOfValuesRef GetListOfValues(const FeatureId& feature) const;
    OptionFeatureRef GetOptionFeature(const FeatureIdWithContext& relative) const;
    OptionFeatureRef GetOptionFeature(const FeatureId& feature) const;
    IntegerFeatureRef GetIntegerFeature(const FeatureIdWithContext& relative) const;
    IntegerFeatureRef GetIntegerFeature(const FeatureId& feature) const;
    DimensionFeatureRef GetDimensionFeature(const FeatureIdWithContext& relative) const;
    DimensionFeatureRef GetDimensionFeature(const FeatureId& feature) const;
    BooleanFeatureRef GetBooleanFeature(const FeatureIdWithContext& relative) const;
    BooleanFeatureRef GetBooleanFeature(const FeatureId& feature) const;
    StringFeatureRef GetStringFeature(const FeatureIdWithContext& relative) const;
    StringFeatureRef GetStringFeature(const FeatureId& feature) const;
    ResolutionFeatureRef GetResolutionFeature(const FeatureIdWithContext& relative) const;
    ResolutionFeatureRef GetResolutionFeature(const FeatureId& feature) const;
    RangeFeatureRef GetRangeFeature(const FeatureIdWithContext& relative) const;
    RangeFeatureRef GetRangeFeature(const FeatureId& feature) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const FeatureIdWithContext& relative) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const FeatureId& feature) const;

    std::unique_ptr<const ListOfFeaturesCapability> GetListOfFeaturesCapabilities() const;
    // The defaults path of a member.
    std::unique_ptr<FeatureIdWithContext> GetAppropriateFeatureForDefaults(const FeatureIdWithContext& relative) const;

    // Writes the collection's default value whole here, as one write.
    void RestoreToDefaultValue();
    // Copies what is stored at the other reference's path (in its store) whole onto this path,
    // keeping its specified flag, as one write; nothing stored there: nothing changes.
    void CopyFrom(const ListOfFeaturesRef& other);

private:
    FeatureIdWithContext MemberPath(const FeatureIdWithContext& relative) const;
    template <typename RefClass>
    RefClass Member(const FeatureIdWithContext& relative, AttributeValueEnum syntax, const char* function) const;
};

}  // namespace pdcore
