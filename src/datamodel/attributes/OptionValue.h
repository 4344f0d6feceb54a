#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeId.h"
#include "pdcore/datamodel/attributes/AttributeValue.h"

namespace pdcore {

class FeatureId;
class ValueId;

// The value of an option feature: a ValueId, or sometimes a FeatureId. While it holds the
// wildcard value 5001 it cannot be made specified.
class OptionValue final : public AttributeValue {
public:
    OptionValue();
    explicit OptionValue(const AttributeId& id);
    explicit OptionValue(std::unique_ptr<AttributeId> id);
    OptionValue(const OptionValue& other);

    CKString GetAsSemaString() const override;
    std::unique_ptr<AttributeValue> Clone() const override { return std::make_unique<OptionValue>(*this); }
    std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }
    bool IsEqual(const AttributeValue& other) const override;
    bool Assign(const AttributeValue& other) override;
    bool LessThan(const AttributeValue& other) const override;
    CKString GetDumpDisplayString(bool verbose) const override;
    bool OkToSetToSpecified() const override;

    const AttributeId& GetValue() const noexcept { return *m_id; }
    void SetValue(std::unique_ptr<AttributeId> id);
    // Throw ExceptionInappropriateAttributeId when the held identifier is of the other kind.
    const ValueId& GetValueIdValue() const;
    const FeatureId& GetFeatureIdValue() const;

private:
    std::unique_ptr<AttributeId> m_id;
};

}  // namespace pdcore
