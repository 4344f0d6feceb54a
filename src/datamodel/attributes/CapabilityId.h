/*
 * Declares the capability identifier, a setting id keyed by a feature number and a capability type
 * number, with a lazily cached pointer to its dictionary entry. Identity, ordering and hashing use
 * only the two numbers, so copies with and without a cached entry behave alike, while the
 * entry-backed getters resolve through GetEntry. The default id is the full wildcard.
 */
#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"

namespace pdcore {

class CapabilityDictionaryEntry;

// Names one kind of support information of a feature: (feature, capability type).
class CapabilityId final : public SettingId {
public:
    // (FEATURE_ANY, CAPTYPE_ANY) is what IsWildcard reports true for, and under
    // IsEqualWithWildcards it matches every capability id.
    CapabilityId() noexcept : CapabilityId(DataModelIds::FEATURE_ANY, DataModelIds::CAPTYPE_ANY) {}
    // Stores the pair without consulting the dictionary, so nothing here can throw; a pair with no
    // entry only shows when an entry-backed getter runs.
    CapabilityId(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type) noexcept
        : SettingId(AIDE_CAPABILITY), m_feature(feature), m_type(type) {}
    // By capability name ("copies-supported"); unknown names throw ExceptionUnknownKeyRequest.
    explicit CapabilityId(const CKString& capabilityName);
    // By feature name and capability type keyword ("copies", "range").
    CapabilityId(const CKString& featureName, const CKString& typeName);

    // AttributeId
    bool IsDynamicallyGeneratedAttributeId() const override;
    bool ContainsWildcard() const override;
    bool IsWildcard() const override;
    CKString GetAsSemaString() const override;
    // The implicit copy carries the cached entry pointer along, so a cloned id does not repeat the
    // lookup.
    std::unique_ptr<AttributeId> Clone() const override { return std::make_unique<CapabilityId>(*this); }
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    // Mixes the kind number, then feature, then type, so ids equal under operator== hash alike;
    // wildcard matching is not reflected in the hash.
    std::size_t GetHash() const noexcept override {
        return CombineHash(CombineHash(AIDE_CAPABILITY, static_cast<std::size_t>(m_feature)),
                           static_cast<std::size_t>(m_type));
    }
    CKString GetDumpDisplayString(bool verbose) const override;

    // SettingId
    DataModelIds::tagFeatureEnum GetFeatureEnum() const override { return m_feature; }
    // A capability id is its own attribute id; GetNestedAttributeId gives the entry's attribute id
    // instead.
    const AttributeId& GetAttributeId() const override { return *this; }
    AttributeValueEnum GetSyntax() const override;
    const AttributeId& GetNestedAttributeId() const override;
    CKString GetUniqueName() const override;
    AttributeValueEnum GetUniqueSyntax() const override;
    DataModelIds::SemaSyntaxEnum GetSemaSyntax() const override;
    std::unique_ptr<SettingId> CloneSettingId() const override { return std::make_unique<CapabilityId>(*this); }
    std::shared_ptr<const SettingId> CloneSharedSettingId() const override {
        return std::make_shared<const CapabilityId>(*this);
    }

    FeatureId GetFeatureId() const { return FeatureId(m_feature); }
    DataModelIds::CapabilityTypeEnum GetCapabilityTypeEnum() const noexcept { return m_type; }
    // Keywords exist only for 24001 to 24010, so the three state types give UNKNOWN! here.
    const char* GetCapabilityTypeString() const noexcept { return DataModelIds::GetCapabilityTypeString(m_type); }
    const char* GetCapTypeDebugDisplayString() const noexcept { return DataModelIds::GetDebugDisplayString(m_type); }
    DataModelIds::SpecScopeEnum GetSpecScopeEnum() const;
    const CapabilityDictionaryEntry& GetEntry() const;

    static bool DoesCapabilityIdExist(DataModelIds::tagFeatureEnum feature, DataModelIds::CapabilityTypeEnum type);
    static bool DoesCapabilityIdExist(const CKString& capabilityName);
    // The reference points into a per-thread cache, so it is valid only on the calling thread and
    // only while that thread lives.
    static const CapabilityId& GetConstantCapabilityId(DataModelIds::tagFeatureEnum feature,
                                                       DataModelIds::CapabilityTypeEnum type);
    // The capability types registered for a feature, in dictionary order.
    static std::vector<DataModelIds::CapabilityTypeEnum> GetCapabilityTypes(DataModelIds::tagFeatureEnum feature);
    // Creates the capability entries a run-time feature needs and lacks.
    static void EnsureCapabilityIdsExistForFeature(const FeatureId& feature);

    friend bool operator==(const CapabilityId& a, const CapabilityId& b) noexcept {
        return a.m_feature == b.m_feature && a.m_type == b.m_type;
    }
    friend bool operator<(const CapabilityId& a, const CapabilityId& b) noexcept {
        // Orders by feature, then by type: (5, 24009) comes before (6, 24002).
        return a.m_feature != b.m_feature ? a.m_feature < b.m_feature : a.m_type < b.m_type;
    }

private:
    // Null until GetEntry runs, except after the name constructor, which fills it at once; never
    // compared or hashed.
    mutable const CapabilityDictionaryEntry* m_entry = nullptr;
    DataModelIds::tagFeatureEnum m_feature;
    DataModelIds::CapabilityTypeEnum m_type;
};

}  // namespace pdcore
