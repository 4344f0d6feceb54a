#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Kinds of value an attribute-bytes item can carry. The numbers are the type tags written
// into encoded lists; never renumber them.
enum class AttributeBytesValueType : std::uint8_t {
    Option = 1,
    Integer = 2,
    Dimension = 3,
    String = 4,
    Boolean = 5,
    Range = 6,
    RangeOfDimension = 7,
    Resolution = 8,
    List = 9,
};

// Base of the value half of an attribute-bytes item. Every value carries the "specified"
// flag. Equality is structural: same kind, same flag, same content (a dimension in another
// unit is a different value here, because it encodes differently).
class AttributeBytesValueBase {
public:
    virtual ~AttributeBytesValueBase() = default;

    AttributeBytesValueType GetValueType() const noexcept { return m_type; }
    bool IsSpecified() const noexcept { return m_isSpecified; }
    void SetIsSpecified(bool isSpecified) noexcept { m_isSpecified = isSpecified; }

    virtual std::unique_ptr<AttributeBytesValueBase> Clone() const = 0;
    // Short diagnostic text such as "Integer(42, specified)".
    CKString GetDumpString() const;

    // The value as the given concrete class, or nullptr when it is of another kind.
    template <class T>
    const T* GetAs() const noexcept {
        return dynamic_cast<const T*>(this);
    }

    friend bool operator==(const AttributeBytesValueBase& a, const AttributeBytesValueBase& b) {
        return a.m_type == b.m_type && a.m_isSpecified == b.m_isSpecified && a.HasSameContent(b);
    }

    static const char* GetValueTypeName(AttributeBytesValueType type) noexcept;

protected:
    AttributeBytesValueBase(AttributeBytesValueType type, bool isSpecified) noexcept
        : m_type(type), m_isSpecified(isSpecified) {}
    // Copying belongs to Clone; protected so that a base cannot be sliced.
    AttributeBytesValueBase(const AttributeBytesValueBase&) = default;
    AttributeBytesValueBase& operator=(const AttributeBytesValueBase&) = default;

    // Only called with a value of the same kind.
    virtual bool HasSameContent(const AttributeBytesValueBase& other) const = 0;
    // The content part of the dump text, without kind and flag.
    virtual CKString GetContentDumpString() const = 0;

private:
    AttributeBytesValueType m_type;
    bool m_isSpecified;
};

}  // namespace pdcore
