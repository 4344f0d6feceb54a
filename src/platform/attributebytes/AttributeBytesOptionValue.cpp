/*
 * Builds and copies option values, each of which owns one heap id of the value-id or new-value-id
 * kind. The typed constructors clone the caller's id. The unique_ptr constructor passes ownership
 * through CheckedValueId. So every path ends with a non-null id of an accepted kind, and copying,
 * Clone, equality and the dump all dereference m_valueId on that basis.
 */
#include "pdcore/platform/attributebytes/AttributeBytesOptionValue.h"

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// Runs inside the member initializer, so a rejected id throws before the object exists, and the id
// it owned is released with the unique_ptr parameter.
std::unique_ptr<AttributeBytesIdBase> CheckedValueId(std::unique_ptr<AttributeBytesIdBase> id) {
    if (!id) {
        PDCORE_THROW_FROM(ExceptionInappropriateAttributeId, "AttributeBytesOptionValue::AttributeBytesOptionValue",
                          "an option value needs a value id");
    }
    if (id->GetIdType() != AttributeBytesIdType::ValueId && id->GetIdType() != AttributeBytesIdType::NewValueId) {
        PDCORE_THROW_FROM(
            ExceptionInappropriateAttributeId, "AttributeBytesOptionValue::AttributeBytesOptionValue",
            KavonUtilities::SafeFormatString("an option value cannot hold %s", id->GetDumpString().c_str()));
    }
    return id;
}

}  // namespace

AttributeBytesOptionValue::AttributeBytesOptionValue(const AttributeBytesValueId& valueId, bool isSpecified)
    : AttributeBytesValueBase(AttributeBytesValueType::Option, isSpecified), m_valueId(valueId.Clone()) {}

AttributeBytesOptionValue::AttributeBytesOptionValue(const AttributeBytesNewValueId& valueId, bool isSpecified)
    : AttributeBytesValueBase(AttributeBytesValueType::Option, isSpecified), m_valueId(valueId.Clone()) {}

AttributeBytesOptionValue::AttributeBytesOptionValue(std::unique_ptr<AttributeBytesIdBase> valueId, bool isSpecified)
    : AttributeBytesValueBase(AttributeBytesValueType::Option, isSpecified),
      m_valueId(CheckedValueId(std::move(valueId))) {}

AttributeBytesOptionValue::AttributeBytesOptionValue(const AttributeBytesOptionValue& other)
    : AttributeBytesValueBase(other), m_valueId(other.m_valueId->Clone()) {}

AttributeBytesOptionValue& AttributeBytesOptionValue::operator=(const AttributeBytesOptionValue& other) {
    if (this != &other) {
        // Clone comes first, so if it throws, neither the base flag nor the old id has been
        // touched.
        auto copy = other.m_valueId->Clone();
        AttributeBytesValueBase::operator=(other);
        m_valueId = std::move(copy);
    }
    return *this;
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesOptionValue::Clone() const {
    return std::make_unique<AttributeBytesOptionValue>(*this);
}

bool AttributeBytesOptionValue::HasSameContent(const AttributeBytesValueBase& other) const {
    // The cast is unchecked; the base operator== compares kinds first, so other is an option value
    // here.
    return *m_valueId == *static_cast<const AttributeBytesOptionValue&>(other).m_valueId;
}

CKString AttributeBytesOptionValue::GetContentDumpString() const {
    return m_valueId->GetDumpString();
}

}  // namespace pdcore
