/*
 * Wraps a typed scalar in a matching shared attribute-value prototype, and wraps a feature
 * identifier or path as a feature operand.
 */
#include "pdcore/constraintengine/ValueFactory.h"

#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"

namespace pdcore {

// The no-value form leaves the prototype null, so HasValue is false and GetValue returns null.
ValueFactory::ValueFactory(ValueFactoryEnum) {}

// An enumerator becomes a ValueId, then an option value through the delegated constructor.
ValueFactory::ValueFactory(DataModelIds::tagValueEnum value) : ValueFactory(ValueId(value)) {}

ValueFactory::ValueFactory(const ValueId& value) : m_prototype(std::make_shared<const OptionValue>(value)) {}

ValueFactory::ValueFactory(int value) : m_prototype(std::make_shared<const IntegerValue>(value)) {}

ValueFactory::ValueFactory(const Dimension& value) : m_prototype(std::make_shared<const DimensionValue>(value)) {}

ValueFactory::ValueFactory(bool value) : m_prototype(std::make_shared<const BooleanValue>(value)) {}

ValueFactory::ValueFactory(const CKString& value) : m_prototype(std::make_shared<const StringValue>(value)) {}

ValueFactory::ValueFactory(std::shared_ptr<const AttributeValue> prototype) : m_prototype(std::move(prototype)) {}

// Each call clones the shared prototype, so a caller may change its result without touching other
// factories sharing that prototype.
std::unique_ptr<AttributeValue> ValueFactory::GetValue() const {
    return m_prototype ? m_prototype->Clone() : nullptr;
}

// A bare feature enumerator is wrapped in a FeatureId, and the path is built from that.
FeatureFactory::FeatureFactory(DataModelIds::tagFeatureEnum feature) : m_path(FeatureId(feature)) {}

FeatureFactory::FeatureFactory(const FeatureId& feature) : m_path(feature) {}

FeatureFactory::FeatureFactory(const FeatureIdWithContext& path) : m_path(path) {}

}  // namespace pdcore
