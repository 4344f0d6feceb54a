#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/attributes/DataModelIds.h"
#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// Base of every identifier: features, capabilities, list items and values.
// Identifiers are small value objects; comparison never touches a dictionary.
class AttributeId {
public:
    enum AttributeIdEnum : std::int32_t {
        AIDE_FEATURE = 1,
        AIDE_CAPABILITY = 2,
        AIDE_ITEM_ID = 3,
        AIDE_VALUE = 4,
    };

    virtual ~AttributeId() = default;
    virtual bool IsDynamicallyGeneratedAttributeId() const = 0;
    virtual bool ContainsWildcard() const = 0;
    virtual bool IsWildcard() const = 0;
    virtual CKString GetAsSemaString() const = 0;
    virtual std::unique_ptr<AttributeId> Clone() const = 0;
    virtual bool IsEqual(const AttributeId& other) const = 0;
    virtual bool IsEqualWithWildcards(const AttributeId& other) const = 0;
    // Across kinds, orders by kind number (feature < capability < item < value).
    virtual bool LessThan(const AttributeId& other) const = 0;
    virtual CKString GetDumpDisplayString(bool verbose) const = 0;
    virtual void Dump(bool verbose) const;
    // Equal identifiers hash alike, so an index may compare hashes before it calls LessThan.
    virtual std::size_t GetHash() const noexcept { return static_cast<std::size_t>(m_kind); }
    static constexpr std::size_t CombineHash(std::size_t seed, std::size_t value) noexcept {
        return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }

    AttributeIdEnum GetAttributeIdEnum() const noexcept { return m_kind; }
    // "Feature", "Capability", "ItemId", "ValueId"; "UNKNOWN!" otherwise.
    static const char* GetDebugDisplayString(std::int32_t kind) noexcept;

    // The base compares the kind only.
    bool operator==(const AttributeId& other) const noexcept { return m_kind == other.m_kind; }
    bool operator<(const AttributeId& other) const noexcept { return m_kind < other.m_kind; }

protected:
    explicit AttributeId(AttributeIdEnum kind) noexcept : m_kind(kind) {}
    AttributeId(const AttributeId&) = default;
    AttributeId& operator=(const AttributeId&) = default;

private:
    AttributeIdEnum m_kind;
};

// An identifier that can address a setting in a settings store: a feature or a capability.
class SettingId : public AttributeId {
public:
    virtual DataModelIds::tagFeatureEnum GetFeatureEnum() const = 0;
    virtual const AttributeId& GetAttributeId() const = 0;
    virtual AttributeValueEnum GetSyntax() const = 0;
    virtual const AttributeId& GetNestedAttributeId() const = 0;
    virtual CKString GetUniqueName() const = 0;
    virtual AttributeValueEnum GetUniqueSyntax() const = 0;
    virtual DataModelIds::SemaSyntaxEnum GetSemaSyntax() const = 0;
    virtual std::unique_ptr<SettingId> CloneSettingId() const = 0;
    // A copy to share, made in one allocation where the class knows how.
    virtual std::shared_ptr<const SettingId> CloneSharedSettingId() const { return CloneSettingId(); }

    bool IsValidSyntax(AttributeValueEnum syntax) const { return syntax == GetSyntax(); }
    bool IsListOfValuesOfListOfAttributes() const {
        return GetSyntax() == AVTE_LISTOFVALUES && GetUniqueSyntax() == AVTE_LISTOFATTRIBUTES;
    }

protected:
    using AttributeId::AttributeId;
};

// Orderings through pointers, for containers of identifiers.
struct AttributeIdPointerLessThanComparator {
    bool operator()(const AttributeId* a, const AttributeId* b) const { return a->LessThan(*b); }
    bool operator()(const std::shared_ptr<AttributeId>& a, const std::shared_ptr<AttributeId>& b) const {
        return a->LessThan(*b);
    }
};
struct AttributeIdPointerEqualToComparator {
    bool operator()(const AttributeId* a, const AttributeId* b) const { return a->IsEqual(*b); }
    bool operator()(const std::shared_ptr<AttributeId>& a, const std::shared_ptr<AttributeId>& b) const {
        return a->IsEqual(*b);
    }
};

}  // namespace pdcore
