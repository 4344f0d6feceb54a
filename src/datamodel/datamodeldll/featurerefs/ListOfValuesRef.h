#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesSettingsReference.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeOfDimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"

namespace pdcore {

class ListOfFeaturesRef;  // defined in ListOfFeaturesRef.h, included at the end of this file
class RangeCapability;

// A list: a feature whose members are numbered items (path + ListOfValuesItemId(index)). An item
// comes into being when a value is written through a reference to it; items after a deleted one
// move up. Typed item getters throw ExceptionFeatureIsOfADifferentType for another item syntax.
class ListOfValuesRef : public FeatureRef {
public:
    ListOfValuesRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature);

    FeatureRefEnum GetFeatureRefType() const override { return FRE_LIST_OF_VALUES; }
    // The stored default list copied whole; none stored: an empty, unspecified list.
    std::unique_ptr<AttributeValue> GetDefaultAttributeValue() const override;
    std::unique_ptr<FeatureRef> Clone() const override;

    // The number of items stored (0 when nothing is stored).
    std::uint32_t GetNumItems() const;
    // The kind of reference the items take; a list of page sizes or of any syntax without a
    // reference kind throws ExceptionFeatureIsOfADifferentType.
    FeatureRefEnum GetContainedFeatureRefType() const;

    // A reference of the kind the item syntax calls for.
    std::unique_ptr<FeatureRef> GetFeature(std::uint32_t index) const;
    ListOfFeaturesRef GetListOfFeatures(std::uint32_t index) const;
    OptionFeatureRef GetOptionFeature(std::uint32_t index) const;
    IntegerFeatureRef GetIntegerFeature(std::uint32_t index) const;
    DimensionFeatureRef GetDimensionFeature(std::uint32_t index) const;
    BooleanFeatureRef GetBooleanFeature(std::uint32_t index) const;
    StringFeatureRef GetStringFeature(std::uint32_t index) const;
    ResolutionFeatureRef GetResolutionFeature(std::uint32_t index) const;
    RangeFeatureRef GetRangeFeature(std::uint32_t index) const;
    RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(std::uint32_t index) const;

    // A reference to the item one past the last (the forms with an index: to that item).
    std::unique_ptr<FeatureRef> CreateFeature() const;
    std::unique_ptr<FeatureRef> CreateFeature(std::uint32_t index) const;
    ListOfFeaturesRef CreateListOfFeatures() const;
    ListOfFeaturesRef CreateListOfFeatures(std::uint32_t index) const;
    OptionFeatureRef CreateOptionFeature() const;
    OptionFeatureRef CreateOptionFeature(std::uint32_t index) const;
    IntegerFeatureRef CreateIntegerFeature() const;
    IntegerFeatureRef CreateIntegerFeature(std::uint32_t index) const;
    DimensionFeatureRef CreateDimensionFeature() const;
    DimensionFeatureRef CreateDimensionFeature(std::uint32_t index) const;
    BooleanFeatureRef CreateBooleanFeature() const;
    BooleanFeatureRef CreateBooleanFeature(std::uint32_t index) const;
    StringFeatureRef CreateStringFeature() const;
    StringFeatureRef CreateStringFeature(std::uint32_t index) const;
    ResolutionFeatureRef CreateResolutionFeature() const;
    ResolutionFeatureRef CreateResolutionFeature(std::uint32_t index) const;
    RangeFeatureRef CreateRangeFeature() const;
    RangeFeatureRef CreateRangeFeature(std::uint32_t index) const;
    RangeOfDimensionFeatureRef CreateRangeOfDimensionFeature() const;
    RangeOfDimensionFeatureRef CreateRangeOfDimensionFeature(std::uint32_t index) const;

    // Each is one write. An index past the end deletes nothing. The item reference must address
    // an item of this list (else ExceptionInvalidAttributeOperationParamter).
    void DeleteItem(const FeatureRef& item);
    void DeleteItem(std::uint32_t index);
    void DeleteAllItems();
    void DeleteSpecificItems(const std::vector<std::uint32_t>& indices);

    // The list of ranges the list supports.
    std::unique_ptr<const RangeCapability> GetRangeCapabilities() const;
    // A read view on a copy of the stored list (empty when nothing is stored).
    ListOfValuesSettingsReference GetListOfValuesSettingsReference() const;

    // The path of item `index`.
    FeatureIdWithContext GetItemPath(std::uint32_t index) const;

private:
    template <typename RefClass>
    RefClass Item(std::uint32_t index, AttributeValueEnum syntax, const char* function) const;
};

}  // namespace pdcore

// The two list kinds return each other; whoever includes one gets both.
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
