/*
 * Builds capability entries in two shapes: a plain one, whose base gets an empty nested name and
 * no path, and an element one, whose base takes the feature, nested name and syntax from the
 * path's last component. Both shapes give the base a CapabilityId made from the feature and the
 * capability type.
 */
#include "pdcore/datamodel/dictionaries/CapabilityDictionaryEntry.h"

#include "pdcore/datamodel/attributes/CapabilityId.h"

namespace pdcore {

CapabilityDictionaryEntry::CapabilityDictionaryEntry(DataModelIds::tagFeatureEnum feature,
                                                     DataModelIds::CapabilityTypeEnum type, CKString name,
                                                     AttributeValueEnum syntax, DataModelIds::SemaSyntaxEnum semaSyntax,
                                                     DataModelIds::SpecScopeEnum scope)
    : NestedAttributeId(std::make_unique<CapabilityId>(feature, type), CKString(), syntax, {}),
      m_feature(feature),
      m_type(type),
      m_name(std::move(name)),
      m_syntax(syntax),
      m_semaSyntax(semaSyntax),
      m_scope(scope) {}

// The path must not be empty. The base receives a copy of path, not a moved one, so path.back()
// still holds the feature when m_feature is set.
CapabilityDictionaryEntry::CapabilityDictionaryEntry(std::vector<PathComponent> path,
                                                     DataModelIds::CapabilityTypeEnum type, CKString name,
                                                     AttributeValueEnum syntax, DataModelIds::SemaSyntaxEnum semaSyntax,
                                                     DataModelIds::SpecScopeEnum scope)
    : NestedAttributeId(std::make_unique<CapabilityId>(path.back().feature, type), path.back().name, path.back().syntax,
                        path),
      m_feature(path.back().feature),
      m_type(type),
      m_name(std::move(name)),
      m_syntax(syntax),
      m_semaSyntax(semaSyntax),
      m_scope(scope) {}

}  // namespace pdcore
