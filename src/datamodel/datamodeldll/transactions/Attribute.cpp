#include "datamodel/datamodeldll/transactions/Attribute.h"

#include "datamodel/attributes/AttributeValue.h"
#include "platform/core/KavonException.h"

namespace pdcore {

Attribute::Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value)
    : m_id(std::move(id)), m_value(std::move(value)) {
    if (!m_id || !m_value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::Attribute",
                          CKString("an attribute needs an identifier and a value"));
    }
    m_value->ProcessTransactorChange(this);
}

Attribute::Attribute(const Attribute& other)
    : Transactor(other), m_id(other.m_id->Clone()), m_value(other.m_value->Clone()) {
    m_value->ProcessTransactorChange(this);
}

Attribute& Attribute::operator=(const Attribute& other) {
    if (this != &other) {
        m_id = other.m_id->Clone();
        SetAttributeValue(other.m_value->Clone());
    }
    return *this;
}

Attribute::~Attribute() = default;

void Attribute::SetAttributeValue(std::unique_ptr<AttributeValue> value) {
    if (!value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::SetAttributeValue",
                          CKString("no value given"));
    }
    m_value = std::move(value);
    m_value->ProcessTransactorChange(this);
}

}  // namespace pdcore
