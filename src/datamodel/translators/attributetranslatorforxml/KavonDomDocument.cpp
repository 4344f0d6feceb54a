#include "pdcore/datamodel/translators/attributetranslatorforxml/KavonDomDocument.h"

namespace pdcore {

XmlDomElement KavonDomDocument::GetOrCreateGroupElement(const CKString& name) {
    const auto found = m_groups.find(name.str());
    if (found != m_groups.end()) return found->second;
    XmlDomElement group = m_document.GetDocumentElement().AppendChildElement(name);
    m_groups.emplace(name.str(), group);
    return group;
}

}  // namespace pdcore
