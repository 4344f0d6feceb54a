/*
 * Hands out references to the numbered items of a list feature, counts and deletes items, and
 * gives a read-only view of the stored list. An item path is this path with an item index pushed
 * onto it. The typed item getters check the syntax through FeatureRefFactory::CheckSyntax before
 * building a reference on the same components. The Create forms differ from the Get forms only in
 * the index they use: GetNumItems() when appending. Every deletion goes through the base class's
 * Write.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"

#include <algorithm>
#include <functional>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/capabilities/RangeCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

ListOfValuesRef::ListOfValuesRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> ListOfValuesRef::Clone() const {
    return std::make_unique<ListOfValuesRef>(*this);
}

std::unique_ptr<AttributeValue> ListOfValuesRef::GetDefaultAttributeValue() const {
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    if (const AttributeValue* found = FindDefaultAttributeValue()) {
        // Only a list is accepted as the stored default; a default of any other type throws below.
        if (found->GetAttributeValueType() == AVTE_LISTOFVALUES) return found->Clone();
        PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "ListOfValuesRef::GetDefaultAttributeValue",
                          SafeFormatString("the default of %s holds %s", path.GetDumpDisplayString().c_str(),
                                           GetAttributeValueEnumDebugString(found->GetAttributeValueType())));
    }
    // The new list is built from the feature id's unique syntax.
    return std::make_unique<ListOfValues>(path.GetFeatureId().GetUniqueSyntax());
}

FeatureIdWithContext ListOfValuesRef::GetItemPath(std::uint32_t index) const {
    FeatureIdWithContext path(GetFeatureIdWithContextRef());
    // There is no bounds check: any index yields a path, including ones past the end.
    path.PushItem(index);
    return path;
}

std::uint32_t ListOfValuesRef::GetNumItems() const {
    const AttributeValue* stored = GetCurrentSettingsRef().GetAttributeValue(GetFeatureIdWithContextRef());
    // A stored value that is not a list counts as zero items, exactly as when nothing is stored.
    if (stored == nullptr || stored->GetAttributeValueType() != AVTE_LISTOFVALUES) return 0;
    return static_cast<std::uint32_t>(stored->GetListValue().GetNumberOfAttributes());
}

FeatureRefEnum ListOfValuesRef::GetContainedFeatureRefType() const {
    // The syntax comes from the feature id, not from anything stored, so the answer is the same
    // for an empty list.
    const AttributeValueEnum syntax = GetFeatureIdWithContextRef().GetFeatureId().GetUniqueSyntax();
    switch (syntax) {
        case AVTE_OPTION:
        case AVTE_INTEGER:
        case AVTE_DIMENSION:
        case AVTE_STRING:
        case AVTE_BOOLEAN:
        case AVTE_RANGEOFINTEGER:
        case AVTE_RANGEOFDIMENSION:
        case AVTE_RESOLUTION:
        case AVTE_LISTOFVALUES:
        case AVTE_LISTOFATTRIBUTES:
            return FeatureRefFactory::GetFeatureRefTypeForSyntax(syntax);
        default:
            PDCORE_THROW_FROM(ExceptionFeatureIsOfADifferentType, "ListOfValuesRef::GetContainedFeatureRefType",
                              SafeFormatString("the items of %s are of syntax %s, which no reference takes",
                                               GetFeatureIdWithContextRef().GetDumpDisplayString().c_str(),
                                               GetAttributeValueEnumDebugString(syntax)));
    }
}

template <typename RefClass>
RefClass ListOfValuesRef::Item(std::uint32_t index, AttributeValueEnum syntax, const char* function) const {
    const FeatureIdWithContext path = GetItemPath(index);
    // The same order as ListOfFeaturesRef::Member: check the syntax first, then build the
    // reference on the same components.
    FeatureRefFactory::CheckSyntax(path, syntax, function);
    return RefClass(GetFeatureRefComponents(), path);
}

std::unique_ptr<FeatureRef> ListOfValuesRef::GetFeature(std::uint32_t index) const {
    return FeatureRefFactory::CreateFeatureRef(GetFeatureRefComponents(), GetItemPath(index));
}

std::unique_ptr<FeatureRef> ListOfValuesRef::CreateFeature() const {
    // Appending: with 3 items stored, this addresses index 3.
    return GetFeature(GetNumItems());
}

std::unique_ptr<FeatureRef> ListOfValuesRef::CreateFeature(std::uint32_t index) const {
    return GetFeature(index);
}

// Each use defines Get, Create and Create(index) for one kind. For example, CreateIntegerFeature()
// on a list of 3 items checks and returns item 3. The message names the Create function rather
// than Get.
#define PDCORE_ITEM_GETTERS(RefClass, Kind, Syntax)                                    \
    RefClass ListOfValuesRef::Get##Kind(std::uint32_t index) const {                   \
        return Item<RefClass>(index, Syntax, "ListOfValuesRef::Get" #Kind);            \
    }                                                                                  \
    RefClass ListOfValuesRef::Create##Kind() const {                                   \
        return Item<RefClass>(GetNumItems(), Syntax, "ListOfValuesRef::Create" #Kind); \
    }                                                                                  \
    RefClass ListOfValuesRef::Create##Kind(std::uint32_t index) const {                \
        return Item<RefClass>(index, Syntax, "ListOfValuesRef::Create" #Kind);         \
    }

PDCORE_ITEM_GETTERS(ListOfFeaturesRef, ListOfFeatures, AVTE_LISTOFATTRIBUTES)
PDCORE_ITEM_GETTERS(OptionFeatureRef, OptionFeature, AVTE_OPTION)
PDCORE_ITEM_GETTERS(IntegerFeatureRef, IntegerFeature, AVTE_INTEGER)
PDCORE_ITEM_GETTERS(DimensionFeatureRef, DimensionFeature, AVTE_DIMENSION)
PDCORE_ITEM_GETTERS(BooleanFeatureRef, BooleanFeature, AVTE_BOOLEAN)
PDCORE_ITEM_GETTERS(StringFeatureRef, StringFeature, AVTE_STRING)
PDCORE_ITEM_GETTERS(ResolutionFeatureRef, ResolutionFeature, AVTE_RESOLUTION)
PDCORE_ITEM_GETTERS(RangeFeatureRef, RangeFeature, AVTE_RANGEOFINTEGER)
PDCORE_ITEM_GETTERS(RangeOfDimensionFeatureRef, RangeOfDimensionFeature, AVTE_RANGEOFDIMENSION)

#undef PDCORE_ITEM_GETTERS

void ListOfValuesRef::DeleteItem(const FeatureRef& item) {
    const FeatureIdWithContext& itemPath = item.GetFeatureIdWithContextRef();
    const FeatureIdWithContext& listPath = GetFeatureIdWithContextRef();
    // Three tests: the path is exactly one step longer, starts with this list's path, and ends in
    // an item id. A member inside item 2 is two steps longer and is rejected.
    const bool isItemOfThisList = itemPath.GetPathLength() == listPath.GetPathLength() + 1 &&
                                  itemPath.StartsWith(listPath) &&
                                  itemPath.GetLeafAttributeId().GetAttributeIdEnum() == AttributeId::AIDE_ITEM_ID;
    if (!isItemOfThisList) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "ListOfValuesRef::DeleteItem",
                          SafeFormatString("%s is not an item of %s", itemPath.GetDumpDisplayString().c_str(),
                                           listPath.GetDumpDisplayString().c_str()));
    }
    // The leaf was just checked to be an item id, so the cast matches its kind. Its index is
    // passed on to the index form.
    DeleteItem(static_cast<const ListOfValuesItemId&>(itemPath.GetLeafAttributeId()).GetItemIndex());
}

void ListOfValuesRef::DeleteItem(std::uint32_t index) {
    // Single deletions go through the batch form, so one item and many items take the same store
    // operation.
    DeleteSpecificItems({index});
}

void ListOfValuesRef::DeleteAllItems() {
    // A single store call clears the list, whatever its length.
    Write([&](Settings& settings) { settings.DeleteAllListItems(GetFeatureIdWithContextRef()); });
}

void ListOfValuesRef::DeleteSpecificItems(const std::vector<std::uint32_t>& indices) {
    // One store operation: the list changes once, however many items go.
    Write([&](Settings& settings) {
        // An empty index list still enters Write, but leaves the store untouched.
        if (!indices.empty()) settings.DeleteListItems(GetFeatureIdWithContextRef(), indices);
    });
}

std::unique_ptr<const RangeCapability> ListOfValuesRef::GetRangeCapabilities() const {
    return MakeCapabilities<RangeCapability>();
}

ListOfValuesSettingsReference ListOfValuesRef::GetListOfValuesSettingsReference() const {
    const AttributeValue* stored = GetCurrentSettingsRef().GetAttributeValue(GetFeatureIdWithContextRef());
    // When nothing is stored, or the stored value is not a list, the view has no list: its queries
    // find nothing and its iterator is empty.
    if (stored == nullptr || stored->GetAttributeValueType() != AVTE_LISTOFVALUES) return {};
    // Because the view owns its copy, later writes to this list do not change what it shows.
    return ListOfValuesSettingsReference(std::make_unique<ListOfValues>(static_cast<const ListOfValues&>(*stored)));
}

}  // namespace pdcore
