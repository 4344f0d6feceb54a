/*
 * Gives a strict weak ordering of attribute identifiers for writing XML. Identifiers of different
 * kinds order by their kind enumeration. Within one kind, each listed case uses its own key, and
 * kinds without a case fall back to LessThan.
 */
#include "pdcore/datamodel/translators/attributetranslatorforxml/XmlOutputAttributeComparator.h"

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"

namespace pdcore {

bool XmlOutputAttributeComparator::operator()(const AttributeId& a, const AttributeId& b) const {
    // The kinds are compared first, so each case below only ever casts two identifiers of the same
    // kind.
    if (a.GetAttributeIdEnum() != b.GetAttributeIdEnum()) return a.GetAttributeIdEnum() < b.GetAttributeIdEnum();
    switch (a.GetAttributeIdEnum()) {
        case AttributeId::AIDE_FEATURE: {
            const int byName = a.GetAsSemaString().Compare(b.GetAsSemaString());
            // Same keyword: the enumeration decides, so the order stays strict.
            return byName != 0 ? byName < 0 : a.LessThan(b);
        }
        case AttributeId::AIDE_CAPABILITY: {
            const auto& ca = static_cast<const CapabilityId&>(a);
            const auto& cb = static_cast<const CapabilityId&>(b);
            // Capabilities of different features order by the feature's unique name. Two different
            // feature enumerations that share a name fall back to enumeration order, so the order
            // stays strict.
            if (ca.GetFeatureEnum() != cb.GetFeatureEnum()) {
                const int byName = ca.GetFeatureId().GetUniqueName().Compare(cb.GetFeatureId().GetUniqueName());
                if (byName != 0) return byName < 0;
                return ca.GetFeatureEnum() < cb.GetFeatureEnum();
            }
            // Within one feature, only the capability type decides.
            return ca.GetCapabilityTypeEnum() < cb.GetCapabilityTypeEnum();
        }
        case AttributeId::AIDE_ITEM_ID:
            return static_cast<const ListOfValuesItemId&>(a).GetItemIndex() <
                   static_cast<const ListOfValuesItemId&>(b).GetItemIndex();
        case AttributeId::AIDE_VALUE:
            return static_cast<const ValueId&>(a).GetValueEnum() < static_cast<const ValueId&>(b).GetValueEnum();
    }
    // Reached for kinds that the switch does not list.
    return a.LessThan(b);
}

}  // namespace pdcore
