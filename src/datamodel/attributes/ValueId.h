#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/AttributeId.h"

namespace pdcore {

class FeatureId;
class FeatureIdList;
class ValueDictionaryEntry;

// Names one value of an option feature by its enumeration.
class ValueId final : public AttributeId {
public:
    ValueId() noexcept : ValueId(DataModelIds::VALUE_ANY) {}
    explicit ValueId(DataModelIds::tagValueEnum value) noexcept : AttributeId(AIDE_VALUE), m_value(value) {}
    explicit ValueId(std::int32_t value) noexcept : ValueId(static_cast<DataModelIds::tagValueEnum>(value)) {}
    // The value of that feature with that name; unknown names throw ExceptionUnknownKeyRequest.
    ValueId(const FeatureId& feature, const CKString& name);

    // AttributeId
    bool IsDynamicallyGeneratedAttributeId() const override { return m_value >= DataModelIds::VALUE_FIRST_DYNAMIC; }
    bool ContainsWildcard() const override { return IsWildcard(); }
    bool IsWildcard() const override { return m_value == DataModelIds::VALUE_ANY; }
    CKString GetAsSemaString() const override { return GetValueName(); }
    std::unique_ptr<AttributeId> Clone() const override { return std::make_unique<ValueId>(*this); }
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    std::size_t GetHash() const noexcept override { return CombineHash(AIDE_VALUE, static_cast<std::size_t>(m_value)); }
    CKString GetDumpDisplayString(bool verbose) const override;

    DataModelIds::tagValueEnum GetValueEnum() const noexcept { return m_value; }
    const CKString& GetValueName() const;
    const CKString& GetDisplayString() const;
    void ChangeAssociatedDisplayString(const CKString& displayString) const;
    AttributeValueEnum GetSyntax() const;
    const FeatureIdList& GetAssociatedFeatures() const;
    bool IsAssociatedWithThisFeature(const FeatureId& feature) const;
    bool IsAssociatedWithAnyFeature() const;
    const ValueDictionaryEntry& GetEntry() const;

    // The value of that feature with that name, created when missing.
    static ValueId GetValueIdForStringValue(const FeatureId& feature, const CKString& name,
                                            const CKString& displayString = {});
    // Creates a value of the feature (or returns the existing one of that name). A requested
    // enumeration of 5001, or one already taken, is replaced by a generated one.
    static ValueId CreateNewValue(const FeatureId& feature, const CKString& name, const CKString& displayString = {},
                                  DataModelIds::tagValueEnum requested = DataModelIds::VALUE_ANY);
    static bool DoesValueIdExist(const FeatureId& feature, const CKString& name);
    static bool DoesValueIdExist(DataModelIds::tagValueEnum value);
    // Makes every value of a also a value of b, and the other way round.
    static void ShareValuesBetweenTheseFeatures(const FeatureId& a, const FeatureId& b);
    // Makes every value of source also a value of target.
    static void AssociateFeatureWithValues(const FeatureId& target, const FeatureId& source);
    // "'a', 'b', 'c'" from the values' names.
    static CKString GetSemaDisplayStringForValueList(const std::vector<ValueId>& values);
    static DataModelIds::tagValueEnum GenerateValueEnum();

    friend bool operator==(const ValueId& a, const ValueId& b) noexcept { return a.m_value == b.m_value; }
    friend bool operator<(const ValueId& a, const ValueId& b) noexcept { return a.m_value < b.m_value; }

private:
    mutable const ValueDictionaryEntry* m_entry = nullptr;
    DataModelIds::tagValueEnum m_value;
};

// The position of an item in a list-of-values setting.
class ListOfValuesItemId final : public AttributeId {
public:
    explicit ListOfValuesItemId(std::uint32_t index = 0) noexcept : AttributeId(AIDE_ITEM_ID), m_index(index) {}

    bool IsDynamicallyGeneratedAttributeId() const override { return false; }
    bool ContainsWildcard() const override { return false; }
    bool IsWildcard() const override { return false; }
    CKString GetAsSemaString() const override { return CKString("value"); }
    std::unique_ptr<AttributeId> Clone() const override { return std::make_unique<ListOfValuesItemId>(*this); }
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override { return IsEqual(other); }
    bool LessThan(const AttributeId& other) const override;
    std::size_t GetHash() const noexcept override { return CombineHash(AIDE_ITEM_ID, m_index); }
    CKString GetDumpDisplayString(bool verbose) const override;

    std::uint32_t GetItemIndex() const noexcept { return m_index; }
    void SetItemIndex(std::uint32_t index) noexcept { m_index = index; }

    friend bool operator==(const ListOfValuesItemId& a, const ListOfValuesItemId& b) noexcept {
        return a.m_index == b.m_index;
    }
    friend bool operator<(const ListOfValuesItemId& a, const ListOfValuesItemId& b) noexcept {
        return a.m_index < b.m_index;
    }

private:
    std::uint32_t m_index;
};

}  // namespace pdcore
