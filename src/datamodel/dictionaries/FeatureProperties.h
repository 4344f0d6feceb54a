#pragma once

#include <array>

#include "pdcore/datamodel/attributes/AttributeValueEnum.h"
#include "pdcore/datamodel/attributes/DataModelIds.h"

namespace pdcore {

// The fixed description of a feature, in the order the feature tables give it.
struct FeatureProperties {
    AttributeValueEnum syntax;
    DataModelIds::DataModelModeEnum mode;
    DataModelIds::CapabilitySourceEnum capabilitySource;
    DataModelIds::RequiredEnum required;
    DataModelIds::MutabilityEnum mutability;
    DataModelIds::StatusEnum status;
    DataModelIds::JtmlCapableEnum jtmlCapable;
    DataModelIds::CodeDrivenEnum codeDriven;
    DataModelIds::SaveInDevModeEnum saveInDevMode;
    DataModelIds::LoadDevModeEnum loadFromDevMode;
    DataModelIds::SavedSettingsSupportEnum savedSettingsSupport;
    DataModelIds::LoadSettingsSupportEnum loadSettingsSupport;
    DataModelIds::SaveDefaultsSupportEnum saveDefaultsSupport;
    DataModelIds::LoadDefaultsSupportEnum loadDefaultsSupport;
    DataModelIds::DriverDefaultsSupportEnum driverDefaultsSupport;
    DataModelIds::StockListParticipateEnum stockListParticipate;
    DataModelIds::ValidateCapabilitiesEnum validateCapabilities;
    DataModelIds::KindOfFeatureEnum kindOfFeature;
    DataModelIds::ParentFeatureEnum parentFeatureType;
    DataModelIds::ManagedParentEnum managedParentType;
    DataModelIds::DefaultNameEnum defaultName;
    DataModelIds::SemaSyntaxEnum semaSyntax;

    bool operator==(const FeatureProperties&) const = default;

    // The 21 numbers of a table row (syntax first, default name last) and the semantic syntax.
    static FeatureProperties FromRow(const int (&numbers)[21], int semaSyntax);
    // The 21 numbers of the table row, the inverse of FromRow (semantic syntax aside).
    std::array<int, 21> ToRow() const noexcept;
};

}  // namespace pdcore
