/*
 * Holds an entry's identifier, nested name, path syntax and path. Copies give each object its own
 * identifier through CloneSettingId, since the unique_ptr member cannot be shared.
 */
#include "pdcore/datamodel/dictionaries/NestedAttributeId.h"

namespace pdcore {

NestedAttributeId::NestedAttributeId(std::unique_ptr<SettingId> id, CKString nestedName, AttributeValueEnum pathSyntax,
                                     std::vector<PathComponent> path)
    : m_id(std::move(id)), m_nestedName(std::move(nestedName)), m_pathSyntax(pathSyntax), m_path(std::move(path)) {}

NestedAttributeId::NestedAttributeId(const NestedAttributeId& other)
    : m_id(other.m_id->CloneSettingId()),
      m_nestedName(other.m_nestedName),
      m_pathSyntax(other.m_pathSyntax),
      m_path(other.m_path) {}

NestedAttributeId& NestedAttributeId::operator=(const NestedAttributeId& other) {
    // On self-assignment nothing is cloned or copied.
    if (this != &other) {
        m_id = other.m_id->CloneSettingId();
        m_nestedName = other.m_nestedName;
        m_pathSyntax = other.m_pathSyntax;
        m_path = other.m_path;
    }
    return *this;
}

}  // namespace pdcore
