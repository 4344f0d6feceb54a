/*
 * Builds feature entries, plain or element, and fills in their derived names. The display string
 * falls back to the keyword for a plain entry and to the nested name for an element entry, and the
 * defaults name is made lazily.
 */
#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"

#include "pdcore/datamodel/attributes/FeatureId.h"

namespace pdcore {

// m_displayString may read m_leafName because m_leafName is declared, and so initialized, before
// it.
FeatureDictionaryEntry::FeatureDictionaryEntry(DataModelIds::tagFeatureEnum feature, CKString keyword,
                                               const FeatureProperties& properties,
                                               FeatureIdList featuresWithSameValues, CKString displayString)
    : NestedAttributeId(std::make_unique<FeatureId>(feature), CKString(), properties.syntax, {}),
      m_feature(feature),
      m_properties(properties),
      m_featuresWithSameValues(std::move(featuresWithSameValues)),
      m_leafName(std::move(keyword)),
      m_displayString(displayString.IsEmpty() ? m_leafName : std::move(displayString)) {}

// The path must not be empty. The base gets a copy of it, so path.back() is still readable when
// m_feature is set.
FeatureDictionaryEntry::FeatureDictionaryEntry(std::vector<PathComponent> path, CKString keyword,
                                               const FeatureProperties& properties,
                                               FeatureIdList featuresWithSameValues, CKString displayString)
    : NestedAttributeId(std::make_unique<FeatureId>(path.back().feature), path.back().name, path.back().syntax, path),
      m_feature(path.back().feature),
      m_properties(properties),
      m_featuresWithSameValues(std::move(featuresWithSameValues)),
      m_leafName(std::move(keyword)),
      m_displayString(displayString.IsEmpty() ? GetNestedName() : std::move(displayString)) {}

// Cached in a mutable member, which lets this const method fill it; "copies" gives
// "copies-default".
const CKString& FeatureDictionaryEntry::GetNameForDefaults() const {
    if (m_nameForDefaults.IsEmpty()) m_nameForDefaults = GetUniqueName() + "-default";
    return m_nameForDefaults;
}

}  // namespace pdcore
