#pragma once

#include <memory>

#include "pdcore/datamodel/attributes/AttributeId.h"

namespace pdcore {

class FeatureDictionaryEntry;
class FeatureIdList;
struct FeatureProperties;

// Names a feature by its enumeration. Everything else about the feature is read from its
// dictionary entry, which is looked up once and cached; the cache takes no part in
// comparison. A FeatureId belongs to the thread that resolved it.
class FeatureId final : public SettingId {
public:
    FeatureId() noexcept : FeatureId(DataModelIds::FEATURE_ANY) {}
    explicit FeatureId(DataModelIds::tagFeatureEnum feature) noexcept : SettingId(AIDE_FEATURE), m_feature(feature) {}
    explicit FeatureId(std::int32_t feature) noexcept : FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)) {}
    // Looks the name up in the feature dictionary (unique names and "-default" names);
    // an unknown name throws ExceptionUnknownKeyRequest.
    explicit FeatureId(const CKString& name);

    // AttributeId
    bool IsDynamicallyGeneratedAttributeId() const override;
    bool ContainsWildcard() const override { return IsWildcard(); }
    bool IsWildcard() const override { return m_feature == DataModelIds::FEATURE_ANY; }
    CKString GetAsSemaString() const override;
    std::unique_ptr<AttributeId> Clone() const override { return std::make_unique<FeatureId>(*this); }
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    std::size_t GetHash() const noexcept override {
        return CombineHash(AIDE_FEATURE, static_cast<std::size_t>(m_feature));
    }
    CKString GetDumpDisplayString(bool verbose) const override;

    // SettingId
    DataModelIds::tagFeatureEnum GetFeatureEnum() const override { return m_feature; }
    const AttributeId& GetAttributeId() const override { return *this; }
    AttributeValueEnum GetSyntax() const override;
    const AttributeId& GetNestedAttributeId() const override;
    CKString GetUniqueName() const override;
    AttributeValueEnum GetUniqueSyntax() const override;
    DataModelIds::SemaSyntaxEnum GetSemaSyntax() const override;
    std::unique_ptr<SettingId> CloneSettingId() const override { return std::make_unique<FeatureId>(*this); }
    std::shared_ptr<const SettingId> CloneSharedSettingId() const override {
        return std::make_shared<const FeatureId>(*this);
    }

    // Identity
    const CKString& GetFeatureLeafName() const;
    const CKString& GetDisplayString() const;
    const CKString& GetUniqueNameForDefaults() const;
    const FeatureIdList& GetFeaturesWithSameValues() const;
    const FeatureDictionaryEntry& GetEntry() const;

    // Properties, each the entry field of the same name.
    DataModelIds::DataModelModeEnum GetMode() const;
    DataModelIds::CapabilitySourceEnum GetCapabilitySourceEnum() const;
    DataModelIds::RequiredEnum GetRequiredEnum() const;
    DataModelIds::MutabilityEnum GetMutabilityEnum() const;
    DataModelIds::StatusEnum GetStatusEnum() const;
    DataModelIds::JtmlCapableEnum GetJtmlCapableEnum() const;
    DataModelIds::CodeDrivenEnum GetCodeDrivenEnum() const;
    DataModelIds::SaveInDevModeEnum GetSaveInDevModeEnum() const;
    DataModelIds::LoadDevModeEnum GetLoadFromDevModeEnum() const;
    DataModelIds::SavedSettingsSupportEnum GetSavedSettingsSupportEnum() const;
    DataModelIds::LoadSettingsSupportEnum GetLoadSettingsSupportEnum() const;
    DataModelIds::SaveDefaultsSupportEnum GetSaveDefaultsSupportEnum() const;
    DataModelIds::LoadDefaultsSupportEnum GetLoadDefaultsSupportEnum() const;
    DataModelIds::DriverDefaultsSupportEnum GetDriverDefaultsSupportEnum() const;
    DataModelIds::StockListParticipateEnum GetStockListParticipateEnum() const;
    DataModelIds::ValidateCapabilitiesEnum GetValidateCapabilitiesEnum() const;
    DataModelIds::KindOfFeatureEnum GetKindOfFeatureEnum() const;
    DataModelIds::ParentFeatureEnum GetParentFeatureTypeEnum() const;
    DataModelIds::ManagedParentEnum GetManagedParentTypeEnum() const;
    DataModelIds::DefaultNameEnum GetDefaultNameEnum() const;

    // Derived tests
    bool IsParentFeature() const { return GetParentFeatureTypeEnum() != DataModelIds::PFE_NOT_A_PARENT; }
    bool IsImpliedParentFeature() const { return GetParentFeatureTypeEnum() == DataModelIds::PFE_IMPLIED_PARENT; }
    bool IsContextParentFeature() const;
    bool IsSemaContextFeature() const { return GetParentFeatureTypeEnum() == DataModelIds::PFE_SEMA_CONTEXT_PARENT; }
    bool AreDynamicallyGeneratedValuesAllowed() const { return GetSyntax() == AVTE_OPTION; }

    // Relations
    // The feature this element entry lies in (the first component of its path); for a plain
    // feature, the root feature.
    FeatureId GetParentFeature() const;
    // "<unique name>-context" when such a feature exists.
    std::unique_ptr<FeatureId> TryToGetCorrespondingContextFeature() const;
    // For "<name>-context", the feature named "<name>" when it exists.
    std::unique_ptr<FeatureId> TryToGetParentFeatureCorrespondingToThisContextFeature() const;
    CKString GetUniqueNameForSemaContextFeatureCorrespondingToThisFeature() const;
    CKString GetUniqueNameForFeatureCorrespondingToThisSemaContextFeature() const;
    static const char* GetSemaContextFeatureSuffix() noexcept { return "-context"; }

    // Static services
    static bool DoesFeatureIdExist(const CKString& name);
    static bool DoesFeatureIdExist(DataModelIds::tagFeatureEnum feature);
    // A shared immutable FeatureId of the calling thread.
    static const FeatureId& GetConstantFeatureId(DataModelIds::tagFeatureEnum feature);
    static CKString GetFeatureEnumDumpString(DataModelIds::tagFeatureEnum feature, bool verbose);
    // Creates a feature at run time (see FeatureDictionary for where it goes). A requested
    // enumeration of 1 lets the system choose; a taken one is replaced from the same range.
    // When a feature of that name exists already, that feature is returned unchanged.
    static FeatureId CreateNewFeature(const CKString& name, const FeatureProperties& properties,
                                      const FeatureIdList& featuresWithSameValues,
                                      DataModelIds::tagFeatureEnum requested = DataModelIds::FEATURE_ANY,
                                      const CKString& displayString = {});
    // Next number from the public (734 ...) or private (1990 ...) range; public requests move to
    // the private range once the public one is used up.
    static DataModelIds::tagFeatureEnum GenerateFeatureEnum(bool privateRange);

    friend bool operator==(const FeatureId& a, const FeatureId& b) noexcept { return a.m_feature == b.m_feature; }
    friend bool operator<(const FeatureId& a, const FeatureId& b) noexcept { return a.m_feature < b.m_feature; }

private:
    mutable const FeatureDictionaryEntry* m_entry = nullptr;
    DataModelIds::tagFeatureEnum m_feature;
};

}  // namespace pdcore
