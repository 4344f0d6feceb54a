/*
 * Declares one final value class for each plain kind: integer, dimension, string, boolean, integer
 * range, dimension range and resolution. Each constructor hands its fixed AttributeBytesValueType
 * tag and the specified flag to the base, so the tag always matches the concrete class, which
 * GetAs and the base operator== rely on. Copying is public and defaulted here, unlike in the base,
 * and each Clone uses it to make a heap copy. After construction only copy assignment changes the
 * content; the base flag can still be set on its own.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesValueBase.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/Dimension.h"

// The attribute-bytes values that hold plain data (everything but options and lists).
namespace pdcore {

// Holds a signed 32-bit integer; negative numbers are kept and are dumped with their sign.
class AttributeBytesIntegerValue final : public AttributeBytesValueBase {
public:
    AttributeBytesIntegerValue(std::int32_t value, bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::Integer, isSpecified), m_value(value) {}
    AttributeBytesIntegerValue(const AttributeBytesIntegerValue&) = default;
    AttributeBytesIntegerValue& operator=(const AttributeBytesIntegerValue&) = default;

    std::int32_t GetValue() const noexcept { return m_value; }
    // Returns a new heap copy of the whole value, kind and specified flag included.
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    std::int32_t m_value;
};

// Equality compares unit and number separately, so a copy converted to another unit is not equal
// to the original even when the length is the same.
class AttributeBytesDimensionValue final : public AttributeBytesValueBase {
public:
    AttributeBytesDimensionValue(const Dimension& value, bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::Dimension, isSpecified), m_value(value) {}
    AttributeBytesDimensionValue(const AttributeBytesDimensionValue&) = default;
    AttributeBytesDimensionValue& operator=(const AttributeBytesDimensionValue&) = default;

    const Dimension& GetValue() const noexcept { return m_value; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    // Stored by value, so later changes to the caller's Dimension do not reach this object.
    Dimension m_value;
};

class AttributeBytesStringValue final : public AttributeBytesValueBase {
public:
    // Takes the string by value and moves it in, so a caller passing a temporary avoids a second
    // copy.
    AttributeBytesStringValue(CKString value, bool isSpecified)
        : AttributeBytesValueBase(AttributeBytesValueType::String, isSpecified), m_value(std::move(value)) {}
    AttributeBytesStringValue(const AttributeBytesStringValue&) = default;
    AttributeBytesStringValue& operator=(const AttributeBytesStringValue&) = default;

    // Returns a reference into this object, which dangles once the value is destroyed.
    const CKString& GetValue() const noexcept { return m_value; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    CKString m_value;
};

// Holds a plain true or false; whether it was set at all is the separate base flag.
class AttributeBytesBooleanValue final : public AttributeBytesValueBase {
public:
    AttributeBytesBooleanValue(bool value, bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::Boolean, isSpecified), m_value(value) {}
    AttributeBytesBooleanValue(const AttributeBytesBooleanValue&) = default;
    AttributeBytesBooleanValue& operator=(const AttributeBytesBooleanValue&) = default;

    bool GetValue() const noexcept { return m_value; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    bool m_value;
};

// A range of integers, kept exactly as given (the bounds are not reordered).
class AttributeBytesRangeValue final : public AttributeBytesValueBase {
public:
    AttributeBytesRangeValue(std::int32_t lowerBound, std::int32_t upperBound, bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::Range, isSpecified),
          m_lowerBound(lowerBound),
          m_upperBound(upperBound) {}
    AttributeBytesRangeValue(const AttributeBytesRangeValue&) = default;
    AttributeBytesRangeValue& operator=(const AttributeBytesRangeValue&) = default;

    // Reads back exactly what was passed, even when it is larger than the upper bound.
    std::int32_t GetLowerBound() const noexcept { return m_lowerBound; }
    std::int32_t GetUpperBound() const noexcept { return m_upperBound; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    std::int32_t m_lowerBound;
    std::int32_t m_upperBound;
};

// A range of lengths, kept exactly as given (the bounds are not reordered).
class AttributeBytesRangeOfDimensionValue final : public AttributeBytesValueBase {
public:
    // Both bounds are copied in; nothing requires them to share a unit, and equality checks each
    // bound's unit on its own.
    AttributeBytesRangeOfDimensionValue(const Dimension& lowerBound, const Dimension& upperBound,
                                        bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::RangeOfDimension, isSpecified),
          m_lowerBound(lowerBound),
          m_upperBound(upperBound) {}
    AttributeBytesRangeOfDimensionValue(const AttributeBytesRangeOfDimensionValue&) = default;
    AttributeBytesRangeOfDimensionValue& operator=(const AttributeBytesRangeOfDimensionValue&) = default;

    const Dimension& GetLowerBound() const noexcept { return m_lowerBound; }
    const Dimension& GetUpperBound() const noexcept { return m_upperBound; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    Dimension m_lowerBound;
    Dimension m_upperBound;
};

// Holds two 32-bit counts and a 16-bit units field; the constructor takes them in the order
// crossFeed, feedDirection, units, which is also the dump order.
class AttributeBytesResolutionValue final : public AttributeBytesValueBase {
public:
    AttributeBytesResolutionValue(std::int32_t crossFeed, std::int32_t feedDirection, std::int16_t units,
                                  bool isSpecified) noexcept
        : AttributeBytesValueBase(AttributeBytesValueType::Resolution, isSpecified),
          m_crossFeed(crossFeed),
          m_feedDirection(feedDirection),
          m_units(units) {}
    AttributeBytesResolutionValue(const AttributeBytesResolutionValue&) = default;
    AttributeBytesResolutionValue& operator=(const AttributeBytesResolutionValue&) = default;

    std::int32_t GetCrossFeed() const noexcept { return m_crossFeed; }
    std::int32_t GetFeedDirection() const noexcept { return m_feedDirection; }
    std::int16_t GetUnits() const noexcept { return m_units; }
    std::unique_ptr<AttributeBytesValueBase> Clone() const override;

protected:
    bool HasSameContent(const AttributeBytesValueBase& other) const override;
    CKString GetContentDumpString() const override;

private:
    std::int32_t m_crossFeed;
    std::int32_t m_feedDirection;
    // Only 16 bits wide, so a wider int passed to the constructor is narrowed by the implicit
    // conversion; for example 70000 becomes 4464.
    std::int16_t m_units;
};

}  // namespace pdcore
