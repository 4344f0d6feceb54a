#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

Attribute::Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value)
    : m_id(std::move(id)), m_value(std::move(value)) {
    if (!m_id || !m_value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::Attribute",
                          CKString("an attribute needs an identifier and a value"));
    }
    AttachValue();
}

Attribute::Attribute(BackupTag, std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value) noexcept
    : m_id(std::move(id)), m_value(std::move(value)) {}

Attribute::Attribute(const Attribute& other)
    : Transactor(other), m_id(other.m_id->Clone()), m_value(other.m_value->Clone()) {
    AttachValue();
}

Attribute& Attribute::operator=(const Attribute& other) {
    if (this != &other) {
        SetAttributeId(other.m_id->Clone());
        SetAttributeValue(other.m_value->Clone());
    }
    return *this;
}

Attribute::~Attribute() = default;

bool Attribute::ProcessParentTransactorChange(Transactor* newParent) {
    const bool changed = Transactor::ProcessParentTransactorChange(newParent);
    // Elements derive their paths and transactability from this attribute: they decide again.
    if (m_value->IsList()) {
        for (const auto& element : m_value->GetListValue().GetElements()) element->ProcessParentTransactorChange(this);
    }
    return changed;
}

void Attribute::SetAttributeId(std::unique_ptr<AttributeId> id) {
    if (!id) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::SetAttributeId",
                          CKString("no identifier given"));
    }
    const bool changed = !m_id || !m_id->IsEqual(*id);
    m_id = std::move(id);
    if (changed && GetParentTransactorPtr() != nullptr) AttributeIdChanged();
}

void Attribute::SetAttributeValue(std::unique_ptr<AttributeValue> value) {
    if (!value) {
        PDCORE_THROW_FROM(ExceptionInvalidAttributeOperationParamter, "Attribute::SetAttributeValue",
                          CKString("no value given"));
    }
    BeginChange();
    ReplaceValue(std::move(value));
    EndChange();
}

void Attribute::ReplaceValue(std::unique_ptr<AttributeValue> value) {
    // Detach before attaching: the new value may share elements with the old one.
    DetachValue();
    m_value = std::move(value);
    AttachValue();
}

void Attribute::DetachValue() {
    m_value->ProcessTransactorChange(nullptr);
}

void Attribute::AttachValue() {
    m_value->ProcessTransactorChange(this);
}

std::shared_ptr<Attribute> Attribute::CreateBackupCopy() const {
    // Not the shallow copy's transactor: the shared elements must keep this attribute as parent.
    return std::shared_ptr<Attribute>(new Attribute(BackupTag{}, m_id->Clone(), m_value->ShallowClone()));
}

void Attribute::RestoreFromBackupCopy(const Attribute& backup) {
    const AttributeValue& saved = backup.GetAttributeValue();
    if (saved.GetAttributeValueType() == m_value->GetAttributeValueType()) {
        if (m_value->IsList()) {
            m_value->GetListValue().RestoreFrom(saved.GetListValue());
            return;
        }
        if (m_value->Assign(saved)) return;
    }
    ReplaceValue(saved.ShallowClone());
}

}  // namespace pdcore
