/*
 * Hands out references to the members of a collection feature, and manages the collection's
 * default value and copies. Every member getter joins this reference's path with a relative path
 * in MemberPath. When a typed reference is asked for, the member's syntax is checked through
 * FeatureRefFactory::CheckSyntax. The reference is then built on the same components, so it works
 * on the same settings as this one. The writes in CopyFrom and RestoreToDefaultValue go through
 * the base class.
 */
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"

#include "pdcore/datamodel/attributes/AttributeValueFactory.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ListOfFeaturesCapability.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"
#include "pdcore/datamodel/datamodeldll/featureservices/DataModelFeatureServices.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

ListOfFeaturesRef::ListOfFeaturesRef(const FeatureRefComponents& components, const FeatureIdWithContext& feature)
    : FeatureRef(components, feature) {}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::Clone() const {
    return std::make_unique<ListOfFeaturesRef>(*this);
}

FeatureIdWithContext ListOfFeaturesRef::MemberPath(const FeatureIdWithContext& relative) const {
    // The path is copied, so this reference's own path is never changed by adding a member.
    FeatureIdWithContext path(GetFeatureIdWithContextRef());
    path.PushFeature(relative);
    // A list on the way that names no item means its first item, as it does for the store's writes.
    if (!path.ContainsWildcards()) path.EnsureParentListOfValuesHaveItemIds();
    return path;
}

