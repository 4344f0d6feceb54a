/*
 * Holds one value of the dictionary: its enumeration, the features it belongs to, its syntax, its
 * name and the text shown for it. All of these are fixed at construction except the display text
 * and the feature list, which later calls may change.
 */
#pragma once

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// One named value and the features it belongs to (a value shared by several features is
// one entry).
class ValueDictionaryEntry {
public:
    // An empty display string falls back to the name. That initializer reads m_name, which works
    // only because m_name is declared before m_displayString and so is built first; swapping those
    // two fields would copy a string not yet built.
    ValueDictionaryEntry(DataModelIds::tagValueEnum value, FeatureIdList features, AttributeValueEnum syntax,
                         CKString name, CKString displayString = {})
        : m_value(value),
          m_features(std::move(features)),
          m_syntax(syntax),
          m_name(std::move(name)),
          m_displayString(displayString.IsEmpty() ? m_name : std::move(displayString)) {}

    DataModelIds::tagValueEnum GetValueEnum() const noexcept { return m_value; }
    const FeatureIdList& GetAssociatedFeatures() const noexcept { return m_features; }
    AttributeValueEnum GetSyntax() const noexcept { return m_syntax; }
    const CKString& GetName() const noexcept { return m_name; }
    const CKString& GetDisplayString() const noexcept { return m_displayString; }
    void SetDisplayString(CKString text) { m_displayString = std::move(text); }
    void AddAssociatedFeature(const FeatureId& feature) { m_features.AddFeature(feature); }

private:
    DataModelIds::tagValueEnum m_value;
    FeatureIdList m_features;
    AttributeValueEnum m_syntax;
    CKString m_name;
    CKString m_displayString;
};

}  // namespace pdcore
