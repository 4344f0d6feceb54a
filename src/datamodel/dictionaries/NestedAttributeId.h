#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// One step of the path of an element entry: the list or collection feature it lies in.
struct PathComponent {
    DataModelIds::tagFeatureEnum feature;
    CKString name;
    AttributeValueEnum syntax;
    AttributeId::AttributeIdEnum kind = AttributeId::AIDE_FEATURE;

    bool operator==(const PathComponent&) const = default;
};

// The part shared by feature and capability entries: the entry's identifier and, for an entry
// that describes the element of a list or collection feature, the path to that element.
class NestedAttributeId {
public:
    NestedAttributeId(std::unique_ptr<SettingId> id, CKString nestedName, AttributeValueEnum pathSyntax,
                      std::vector<PathComponent> path);
    NestedAttributeId(const NestedAttributeId& other);
    NestedAttributeId& operator=(const NestedAttributeId& other);
    NestedAttributeId(NestedAttributeId&&) noexcept = default;
    NestedAttributeId& operator=(NestedAttributeId&&) noexcept = default;
    virtual ~NestedAttributeId() = default;

    const AttributeId& GetAttributeId() const noexcept { return *m_id; }
    const SettingId& GetSettingId() const noexcept { return *m_id; }
    // Empty for a plain feature; the list feature's keyword for an element entry.
    const CKString& GetNestedName() const noexcept { return m_nestedName; }
    bool IsElementEntry() const noexcept { return !m_nestedName.IsEmpty(); }
    AttributeValueEnum GetPathSyntax() const noexcept { return m_pathSyntax; }
    const std::vector<PathComponent>& GetPath() const noexcept { return m_path; }

private:
    std::unique_ptr<SettingId> m_id;
    CKString m_nestedName;
    AttributeValueEnum m_pathSyntax;
    std::vector<PathComponent> m_path;
};

}  // namespace pdcore
