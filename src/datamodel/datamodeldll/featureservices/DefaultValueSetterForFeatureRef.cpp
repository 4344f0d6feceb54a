/*
 * Restores one visited feature path to its default, after checking the path's kind, its wildcards
 * and the filter, through a reference obtained from the feature services.
 */
#include "pdcore/datamodel/datamodeldll/featureservices/DefaultValueSetterForFeatureRef.h"

#include "pdcore/datamodel/datamodeldll/featurerefs/FeatureRefFactory.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"

namespace pdcore {

bool DefaultValueSetterForFeatureRef::Operate(const SettingIdWithContext& setting) {
    if (setting.GetIdKind() != AttributeId::AIDE_FEATURE || setting.IsRoot() || setting.ContainsWildcards()) {
        return false;
    }
    const FeatureIdWithContext feature(setting);
    if (!m_filter.IsNoFiltering()) {
        // The syntax lookup only runs when the filter actually filters, because its only use is to
        // tell the filter whether the path addresses a list of values or a list of attributes.
        const AttributeValueEnum syntax = FeatureRefFactory::GetAddressedSyntax(feature);
        const bool isList = syntax == AVTE_LISTOFVALUES || syntax == AVTE_LISTOFATTRIBUTES;
        if (!m_filter.IsSettingAllowed(setting, isList)) return false;
    }
    m_services.GetFeature(feature)->SetToDefaultValue();
    // Returns false on every path, so the visit never asks to remove a setting.
    return false;
}

}  // namespace pdcore
