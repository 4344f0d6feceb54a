/*
 * Gives each plain value class its Clone, content comparison and dump text. Clone copies through
 * the class's own copy constructor, so the specified flag travels with the data. Comparison looks
 * only at the content, because the base operator== has already checked the kind and the flag
 * before HasSameContent is reached.
 */
#include "pdcore/platform/attributebytes/AttributeBytesScalarValues.h"

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// Same unit and same number: the structural equality the encoding preserves.
bool SameDimension(const Dimension& a, const Dimension& b) noexcept {
    // Compares unit and number as stored, with no conversion, so the same length held in two
    // different units counts as different.
    return a.GetUnits() == b.GetUnits() && a.GetValue() == b.GetValue();
}

// An unchecked downcast, valid only because HasSameContent is reached after operator== has matched
// the kinds.
template <class T>
const T& Same(const AttributeBytesValueBase& other) {
    return static_cast<const T&>(other);
}

}  // namespace

std::unique_ptr<AttributeBytesValueBase> AttributeBytesIntegerValue::Clone() const {
    return std::make_unique<AttributeBytesIntegerValue>(*this);
}
bool AttributeBytesIntegerValue::HasSameContent(const AttributeBytesValueBase& other) const {
    return m_value == Same<AttributeBytesIntegerValue>(other).m_value;
}
CKString AttributeBytesIntegerValue::GetContentDumpString() const {
    // For example 42 dumps as 42, so the full text reads Integer(42, specified).
    return KavonUtilities::SafeFormatString("%d", m_value);
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesDimensionValue::Clone() const {
    return std::make_unique<AttributeBytesDimensionValue>(*this);
}
bool AttributeBytesDimensionValue::HasSameContent(const AttributeBytesValueBase& other) const {
    return SameDimension(m_value, Same<AttributeBytesDimensionValue>(other).m_value);
}
CKString AttributeBytesDimensionValue::GetContentDumpString() const {
    return m_value.GetAsString();
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesStringValue::Clone() const {
    return std::make_unique<AttributeBytesStringValue>(*this);
}
bool AttributeBytesStringValue::HasSameContent(const AttributeBytesValueBase& other) const {
    return m_value == Same<AttributeBytesStringValue>(other).m_value;
}
CKString AttributeBytesStringValue::GetContentDumpString() const {
    // Quoted so that empty or space-padded strings stay visible; for example abc dumps as 'abc'.
    return KavonUtilities::SafeFormatString("'%s'", m_value.c_str());
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesBooleanValue::Clone() const {
    return std::make_unique<AttributeBytesBooleanValue>(*this);
}
bool AttributeBytesBooleanValue::HasSameContent(const AttributeBytesValueBase& other) const {
    return m_value == Same<AttributeBytesBooleanValue>(other).m_value;
}
CKString AttributeBytesBooleanValue::GetContentDumpString() const {
    return m_value ? "true" : "false";
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesRangeValue::Clone() const {
    return std::make_unique<AttributeBytesRangeValue>(*this);
}
bool AttributeBytesRangeValue::HasSameContent(const AttributeBytesValueBase& other) const {
    const auto& that = Same<AttributeBytesRangeValue>(other);
    // Bounds are compared position by position, so 1..5 and 5..1 are different values.
    return m_lowerBound == that.m_lowerBound && m_upperBound == that.m_upperBound;
}
CKString AttributeBytesRangeValue::GetContentDumpString() const {
    // A lowerBound of 1 and an upperBound of 5 dump as 1..5.
    return KavonUtilities::SafeFormatString("%d..%d", m_lowerBound, m_upperBound);
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesRangeOfDimensionValue::Clone() const {
    return std::make_unique<AttributeBytesRangeOfDimensionValue>(*this);
}
bool AttributeBytesRangeOfDimensionValue::HasSameContent(const AttributeBytesValueBase& other) const {
    const auto& that = Same<AttributeBytesRangeOfDimensionValue>(other);
    return SameDimension(m_lowerBound, that.m_lowerBound) && SameDimension(m_upperBound, that.m_upperBound);
}
CKString AttributeBytesRangeOfDimensionValue::GetContentDumpString() const {
    return KavonUtilities::SafeFormatString("%s..%s", m_lowerBound.GetAsString().c_str(),
                                            m_upperBound.GetAsString().c_str());
}

std::unique_ptr<AttributeBytesValueBase> AttributeBytesResolutionValue::Clone() const {
    return std::make_unique<AttributeBytesResolutionValue>(*this);
}
bool AttributeBytesResolutionValue::HasSameContent(const AttributeBytesValueBase& other) const {
    const auto& that = Same<AttributeBytesResolutionValue>(other);
    return m_crossFeed == that.m_crossFeed && m_feedDirection == that.m_feedDirection && m_units == that.m_units;
}
CKString AttributeBytesResolutionValue::GetContentDumpString() const {
    // A crossFeed of 600, a feedDirection of 300 and units of 1 dump as 600x300 units 1; the
    // 16-bit units field is promoted to int for %d.
    return KavonUtilities::SafeFormatString("%dx%d units %d", m_crossFeed, m_feedDirection, m_units);
}

}  // namespace pdcore
