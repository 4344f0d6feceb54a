#pragma once

#include "pdcore/datamodel/dictionaries/NestedAttributeId.h"

namespace pdcore {

// One kind of support information that exists for a feature.
class CapabilityDictionaryEntry : public NestedAttributeId {
public:
    // A named capability, "copies-supported" for example.
    CapabilityDictionaryEntry(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type,
                              CKString name, AttributeValueEnum syntax, DataModelIds::SemaSyntaxEnum semaSyntax,
                              DataModelIds::SpecScopeEnum scope);
    // A capability called "value", stated as a list of the feature's supported values (or
    // ranges, or members); the path's last component is the feature.
    CapabilityDictionaryEntry(std::vector<PathComponent> path, DataModelIds::CapabilityTypeEnum type, CKString name,
                              AttributeValueEnum syntax, DataModelIds::SemaSyntaxEnum semaSyntax,
                              DataModelIds::SpecScopeEnum scope);

    DataModelIds::tagFeatureEnum GetFeatureEnum() const noexcept { return m_feature; }
    DataModelIds::CapabilityTypeEnum GetCapabilityType() const noexcept { return m_type; }
    const CKString& GetName() const noexcept { return m_name; }
    // The name under which the name index finds the entry: the nested name for element
    // entries (which are all called "value"), else the name.
    const CKString& GetUniqueName() const noexcept { return IsElementEntry() ? GetNestedName() : m_name; }
    AttributeValueEnum GetSyntax() const noexcept { return m_syntax; }
    DataModelIds::SemaSyntaxEnum GetSemaSyntax() const noexcept { return m_semaSyntax; }
    DataModelIds::SpecScopeEnum GetSpecScope() const noexcept { return m_scope; }

private:
    DataModelIds::tagFeatureEnum m_feature;
    DataModelIds::CapabilityTypeEnum m_type;
    CKString m_name;
    AttributeValueEnum m_syntax;
    DataModelIds::SemaSyntaxEnum m_semaSyntax;
    DataModelIds::SpecScopeEnum m_scope;
};

}  // namespace pdcore
