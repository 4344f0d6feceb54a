/*
 * Builds, deep-copies and prints attribute-bytes items, each owning exactly one id and one value.
 */
#include "pdcore/platform/attributebytes/AttributeBytes.h"

#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

AttributeBytes::AttributeBytes(std::unique_ptr<AttributeBytesIdBase> id, std::unique_ptr<AttributeBytesValueBase> value)
    : m_id(std::move(id)), m_value(std::move(value)) {
    // Only the owning constructor can receive nulls; the cloning one always gets both parts from
    // references.
    if (!m_id || !m_value) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "AttributeBytes::AttributeBytes",
                          "an attribute-bytes item needs both an id and a value");
    }
}

AttributeBytes::AttributeBytes(const AttributeBytesIdBase& id, const AttributeBytesValueBase& value)
    : m_id(id.Clone()), m_value(value.Clone()) {}

// Dereferences both parts of other, so other must not be a moved-from item.
AttributeBytes::AttributeBytes(const AttributeBytes& other)
    : m_id(other.m_id->Clone()), m_value(other.m_value->Clone()) {}

// Clones into a temporary first, so if a clone throws, *this is left unchanged; the move then
// swaps in the new parts.
AttributeBytes& AttributeBytes::operator=(const AttributeBytes& other) {
    if (this != &other) {
        AttributeBytes copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CKString AttributeBytes::GetDumpString() const {
    return m_id->GetDumpString() + " = " + m_value->GetDumpString();
}

}  // namespace pdcore
