/*
 * Declares the seven concrete identifier classes, one for each AttributeBytesIdType tag. Each
 * constructor passes its fixed tag to the base, so an object's kind always matches its class. Each
 * class stores one or two content fields, which have getters but no setters. Copying is public on
 * these classes, which their Clone relies on, while the base keeps copying protected. Equality,
 * hashing and dump text are defined out of line, and they must use the same fields so that lists
 * indexed by hash find equal ids.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/platform/attributebytes/AttributeBytesIdBase.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A feature known to the dictionaries, by its enumerator.
class AttributeBytesFeatureId final : public AttributeBytesIdBase {
public:
    // Any int32 is accepted; nothing here checks that it names a real feature.
    explicit AttributeBytesFeatureId(std::int32_t featureId) noexcept
        : AttributeBytesIdBase(AttributeBytesIdType::FeatureId), m_featureId(featureId) {}
    // Public copying lets Clone call make_unique on the concrete type, while copying through a
    // base reference stays blocked.
    AttributeBytesFeatureId(const AttributeBytesFeatureId&) = default;
    AttributeBytesFeatureId& operator=(const AttributeBytesFeatureId&) = default;

    std::int32_t GetFeatureId() const noexcept { return m_featureId; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    // The only content that is compared, hashed and dumped for this kind.
    std::int32_t m_featureId;
};

// A feature created at run time, known only by its keyword.
class AttributeBytesNewFeatureId final : public AttributeBytesIdBase {
public:
    // Takes the keyword by value and moves it in, so a caller passing an rvalue avoids a second
    // copy. An empty keyword is not rejected.
    explicit AttributeBytesNewFeatureId(CKString keyword)
        : AttributeBytesIdBase(AttributeBytesIdType::NewFeatureId), m_keyword(std::move(keyword)) {}
    AttributeBytesNewFeatureId(const AttributeBytesNewFeatureId&) = default;
    AttributeBytesNewFeatureId& operator=(const AttributeBytesNewFeatureId&) = default;

    // Returns a reference into this id, which is valid only as long as the id lives.
    const CKString& GetNewFeatureId() const noexcept { return m_keyword; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    CKString m_keyword;
};

// A capability of a known feature: the feature's enumerator and the capability type.
class AttributeBytesCapabilityId final : public AttributeBytesIdBase {
public:
    // Two ids with the same feature but different capability types are distinct, because both
    // fields count in equality and in the hash.
    AttributeBytesCapabilityId(std::int32_t featureId, std::int16_t capabilityType) noexcept
        : AttributeBytesIdBase(AttributeBytesIdType::CapabilityId),
          m_featureId(featureId),
          m_capabilityType(capabilityType) {}
    AttributeBytesCapabilityId(const AttributeBytesCapabilityId&) = default;
    AttributeBytesCapabilityId& operator=(const AttributeBytesCapabilityId&) = default;

    std::int32_t GetFeatureId() const noexcept { return m_featureId; }
    std::int16_t GetCapabilityTypeEnum() const noexcept { return m_capabilityType; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    std::int32_t m_featureId;
    // Kept as int16. It is converted to size_t for hashing and promoted to int when formatted with
    // %d.
    std::int16_t m_capabilityType;
};

// A capability of a run-time feature: the feature's keyword and the capability type.
class AttributeBytesNewCapabilityId final : public AttributeBytesIdBase {
public:
    // Keyed by the feature keyword rather than its enumerator. It never equals a CapabilityId,
    // even for the same feature, since the kinds differ.
    AttributeBytesNewCapabilityId(CKString featureKeyword, std::int16_t capabilityType)
        : AttributeBytesIdBase(AttributeBytesIdType::NewCapabilityId),
          m_keyword(std::move(featureKeyword)),
          m_capabilityType(capabilityType) {}
    AttributeBytesNewCapabilityId(const AttributeBytesNewCapabilityId&) = default;
    AttributeBytesNewCapabilityId& operator=(const AttributeBytesNewCapabilityId&) = default;

    // Returns the keyword of the owning feature, the same field that the hash and equality use.
    const CKString& GetNewFeatureId() const noexcept { return m_keyword; }
    std::int16_t GetCapabilityTypeEnum() const noexcept { return m_capabilityType; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    CKString m_keyword;
    std::int16_t m_capabilityType;
};

// A value known to the dictionaries, by its enumerator.
class AttributeBytesValueId final : public AttributeBytesIdBase {
public:
    // Any int32 is accepted as the value enumerator, without a range check.
    explicit AttributeBytesValueId(std::int32_t valueId) noexcept
        : AttributeBytesIdBase(AttributeBytesIdType::ValueId), m_valueId(valueId) {}
    AttributeBytesValueId(const AttributeBytesValueId&) = default;
    AttributeBytesValueId& operator=(const AttributeBytesValueId&) = default;

    std::int32_t GetValueId() const noexcept { return m_valueId; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    std::int32_t m_valueId;
};

// A value created at run time, known only by its keyword.
class AttributeBytesNewValueId final : public AttributeBytesIdBase {
public:
    // Moves the keyword in. Equality and hash depend only on this text, so two values with the
    // same keyword are the same id.
    explicit AttributeBytesNewValueId(CKString keyword)
        : AttributeBytesIdBase(AttributeBytesIdType::NewValueId), m_keyword(std::move(keyword)) {}
    AttributeBytesNewValueId(const AttributeBytesNewValueId&) = default;
    AttributeBytesNewValueId& operator=(const AttributeBytesNewValueId&) = default;

    const CKString& GetNewValueId() const noexcept { return m_keyword; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    CKString m_keyword;
};

// An item of a list of values, by its position.
class AttributeBytesListOfValuesItemId final : public AttributeBytesIdBase {
public:
    // The index is only stored; nothing here bounds it against the size of any list.
    explicit AttributeBytesListOfValuesItemId(std::uint32_t index) noexcept
        : AttributeBytesIdBase(AttributeBytesIdType::ListOfValuesItemId), m_index(index) {}
    AttributeBytesListOfValuesItemId(const AttributeBytesListOfValuesItemId&) = default;
    AttributeBytesListOfValuesItemId& operator=(const AttributeBytesListOfValuesItemId&) = default;

    std::uint32_t GetIndexValue() const noexcept { return m_index; }

    std::unique_ptr<AttributeBytesIdBase> Clone() const override;
    std::size_t GetHash() const noexcept override;
    CKString GetDumpString() const override;

protected:
    bool HasSameContent(const AttributeBytesIdBase& other) const noexcept override;

private:
    // Unsigned, so it is dumped with %u and converted to size_t for hashing without sign
    // extension.
    std::uint32_t m_index;
};

}  // namespace pdcore
