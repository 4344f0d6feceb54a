/*
 * Declares every scalar attribute value kind from one template. BasicScalarValue holds a single T
 * and tags itself with a fixed syntax enumeration, which gives all kinds the same equality,
 * ordering and assignment. A macro stamps out one final class per kind that adds cloning and
 * declares the two text forms defined in ScalarValues.cpp. Writes to the held value go through
 * BeginChange and EndChange so the base class can track them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/datamodel/attributes/AttributeValue.h"
#include "pdcore/datamodel/attributes/PlainValues.h"
#include "pdcore/datamodel/pagesizes/PageSize.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

// A value holding one T: equality, ordering, assignment and copies are the same for every
// scalar kind; each kind supplies only its texts.
template <typename T, AttributeValueEnum Syntax>
class BasicScalarValue : public AttributeValue {
public:
    using ValueType = T;

    BasicScalarValue() : AttributeValue(Syntax) {}
    explicit BasicScalarValue(const T& value) : AttributeValue(Syntax), m_value(value) {}

    const T& GetValue() const noexcept { return m_value; }
    // Bracketing the write with BeginChange and EndChange lets the base see every change made
    // through this setter.
    void SetValue(const T& value) {
        BeginChange();
        m_value = value;
        EndChange();
    }

    bool IsEqual(const AttributeValue& other) const override {
        // The downcast holds because each syntax enumeration is given to only one class in the
        // declarations below, so the same syntax means the same class.
        return IsSameSyntax(other) && static_cast<const BasicScalarValue&>(other).m_value == m_value;
    }
    // Returns false and leaves this value untouched when the syntaxes differ; on success the
    // specified flag is copied together with the value inside one change bracket.
    bool Assign(const AttributeValue& other) override {
        if (!IsSameSyntax(other)) return false;
        BeginChange();
        m_value = static_cast<const BasicScalarValue&>(other).m_value;
        CopySpecifiedFlag(other);
        EndChange();
        return true;
    }
    bool LessThan(const AttributeValue& other) const override {
        // Values of different kinds are ordered by their value type enumeration, so a mixed set
        // still has one order; values of the same kind compare with T's operator<.
        if (!IsSameSyntax(other)) return GetAttributeValueType() < other.GetAttributeValueType();
        return m_value < static_cast<const BasicScalarValue&>(other).m_value;
    }

protected:
    // Protected so that only the generated classes copy; they declare a public copy constructor
    // for Clone to use.
    BasicScalarValue(const BasicScalarValue&) = default;

private:
    // Value-initialised, so a default-constructed value holds 0, false or T's default.
    T m_value{};
};

// ShallowClone returns a full Clone because a scalar holds only its own value.
#define PDCORE_DECLARE_SCALAR_VALUE(ClassName, Type, Syntax)                                                  \
    class ClassName final : public BasicScalarValue<Type, Syntax> {                                           \
    public:                                                                                                   \
        using BasicScalarValue::BasicScalarValue;                                                             \
        ClassName(const ClassName&) = default;                                                                \
        CKString GetAsSemaString() const override;                                                            \
        CKString GetDumpDisplayString(bool verbose) const override;                                           \
        std::unique_ptr<AttributeValue> Clone() const override { return std::make_unique<ClassName>(*this); } \
        std::unique_ptr<AttributeValue> ShallowClone() const override { return Clone(); }                     \
    };

PDCORE_DECLARE_SCALAR_VALUE(IntegerValue, std::int32_t, AVTE_INTEGER)
PDCORE_DECLARE_SCALAR_VALUE(DimensionValue, Dimension, AVTE_DIMENSION)
PDCORE_DECLARE_SCALAR_VALUE(StringValue, CKString, AVTE_STRING)
PDCORE_DECLARE_SCALAR_VALUE(BooleanValue, bool, AVTE_BOOLEAN)
PDCORE_DECLARE_SCALAR_VALUE(RangeOfIntegerValue, RangeOfInteger, AVTE_RANGEOFINTEGER)
PDCORE_DECLARE_SCALAR_VALUE(RangeOfDimensionValue, RangeOfDimension, AVTE_RANGEOFDIMENSION)
PDCORE_DECLARE_SCALAR_VALUE(PageSizeValue, PageSize, AVTE_PAGESIZE)
PDCORE_DECLARE_SCALAR_VALUE(ResolutionValue, Resolution, AVTE_RESOLUTION)

#undef PDCORE_DECLARE_SCALAR_VALUE

}  // namespace pdcore
