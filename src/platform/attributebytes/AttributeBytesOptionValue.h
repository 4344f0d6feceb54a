#pragma once

#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesIdBase.h"
#include "pdcore/platform/attributebytes/AttributeBytesIds.h"
#include "pdcore/platform/attributebytes/AttributeBytesValueBase.h"

namespace pdcore {

// The value of an option feature: owns one value id, either a known value
// (AttributeBytesValueId) or a run-time one (AttributeBytesNewValueId). Copies are deep.
class AttributeBytesOptionValue final : public AttributeBytesValueBase {
public:
    AttributeBytesOptionValue(const AttributeBytesValueId& valueId, bool isSpecified);
    AttributeBytesOptionValue(const AttributeBytesNewValueId& valueId, bool isSpecified);
    // Takes ownership; throws ExceptionInappropriateAttributeId unless valueId is one of the two value-id kinds.
    AttributeBytesOptionValue(std::unique_ptr<AttributeBytesIdBase> valueId, bool isSpecified);
    AttributeBytesOptionValue(const AttributeBytesOptionValue& other);
    AttributeBytesOptionValue& operator=(const AttributeBytesOptionValue& other);

    // The contained id; its GetIdType() tells which of the two kinds it is.
    const AttributeBytesIdBase& GetValueId() const noexcept { return *m_valueId; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    std::unique_ptr<AttributeBytesIdBase> m_valueId;
};

}  // namespace pdcore
