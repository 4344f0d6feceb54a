#pragma once

#include <memory>

#include "datamodel/attributes/AttributeId.h"
#include "datamodel/datamodeldll/transactions/Transactor.h"

namespace pdcore {

class AttributeValue;

// One setting of a settings store: an identifier and the value it holds. The attribute is
// the value's transactor, so changes of the value can be recorded.
class Attribute : public Transactor {
public:
    Attribute(std::unique_ptr<AttributeId> id, std::unique_ptr<AttributeValue> value);
    // A deep copy: the copy's value has the copy as its transactor.
    Attribute(const Attribute& other);
    Attribute& operator=(const Attribute& other);
    ~Attribute() override;

    const AttributeId* GetAttributeIdPtr() const override { return m_id.get(); }
    const AttributeId& GetAttributeId() const noexcept { return *m_id; }
    void SetAttributeId(std::unique_ptr<AttributeId> id) { m_id = std::move(id); }
    AttributeValue& GetAttributeValue() noexcept { return *m_value; }
    const AttributeValue& GetAttributeValue() const noexcept { return *m_value; }
    // Replaces the held value; the new value reports to this attribute.
    void SetAttributeValue(std::unique_ptr<AttributeValue> value);

private:
    std::unique_ptr<AttributeId> m_id;
    std::unique_ptr<AttributeValue> m_value;
};

}  // namespace pdcore
