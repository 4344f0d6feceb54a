#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Kinds of identifier an attribute-bytes item can carry. The numbers are the type tags
// written into encoded lists; never renumber them.
enum class AttributeBytesIdType : std::uint8_t {
    FeatureId = 1,
    NewFeatureId = 2,
    CapabilityId = 3,
    NewCapabilityId = 4,
    ValueId = 5,
    NewValueId = 6,
    ListOfValuesItemId = 7,
};

// Base of the identifier half of an attribute-bytes item. Two ids are equal when they are
// of the same kind and hold the same content.
class AttributeBytesIdBase {
public:
    virtual ~AttributeBytesIdBase() = default;

    AttributeBytesIdType GetIdType() const noexcept { return m_type; }
    virtual std::unique_ptr<AttributeBytesIdBase> Clone() const = 0;
    // Consistent with equality; used to index lists by id.
    virtual std::size_t GetHash() const noexcept = 0;
    // Short diagnostic text such as "FeatureId(12)".
    virtual CKString GetDumpString() const = 0;

    // The id as the given concrete class, or nullptr when it is of another kind.
    template <class T>
    const T* GetAs() const noexcept {
        return dynamic_cast<const T*>(this);
    }

    friend bool operator==(const AttributeBytesIdBase& a, const AttributeBytesIdBase& b) {
        return a.m_type == b.m_type && a.HasSameContent(b);
    }

    static const char* GetIdTypeName(AttributeBytesIdType type) noexcept;

protected:
    explicit AttributeBytesIdBase(AttributeBytesIdType type) noexcept : m_type(type) {}
    // Copying belongs to Clone; protected so that a base cannot be sliced.
    AttributeBytesIdBase(const AttributeBytesIdBase&) = default;
    AttributeBytesIdBase& operator=(const AttributeBytesIdBase&) = default;

    // Only called with an id of the same kind.
    virtual bool HasSameContent(const AttributeBytesIdBase& other) const noexcept = 0;

private:
    AttributeBytesIdType m_type;
};

}  // namespace pdcore
