/*
 * Tests FeaturePolicies, which answers policy questions about a feature for a data model in a
 * given mode: driver defaults, saved and device settings, immutability, transactions, JTML,
 * validation, managed parents and mode mismatches. Real features come from the feature dictionary,
 * and 43 serves as a document-mode, always mutable feature, as the asserts check. The other cases
 * use run-time features that MakeFeature builds from the properties of 43 with one or two fields
 * changed, each under its own vndr-test-policy- name.
 */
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
    // Starting from the properties of 43 keeps every field that is not adjusted at a real value,
    // so each feature differs only in what its test checks.
    FeatureProperties properties = FeatureId(43).GetEntry().GetProperties();
    adjust(properties);
    return FeatureId::CreateNewFeature(CKString(name), properties, FeatureIdList());
}

}  // namespace

// Driver defaults affect the doc-and-device feature only when DM_MODE_DOC_AND_DEVICE is asked, not
// document or device alone, while saved settings include that feature for every mode asked.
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
    // 43 is affected by driver defaults when document mode is asked and not when device mode is
    // asked, and it is not saved in saved settings for device mode.
    const FeatureId copies(43);  // document mode
    EXPECT_TRUE(policies.IsAffectedByDriverDefaults(copies, DM_MODE_DOCUMENT));
    EXPECT_FALSE(policies.IsAffectedByDriverDefaults(copies, DM_MODE_DEVICE));
    EXPECT_FALSE(policies.IsSavedInSavedSettings(copies, DM_MODE_DEVICE));
}

// ME_MAY_BE_IMMUTABLE makes a document-only feature immutable in a device model but not in a
// document model. In that device model, constraints involving the feature are also not allowed.
TEST(FeaturePoliciesTest, MayBeImmutableDependsOnTheDataModelMode) {
    const FeatureId documentOnly = MakeFeature("vndr-test-policy-may-be-immutable", [](FeatureProperties& p) {
        p.mode = DM_MODE_DOCUMENT;
        p.mutability = ME_MAY_BE_IMMUTABLE;
    });
    EXPECT_TRUE(FeaturePolicies(DM_MODE_DEVICE).IsImmutable(documentOnly));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DOCUMENT).IsImmutable(documentOnly));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DEVICE).AreConstraintsInvolvingFeatureAllowed(documentOnly));
    // An always mutable feature is never immutable, whatever the data model's mode.
    ASSERT_EQ(FeatureId(43).GetMutabilityEnum(), ME_ALWAYS_MUTABLE);
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DEVICE).IsImmutable(FeatureId(43)));
    EXPECT_FALSE(FeaturePolicies(DM_MODE_DOCUMENT).IsImmutable(FeatureId(43)));
}

// The root and an ordinary feature can take part in transactions. Status and code-driven features
// cannot, and neither can a capability path built on 43.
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

// Feature 9 is neither import nor printed JTML capable, while 43 is export capable.
// VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL makes support validated when the feature sits under 477,
// but not when it stands alone as a top-level path.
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

TEST(FeaturePoliciesTest, ValidationDenialAndManagedParents) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    struct Case {
        ValidateCapabilitiesEnum validate;
        bool denied;
    };
    // Among these five kinds, IsAllValidationDenied is false only for VCE_NOT_VALIDATED.
    const Case cases[] = {{VCE_NOT_VALIDATED, false},
                          {VCE_FULLY_VALIDATED, true},
                          {VCE_FULLY_VALIDATE_IF_IN_EFFECTIVE_COL, true},
                          {VCE_VALIDATE_ONLY_CHILDREN, true},
                          {VCE_DO_NOT_VALIDATE_VALUE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.validate);
        FeatureProperties properties = FeatureId(43).GetEntry().GetProperties();
        properties.validateCapabilities = c.validate;
        // The loop creates a new feature for each case, so the kind's number goes into the name to
        // give each one a name of its own.
        const std::string name = "vndr-test-policy-validate-" + std::to_string(c.validate);
        const FeatureId feature = FeatureId::CreateNewFeature(CKString(name), properties, FeatureIdList());
        EXPECT_EQ(policies.IsAllValidationDenied(feature), c.denied);
    }
    // Only MPE_MANAGED_PARENT counts as managed; an unmanaged parent and a feature that is not a
    // parent both do not.
    EXPECT_TRUE(policies.IsManagedParent(MakeFeature(
        "vndr-test-policy-managed", [](FeatureProperties& p) { p.managedParentType = MPE_MANAGED_PARENT; })));
    EXPECT_FALSE(policies.IsManagedParent(MakeFeature(
        "vndr-test-policy-unmanaged", [](FeatureProperties& p) { p.managedParentType = MPE_UNMANAGED_PARENT; })));
    EXPECT_FALSE(policies.IsManagedParent(FeatureId(43)));  // not a parent
}

