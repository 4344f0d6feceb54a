#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// A deferred value: each GetValue() hands out a new copy of the prototype, or nothing.
class ValueFactory {
public:
    enum ValueFactoryEnum : std::int32_t { VFE_NO_VALUE = 0 };

    ValueFactory(ValueFactoryEnum none = VFE_NO_VALUE);  // NOLINT: "no value" reads naturally
    ValueFactory(DataModelIds::tagValueEnum value);      // NOLINT: option operands in tables
    ValueFactory(const ValueId& value);                  // NOLINT
    ValueFactory(int value);                             // NOLINT
    ValueFactory(const Dimension& value);                // NOLINT
    ValueFactory(bool value);                            // NOLINT
    ValueFactory(const CKString& value);                 // NOLINT
    explicit ValueFactory(std::shared_ptr<const AttributeValue> prototype);

    // A new copy of the value, or null for "no value".
    std::unique_ptr<AttributeValue> GetValue() const;
    bool HasValue() const noexcept { return m_prototype != nullptr; }
    const std::shared_ptr<const AttributeValue>& GetPrototype() const noexcept { return m_prototype; }

private:
    std::shared_ptr<const AttributeValue> m_prototype;
};

// The feature operand of the integrator operations: a feature at the top level, or a path.
class FeatureFactory {
public:
    FeatureFactory(DataModelIds::tagFeatureEnum feature);  // NOLINT: tables pass enumerators
    FeatureFactory(const FeatureId& feature);              // NOLINT
    FeatureFactory(const FeatureIdWithContext& path);      // NOLINT

    const FeatureIdWithContext& GetFeatureIdWithContext() const noexcept { return m_path; }
    const FeatureId& GetFeatureId() const { return m_path.GetFeatureId(); }

private:
    FeatureIdWithContext m_path;
};

}  // namespace pdcore
