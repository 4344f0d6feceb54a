#pragma once

#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesIdBase.h"
#include "pdcore/platform/attributebytes/AttributeBytesValueBase.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// One attribute-bytes item: an owned id paired with an owned value.
// Copies are deep (id and value are cloned); moves transfer ownership, and a moved-from
// item may only be assigned to or destroyed.
class AttributeBytes {
public:
    // Takes ownership; throws ExceptionInvalidArgument when either part is missing.
    AttributeBytes(std::unique_ptr<AttributeBytesIdBase> id, std::unique_ptr<AttributeBytesValueBase> value);
    // Clones both parts.
    AttributeBytes(const AttributeBytesIdBase& id, const AttributeBytesValueBase& value);

    AttributeBytes(const AttributeBytes& other);
    AttributeBytes& operator=(const AttributeBytes& other);
    AttributeBytes(AttributeBytes&&) noexcept = default;
    AttributeBytes& operator=(AttributeBytes&&) noexcept = default;
    ~AttributeBytes() = default;

    const AttributeBytesIdBase& GetAttributeBytesId() const noexcept { return *m_id; }
    const AttributeBytesValueBase& GetAttributeBytesValue() const noexcept { return *m_value; }
    AttributeBytesValueBase& GetAttributeBytesValue() noexcept { return *m_value; }

    // "<id> = <value>".
    CKString GetDumpString() const;

    friend bool operator==(const AttributeBytes& a, const AttributeBytes& b) {
        return *a.m_id == *b.m_id && *a.m_value == *b.m_value;
    }

private:
    std::unique_ptr<AttributeBytesIdBase> m_id;
    std::unique_ptr<AttributeBytesValueBase> m_value;
};

}  // namespace pdcore
