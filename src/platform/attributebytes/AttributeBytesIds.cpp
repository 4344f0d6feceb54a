/*
 * Implements cloning, hashing, equality and dump text for the seven concrete identifier classes.
 * Each hash starts from the kind's tag and folds in one or two content fields through Mix, so
 * equal ids hash equally, and ids of different kinds with the same numbers usually differ.
 * HasSameContent downcasts without checking, so it depends on the base operator== comparing kinds
 * first. Clone copy-constructs the concrete class, so the kind tag travels with the copy.
 */
#include "pdcore/platform/attributebytes/AttributeBytesIds.h"

#include <functional>

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// Combines hash values in the manner of Boost's hash_combine. The seed starts as the kind tag, and
// each part, added to a fixed constant and to shifted copies of the seed, is XORed in. An omitted
// b still mixes in a zero, so single-field ids go through the same two rounds. For example,
// FeatureId 12 starts from seed 1 and combines 12, then 0.
std::size_t Mix(AttributeBytesIdType type, std::size_t a, std::size_t b = 0) noexcept {
    std::size_t seed = static_cast<std::size_t>(type);
    for (std::size_t part : {a, b}) {
        seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

// Keyword ids hash their text with the std::hash specialization for CKString and then feed that
// value to Mix together with the kind tag.
std::size_t HashOf(const CKString& text) noexcept {
    return std::hash<CKString>()(text);
}

}  // namespace

std::unique_ptr<AttributeBytesIdBase> AttributeBytesFeatureId::Clone() const {
    return std::make_unique<AttributeBytesFeatureId>(*this);
}
std::size_t AttributeBytesFeatureId::GetHash() const noexcept {
    return Mix(GetIdType(), static_cast<std::size_t>(m_featureId));
}
CKString AttributeBytesFeatureId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("FeatureId(%d)", m_featureId);
}
// The static_cast is sound only because operator== has already matched the kind. Called with an id
// of another kind, it would read the wrong object type.
bool AttributeBytesFeatureId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    return m_featureId == static_cast<const AttributeBytesFeatureId&>(other).m_featureId;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesNewFeatureId::Clone() const {
    return std::make_unique<AttributeBytesNewFeatureId>(*this);
}
std::size_t AttributeBytesNewFeatureId::GetHash() const noexcept {
    return Mix(GetIdType(), HashOf(m_keyword));
}
CKString AttributeBytesNewFeatureId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("NewFeatureId('%s')", m_keyword.c_str());
}
bool AttributeBytesNewFeatureId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    return m_keyword == static_cast<const AttributeBytesNewFeatureId&>(other).m_keyword;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesCapabilityId::Clone() const {
    return std::make_unique<AttributeBytesCapabilityId>(*this);
}
std::size_t AttributeBytesCapabilityId::GetHash() const noexcept {
    // Both the feature and the capability type go into the hash, matching the two fields that
    // HasSameContent compares. A negative int16 capability type becomes a large size_t, which is
    // still deterministic.
    return Mix(GetIdType(), static_cast<std::size_t>(m_featureId), static_cast<std::size_t>(m_capabilityType));
}
CKString AttributeBytesCapabilityId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("CapabilityId(%d, %d)", m_featureId, m_capabilityType);
}
bool AttributeBytesCapabilityId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    const auto& that = static_cast<const AttributeBytesCapabilityId&>(other);
    return m_featureId == that.m_featureId && m_capabilityType == that.m_capabilityType;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesNewCapabilityId::Clone() const {
    return std::make_unique<AttributeBytesNewCapabilityId>(*this);
}
std::size_t AttributeBytesNewCapabilityId::GetHash() const noexcept {
    return Mix(GetIdType(), HashOf(m_keyword), static_cast<std::size_t>(m_capabilityType));
}
CKString AttributeBytesNewCapabilityId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("NewCapabilityId('%s', %d)", m_keyword.c_str(), m_capabilityType);
}
bool AttributeBytesNewCapabilityId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    const auto& that = static_cast<const AttributeBytesNewCapabilityId&>(other);
    // Compares the integer first, so ids with different capability types skip the string
    // comparison.
    return m_capabilityType == that.m_capabilityType && m_keyword == that.m_keyword;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesValueId::Clone() const {
    return std::make_unique<AttributeBytesValueId>(*this);
}
std::size_t AttributeBytesValueId::GetHash() const noexcept {
    return Mix(GetIdType(), static_cast<std::size_t>(m_valueId));
}
CKString AttributeBytesValueId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("ValueId(%d)", m_valueId);
}
bool AttributeBytesValueId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    return m_valueId == static_cast<const AttributeBytesValueId&>(other).m_valueId;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesNewValueId::Clone() const {
    return std::make_unique<AttributeBytesNewValueId>(*this);
}
std::size_t AttributeBytesNewValueId::GetHash() const noexcept {
    return Mix(GetIdType(), HashOf(m_keyword));
}
CKString AttributeBytesNewValueId::GetDumpString() const {
    return KavonUtilities::SafeFormatString("NewValueId('%s')", m_keyword.c_str());
}
bool AttributeBytesNewValueId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    return m_keyword == static_cast<const AttributeBytesNewValueId&>(other).m_keyword;
}

std::unique_ptr<AttributeBytesIdBase> AttributeBytesListOfValuesItemId::Clone() const {
    return std::make_unique<AttributeBytesListOfValuesItemId>(*this);
}
std::size_t AttributeBytesListOfValuesItemId::GetHash() const noexcept {
    return Mix(GetIdType(), static_cast<std::size_t>(m_index));
}
CKString AttributeBytesListOfValuesItemId::GetDumpString() const {
    // Uses %u because the index is an unsigned 32-bit value. The other kinds print their signed
    // enumerators with %d.
    return KavonUtilities::SafeFormatString("ListOfValuesItemId(%u)", m_index);
}
bool AttributeBytesListOfValuesItemId::HasSameContent(const AttributeBytesIdBase& other) const noexcept {
    return m_index == static_cast<const AttributeBytesListOfValuesItemId&>(other).m_index;
}

}  // namespace pdcore