template <typename RefClass>
RefClass ListOfFeaturesRef::Member(const FeatureIdWithContext& relative, AttributeValueEnum syntax,
                                   const char* function) const {
    const FeatureIdWithContext path = MemberPath(relative);
    // The check runs before construction, so no typed reference is ever built on a member of
    // another syntax. The getter's name is passed on to it.
    FeatureRefFactory::CheckSyntax(path, syntax, function);
    return RefClass(GetFeatureRefComponents(), path);
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::GetFeature(const FeatureIdWithContext& relative) const {
    // Unlike the typed getters, nothing is checked here: the factory decides which reference kind
    // to return.
    return FeatureRefFactory::CreateFeatureRef(GetFeatureRefComponents(), MemberPath(relative));
}

std::unique_ptr<FeatureRef> ListOfFeaturesRef::GetFeature(const FeatureId& feature) const {
    return GetFeature(FeatureIdWithContext(feature));
}

// Each use defines both overloads of one getter. The FeatureId form wraps the id in a
// FeatureIdWithContext and then takes the same route. #Getter turns the getter's name into text,
// for example "ListOfFeaturesRef::GetIntegerFeature".
#define PDCORE_MEMBER_GETTER(RefClass, Getter, Syntax)                                                 \
    RefClass ListOfFeaturesRef::Getter(const FeatureIdWithContext& relative) const {                   \
        return Member<RefClass>(relative, Syntax, "ListOfFeaturesRef::" #Getter);                      \
    }                                                                                                  \
    RefClass ListOfFeaturesRef::Getter(const FeatureId& feature) const {                               \
        return Member<RefClass>(FeatureIdWithContext(feature), Syntax, "ListOfFeaturesRef::" #Getter); \
    }

// The syntax on each line is what that getter's check demands. For example, a nested collection
// must have syntax AVTE_LISTOFATTRIBUTES.
PDCORE_MEMBER_GETTER(ListOfFeaturesRef, GetListOfFeatures, AVTE_LISTOFATTRIBUTES)
PDCORE_MEMBER_GETTER(ListOfValuesRef, GetListOfValues, AVTE_LISTOFVALUES)
PDCORE_MEMBER_GETTER(OptionFeatureRef, GetOptionFeature, AVTE_OPTION)
PDCORE_MEMBER_GETTER(IntegerFeatureRef, GetIntegerFeature, AVTE_INTEGER)
PDCORE_MEMBER_GETTER(DimensionFeatureRef, GetDimensionFeature, AVTE_DIMENSION)
PDCORE_MEMBER_GETTER(BooleanFeatureRef, GetBooleanFeature, AVTE_BOOLEAN)
PDCORE_MEMBER_GETTER(StringFeatureRef, GetStringFeature, AVTE_STRING)
PDCORE_MEMBER_GETTER(ResolutionFeatureRef, GetResolutionFeature, AVTE_RESOLUTION)
PDCORE_MEMBER_GETTER(RangeFeatureRef, GetRangeFeature, AVTE_RANGEOFINTEGER)
PDCORE_MEMBER_GETTER(RangeOfDimensionFeatureRef, GetRangeOfDimensionFeature, AVTE_RANGEOFDIMENSION)

#undef PDCORE_MEMBER_GETTER

std::unique_ptr<const ListOfFeaturesCapability> ListOfFeaturesRef::GetListOfFeaturesCapabilities() const {
    return MakeCapabilities<ListOfFeaturesCapability>();
}

std::unique_ptr<FeatureIdWithContext> ListOfFeaturesRef::GetAppropriateFeatureForDefaults(
    const FeatureIdWithContext& relative) const {
    // The member path, with its item ids already filled in, is mapped by DataModelFeatureServices
    // to the path where that member's defaults are looked up.
    return std::make_unique<FeatureIdWithContext>(
        DataModelFeatureServices::MakeAppropriateFeatureForDefaults(MemberPath(relative)));
}

std::unique_ptr<AttributeValue> ListOfFeaturesRef::GetDefaultAttributeValue() const {
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The syntax this path addresses is used both to accept a found default and to build an empty
    // one.
    const AttributeValueEnum syntax = FeatureRefFactory::GetAddressedSyntax(path);
    if (const AttributeValue* found = FindDefaultAttributeValue()) {
        if (found->GetAttributeValueType() == syntax) return found->Clone();
        // The default of a collection kept as a list of collections: its first item.
        if (found->GetAttributeValueType() == AVTE_LISTOFVALUES) {
            const auto& list = static_cast<const ListOfValues&>(*found);
            // An empty list gives a fresh value of the addressed syntax rather than throwing.
            if (list.IsEmpty()) return AttributeValueFactory::CreateAttributeValue(syntax);
            const AttributeValue& first = list.GetAttributeValueByIndex(0);
            if (first.GetAttributeValueType() == syntax) {
                auto value = first.Clone();
                // The result is specified only when both the list and its first item are: a
                // specified list with an unspecified first item yields an unspecified value.
                value->SetIsSpecified(list.IsSpecified() && first.IsSpecified());
                return value;
            }
        }
        // Reached for a default of any other type, or for a list whose first item has another
        // syntax.
        PDCORE_THROW_FROM(
            ExceptionFeatureIsOfADifferentType, "ListOfFeaturesRef::GetDefaultAttributeValue",
            KavonUtilities::SafeFormatString("the default of %s holds %s", path.GetDumpDisplayString().c_str(),
                                             GetAttributeValueEnumDebugString(found->GetAttributeValueType())));
    }
    return AttributeValueFactory::CreateAttributeValue(syntax);
}

void ListOfFeaturesRef::RestoreToDefaultValue() {
    // Delegates entirely to the base class's SetToDefaultValue.
    SetToDefaultValue();
}

void ListOfFeaturesRef::CopyFrom(const ListOfFeaturesRef& other) {
    const FeatureIdWithContext& path = GetFeatureIdWithContextRef();
    // The copy is skipped when the source is the same store and an equal path. Write is still
    // entered, but nothing is done inside it.
    const bool same =
        &other.GetCurrentSettingsRef() == &GetCurrentSettingsRef() && other.GetFeatureIdWithContextRef().IsEqual(path);
    const AttributeValue* source = other.GetCurrentSettingsRef().GetAttributeValue(other.GetFeatureIdWithContextRef());
    // A copy first: the source may lie inside what the write replaces.
    const std::unique_ptr<AttributeValue> copy = source == nullptr || same ? nullptr : source->Clone();
    Write([&](Settings& settings) {
        if (copy == nullptr) return;
        // When SetValue succeeds and the copy is unspecified, the flag is cleared as a second step
        // in the same write. The target therefore ends up unspecified, like the source.
        if (settings.SetValue(path, *copy) && !copy->IsSpecified()) settings.SetIsSpecified(path, false);
    });
}

}  // namespace pdcore
