#pragma once

#include "pdcore/platform/attributebytes/AttributeBytesNameSpaces.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A saved data-model state in the form callers keep it: a name-space set (one raw list per
// settings store) that can travel as a byte buffer. Value type.
class PersistentAttributes {
public:
    PersistentAttributes() = default;
    explicit PersistentAttributes(AttributeBytesNameSpaces nameSpaces) : m_nameSpaces(std::move(nameSpaces)) {}
    // Same rules as AttributeBytesNameSpaces(const ByteBuffer&, const CKString&).
    explicit PersistentAttributes(const ByteBuffer& state, const CKString& driverVersion = CKString())
        : m_nameSpaces(state, driverVersion) {}

    const AttributeBytesNameSpaces& GetAttributeBytesNameSpaces() const noexcept { return m_nameSpaces; }
    AttributeBytesNameSpaces& GetAttributeBytesNameSpaces() noexcept { return m_nameSpaces; }
    void SetAttributeBytesNameSpaces(AttributeBytesNameSpaces nameSpaces) { m_nameSpaces = std::move(nameSpaces); }

    bool IsEmpty() const noexcept { return m_nameSpaces.IsEmpty(); }
    ByteBuffer GetPersistentAttributesState() const { return m_nameSpaces.GetAttributeBytesNameSpacesState(); }
    void Dump(bool includeNestedLists) const { m_nameSpaces.Dump(includeNestedLists); }

    friend bool operator==(const PersistentAttributes& a, const PersistentAttributes& b) = default;

private:
    AttributeBytesNameSpaces m_nameSpaces;
};

}  // namespace pdcore
