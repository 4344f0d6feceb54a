#include <gtest/gtest.h>

#include "pdcore/datamodel/attributes/FeatureIdList.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionaryEntry.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// A run-time feature with chosen properties, built from those of "copies".
FeatureId MakeFeature(const char* name, void (*adjust)(FeatureProperties&)) {
    FeatureProperties properties = FeatureId(43).GetEntry().GetProperties();
    adjust(properties);
    return FeatureId::CreateNewFeature(CKString(name), properties, FeatureIdList());
}

}  // namespace

TEST(FeaturePoliciesTest, ModeRulesForSavedSettingsAndDriverDefaults) {
    const FeatureId both = MakeFeature("vndr-test-policy-both-modes", [](FeatureProperties& p) {
        p.mode = DM_MODE_DOC_AND_DEVICE;
        p.driverDefaultsSupport = DDSE_DRIVER_DEFAULTS_AFFECTS;
        p.savedSettingsSupport = SSSE_ADD_TO_SAVED_SETTINGS;
    });
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    EXPECT_TRUE(policies.IsAffectedByDriverDefaults(both, DM_MODE_DOC_AND_DEVICE));
    EXPECT_FALSE(policies.IsAffectedByDriverDefaults(both, DM_MODE_DOCUMENT));
    EXPECT_FALSE(policies.IsAffectedByDriverDefaults(both, DM_MODE_DEVICE));
    for (const auto asked : {DM_MODE_DOCUMENT, DM_MODE_DEVICE, DM_MODE_DOC_AND_DEVICE}) {
        EXPECT_TRUE(policies.IsSavedInSavedSettings(both, asked));
    }
    const FeatureId copies(43);  // document mode
    EXPECT_TRUE(policies.IsAffectedByDriverDefaults(copies, DM_MODE_DOCUMENT));
    EXPECT_FALSE(policies.IsAffectedByDriverDefaults(copies, DM_MODE_DEVICE));
    EXPECT_FALSE(policies.IsSavedInSavedSettings(copies, DM_MODE_DEVICE));
}

TEST(FeaturePoliciesTest, MayBeImmutableDependsOnTheDataModelMode) {
    const FeatureId documentOnly = MakeFeature("vndr-test-policy-may-be-immutable", [](FeatureProperties& p) {
        p.mode = DM_MODE_DOCUMENT;
        p.mutability = ME_MAY_BE_IMMUTABLE;
    });
    EXPECT_TRUE(FeaturePolicies(DM_MODE_DEVICE).IsImmutable(documentOnly));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DOCUMENT).IsImmutable(documentOnly));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DEVICE).AreConstraintsInvolvingFeatureAllowed(documentOnly));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DEVICE).IsImmutable(FeatureId(43)) &&
                 FeatureId(43).GetMutabilityEnum() == ME_ALWAYS_MUTABLE);
}

TEST(FeaturePoliciesTest, TransactabilityOfPaths) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    const FeatureId status =
        MakeFeature("vndr-test-policy-status", [](FeatureProperties& p) { p.status = SE_IS_STATUS; });
    const FeatureId codeDriven =
        MakeFeature("vndr-test-policy-code-driven", [](FeatureProperties& p) { p.codeDriven = CDE_IS_CODE_DRIVEN; });
    EXPECT_TRUE(policies.IsTransactable(FeatureIdWithContext(FeatureId(FEATURE_ROOT))));
    EXPECT_TRUE(policies.IsTransactable(FeatureIdWithContext(FeatureId(43))));
    EXPECT_FALSE(policies.IsTransactable(FeatureIdWithContext(status)));
    EXPECT_FALSE(policies.IsTransactable(FeatureIdWithContext(codeDriven)));
    EXPECT_FALSE(policies.IsTransactable(
        CapabilityIdWithContext(CapabilityId(static_cast<tagFeatureEnum>(43), CAPTYPE_INT_RANGE))));
}

TEST(FeaturePoliciesTest, JtmlAndValidationRules) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    const FeatureId colorMode(9);  // jtml none, validated
    EXPECT_FALSE(policies.IsImportJtmlCapable(colorMode));
    EXPECT_FALSE(policies.IsPrintedJtmlCapable_ThisDoesNotConsiderCapabilities(colorMode));
    EXPECT_TRUE(policies.IsExportJtmlCapable(FeatureId(43)));
    const FeatureId effectiveOnly = MakeFeature("vndr-test-policy-effective", [](FeatureProperties& p) {
        p.validateCapabilities = VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL;
    });
    FeatureIdWithContext inEffective{FeatureId(477)};
    inEffective.PushFeature(effectiveOnly);
    EXPECT_TRUE(policies.IsSupportForFeatureValidated(inEffective));
    EXPECT_FALSE(policies.IsSupportForFeatureValidated(FeatureIdWithContext(effectiveOnly)));
    EXPECT_TRUE(policies.AreValuesForFeatureValidated(FeatureIdWithContext(FeatureId(43))));
}
