#pragma once

#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/dictionaries/FeatureProperties.h"
#include "pdcore/datamodel/dictionaries/NestedAttributeId.h"

namespace pdcore {

// Everything the data model knows about one feature before any device or file is read.
class FeatureDictionaryEntry : public NestedAttributeId {
public:
    // A plain feature.
    FeatureDictionaryEntry(DataModelIds::tagFeatureEnum feature, CKString keyword, const FeatureProperties& properties,
                           FeatureIdList featuresWithSameValues, CKString displayString = {});
    // The element entry of a list or collection feature: the path's last component is the
    // feature the entry describes.
    FeatureDictionaryEntry(std::vector<PathComponent> path, CKString keyword, const FeatureProperties& properties,
                           FeatureIdList featuresWithSameValues, CKString displayString = {});

    DataModelIds::tagFeatureEnum GetFeatureEnum() const noexcept { return m_feature; }
    const FeatureProperties& GetProperties() const noexcept { return m_properties; }
    AttributeValueEnum GetSyntax() const noexcept { return m_properties.syntax; }
    const FeatureIdList& GetFeaturesWithSameValues() const noexcept { return m_featuresWithSameValues; }
    void SetFeaturesWithSameValues(FeatureIdList list) { m_featuresWithSameValues = std::move(list); }
    // The keyword, "copies" for example; "value" for most element entries.
    const CKString& GetLeafName() const noexcept { return m_leafName; }
    // The nested name when there is one, else the keyword.
    const CKString& GetUniqueName() const noexcept { return IsElementEntry() ? GetNestedName() : m_leafName; }
    // "<unique name>-default", computed on first use (the name index computes it too).
    const CKString& GetNameForDefaults() const;
    const CKString& GetDisplayString() const noexcept { return m_displayString; }
    void SetDisplayString(CKString text) { m_displayString = std::move(text); }

private:
    DataModelIds::tagFeatureEnum m_feature;
    FeatureProperties m_properties;
    FeatureIdList m_featuresWithSameValues;
    CKString m_leafName;
    mutable CKString m_nameForDefaults;
    CKString m_displayString;
};

}  // namespace pdcore
