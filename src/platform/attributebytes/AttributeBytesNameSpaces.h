#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "pdcore/platform/attributebytes/AttributeBytesNameSpacesId.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"
#include "pdcore/platform/core/ByteBuffer.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A set of raw lists, one per name-space id, kept in the order the name spaces were first
// set, together with the version of the driver that produced them. Value type.
class AttributeBytesNameSpaces {
public:
    AttributeBytesNameSpaces() = default;
    explicit AttributeBytesNameSpaces(CKString driverVersion) : m_driverVersion(std::move(driverVersion)) {}
    // Decodes a buffer made by GetAttributeBytesNameSpacesState. Throws ExceptionCorruptData when it
    // is not one, and also when driverVersion is not empty and differs from the version recorded
    // in the buffer (state written by another driver is not taken for ours). An empty
    // driverVersion accepts any recorded version.
    explicit AttributeBytesNameSpaces(const ByteBuffer& state, const CKString& driverVersion = CKString());

    bool Exists(const AttributeBytesNameSpacesId& id) const noexcept;
    // Throws ExceptionUnknownKeyRequest when the name space does not exist.
    const AttributeBytesRawList& GetNameSpaceAttributes(const AttributeBytesNameSpacesId& id) const;
    // Replaces the list of an existing name space in place, or appends a new name space.
    void SetNameSpaceAttributes(const AttributeBytesNameSpacesId& id, AttributeBytesRawList list);
    // Returns whether the name space existed.
    bool RemoveNameSpace(const AttributeBytesNameSpacesId& id);

    // The name-space ids in order.
    std::vector<AttributeBytesNameSpacesId> GetNameSpaceIds() const;
    std::size_t GetSize() const noexcept { return m_nameSpaces.size(); }
    bool IsEmpty() const noexcept { return m_nameSpaces.empty(); }

    const CKString& GetDriverVersion() const noexcept { return m_driverVersion; }
    void SetDriverVersion(CKString driverVersion) { m_driverVersion = std::move(driverVersion); }

    // The encoded form (see FORMAT.md), including the driver version.
    ByteBuffer GetAttributeBytesNameSpacesState() const;

    // Writes every name space and its items to the debug log.
    void Dump(bool includeNestedLists) const;

    friend bool operator==(const AttributeBytesNameSpaces& a, const AttributeBytesNameSpaces& b) = default;

private:
    // Decoding appends directly: ids are checked for duplicates there in one pass.
    friend class AttributeBytesCodec;

    std::vector<std::pair<AttributeBytesNameSpacesId, AttributeBytesRawList>> m_nameSpaces;
    CKString m_driverVersion;
};

}  // namespace pdcore