// Device-mode features are saved in device settings only below FEATURE_FIRST_DYNAMIC_PRIVATE. The
// fourth argument chooses the feature number, and the asserts confirm that 1733 and 2600 fall on
// either side of that boundary.
TEST(FeaturePoliciesTest, DeviceSettingsHoldDeviceFeaturesBelowThePrivateRange) {
    const FeaturePolicies policies(DM_MODE_DOCUMENT);
    FeatureProperties device = FeatureId(43).GetEntry().GetProperties();
    device.mode = DM_MODE_DEVICE;
    const FeatureId below = FeatureId::CreateNewFeature(CKString("vndr-test-policy-device-public"), device,
                                                        FeatureIdList(), static_cast<tagFeatureEnum>(1733));
    const FeatureId above = FeatureId::CreateNewFeature(CKString("vndr-test-policy-device-private"), device,
                                                        FeatureIdList(), static_cast<tagFeatureEnum>(2600));
    ASSERT_LT(below.GetFeatureEnum(), FEATURE_FIRST_DYNAMIC_PRIVATE);
    ASSERT_GE(above.GetFeatureEnum(), FEATURE_FIRST_DYNAMIC_PRIVATE);
    EXPECT_TRUE(policies.IsSavedInDeviceSettings(below));
    EXPECT_FALSE(policies.IsSavedInDeviceSettings(above));
    EXPECT_FALSE(policies.IsSavedInDeviceSettings(FeatureId(43)));  // a document feature
}

// In a combined model none of the four checks is true. A doc-and-device feature counts as
// non-document in a document model and as non-device in a device model, but it is never
// device-only or document-only.
TEST(FeaturePoliciesTest, ModeMismatchRules) {
    const FeatureId documentOnly = FeatureId(43);
    ASSERT_EQ(documentOnly.GetMode(), DM_MODE_DOCUMENT);
    const FeatureId deviceOnly =
        MakeFeature("vndr-test-policy-device-only", [](FeatureProperties& p) { p.mode = DM_MODE_DEVICE; });
    const FeatureId both =
        MakeFeature("vndr-test-policy-any-mode", [](FeatureProperties& p) { p.mode = DM_MODE_DOC_AND_DEVICE; });
    struct Case {
        const char* what;
        DataModelModeEnum mode;
        FeatureId feature;
        bool nonDocumentInDocumentMode;
        bool deviceOnlyInDocumentMode;
        bool nonDeviceInDeviceMode;
        bool documentOnlyInDeviceMode;
    };
    const Case cases[] = {
        {"document feature, document model", DM_MODE_DOCUMENT, documentOnly, false, false, false, false},
        {"device feature, document model", DM_MODE_DOCUMENT, deviceOnly, true, true, false, false},
        {"either feature, document model", DM_MODE_DOCUMENT, both, true, false, false, false},
        {"document feature, device model", DM_MODE_DEVICE, documentOnly, false, false, true, true},
        {"device feature, device model", DM_MODE_DEVICE, deviceOnly, false, false, false, false},
        {"either feature, device model", DM_MODE_DEVICE, both, false, false, true, false},
        {"document feature, combined model", DM_MODE_DOC_AND_DEVICE, documentOnly, false, false, false, false},
        {"device feature, combined model", DM_MODE_DOC_AND_DEVICE, deviceOnly, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FeaturePolicies policies(c.mode);
        EXPECT_EQ(policies.IsNonDocumentFeatureInDocumentMode(c.feature), c.nonDocumentInDocumentMode);
        EXPECT_EQ(policies.IsDeviceOnlyFeatureInDocumentMode(c.feature), c.deviceOnlyInDocumentMode);
        EXPECT_EQ(policies.IsNonDeviceFeatureInDeviceMode(c.feature), c.nonDeviceInDeviceMode);
        EXPECT_EQ(policies.IsDocumentOnlyFeatureInDeviceMode(c.feature), c.documentOnlyInDeviceMode);
    }
}
