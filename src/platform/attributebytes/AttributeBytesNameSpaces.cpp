/*
 * Implements the name-space set as a vector of id and list pairs, searched linearly, which keeps
 * insertion order for encoding and dumping. The decoding constructor delegates to the codec and
 * then checks the recorded driver version. The other operations find an entry by id equality and
 * then read, replace, append or erase it. Encoding is handed to AttributeBytesCodec.
 */
#include "pdcore/platform/attributebytes/AttributeBytesNameSpaces.h"

#include <algorithm>

#include "pdcore/platform/attributebytes/AttributeBytesCodec.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

AttributeBytesNameSpaces::AttributeBytesNameSpaces(const ByteBuffer& state, const CKString& driverVersion)
    : AttributeBytesNameSpaces(AttributeBytesCodec::DecodeNameSpaces(state)) {
    // Runs after a full decode, so a malformed buffer throws from the codec before any version
    // comparison. An empty expected version skips the check.
    if (!driverVersion.IsEmpty() && driverVersion != m_driverVersion) {
        PDCORE_THROW_FROM(ExceptionCorruptData, "AttributeBytesNameSpaces::AttributeBytesNameSpaces",
                          KavonUtilities::SafeFormatString(
                              "attribute-bytes name spaces were written by driver version '%s', expected '%s'",
                              m_driverVersion.c_str(), driverVersion.c_str()));
    }
}

bool AttributeBytesNameSpaces::Exists(const AttributeBytesNameSpacesId& id) const noexcept {
    return std::any_of(m_nameSpaces.begin(), m_nameSpaces.end(), [&](const auto& entry) { return entry.first == id; });
}

const AttributeBytesRawList& AttributeBytesNameSpaces::GetNameSpaceAttributes(
    const AttributeBytesNameSpacesId& id) const {
    // Returns a reference into the vector. Appending a new name space or removing one can
    // invalidate it.
    for (const auto& [entryId, list] : m_nameSpaces) {
        if (entryId == id) return list;
    }
    PDCORE_THROW_FROM(ExceptionUnknownKeyRequest, "AttributeBytesNameSpaces::GetNameSpaceAttributes",
                      KavonUtilities::SafeFormatString("no attribute-bytes name space %d", id.GetNameSpaceId()));
}

void AttributeBytesNameSpaces::SetNameSpaceAttributes(const AttributeBytesNameSpacesId& id,
                                                      AttributeBytesRawList list) {
    // Replacing in place keeps the name space's original position, so the order reflects first
    // insertion.
    for (auto& [entryId, existing] : m_nameSpaces) {
        if (entryId == id) {
            existing = std::move(list);
            return;
        }
    }
    // Reached only when no entry has this id, so ids stay unique under this method.
    m_nameSpaces.emplace_back(id, std::move(list));
}

bool AttributeBytesNameSpaces::RemoveNameSpace(const AttributeBytesNameSpacesId& id) {
    // std::erase_if returns how many entries it removed, so the result is true when at least one
    // entry had this id.
    return std::erase_if(m_nameSpaces, [&](const auto& entry) { return entry.first == id; }) != 0;
}

std::vector<AttributeBytesNameSpacesId> AttributeBytesNameSpaces::GetNameSpaceIds() const {
    std::vector<AttributeBytesNameSpacesId> ids;
    ids.reserve(m_nameSpaces.size());
    for (const auto& entry : m_nameSpaces) ids.push_back(entry.first);
    return ids;
}

ByteBuffer AttributeBytesNameSpaces::GetAttributeBytesNameSpacesState() const {
    return AttributeBytesCodec::EncodeNameSpaces(*this);
}

void AttributeBytesNameSpaces::Dump(bool includeNestedLists) const {
    if (!Logger::IsEnabled(LogLevel::Debug)) return;
    PDCORE_LOG_DEBUG("AttributeBytesNameSpaces: %zu name spaces, driver version '%s'", m_nameSpaces.size(),
                     m_driverVersion.c_str());
    // Each name space's list logs its own header and items. includeNestedLists is passed through
    // unchanged.
    for (const auto& [id, list] : m_nameSpaces) {
        PDCORE_LOG_DEBUG("Name space %d:", id.GetNameSpaceId());
        list.Dump(includeNestedLists);
    }
}

}  // namespace pdcore
