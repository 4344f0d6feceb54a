/*
 * Checks constraint enforcement on the sample product through DataModelManager. The fixture
 * populates a manager in SetUp, sets and reads option values by name, and inspects option
 * capabilities for disabled states and info-button messages. The tests cover the constraints of
 * the sample: an envelope size forces envelope media and one-sided printing, transparencies
 * disable two-sided printing, and labels disable stacker-2. They also cover feature restrictions
 * on evaluation, deferral during a job ticket import, the user switch for program-built messages,
 * and undo of forced changes. A derived fixture builds the manager with constraints off, and one
 * test uses a bare manager.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "pdcore/constraintengine/IConstraintEngine.h"
#include "pdcore/datamodel/datamodeldll/capabilities/OptionCapability.h"
#include "pdcore/datamodel/datamodeldll/constraintenginehost/ConstraintEngineHost.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventNotification.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/User.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

const FeatureIdWithContext kSize{FeatureId(CKString("vndr-media-size-option"))};
const FeatureIdWithContext kMediaType{FeatureId(CKString("media-type"))};
const FeatureIdWithContext kSides{FeatureId(CKString("sides"))};
const FeatureIdWithContext kOutputBin{FeatureId(CKString("output-bin"))};

class SampleProductConstraintsTest : public ::testing::Test {
protected:
    // The last manager argument turns constraints off; only the derived fixture passes true.
    explicit SampleProductConstraintsTest(bool noConstraints = false)
        : strings(CKString("sample-office")), manager(DM_MODE_DOCUMENT, CKString(), strings, false, noConstraints) {}

    void SetUp() override {
        // The registry path must be set before population so the manager uses the temp file.
        setenv("PDCORE_REGISTRY_DB", (::testing::TempDir() + "constraint-host-registry.db").c_str(), 1);
        std::vector<DataSource*> sources{&sample};
        manager.PopulateFromSourceData(sources);
    }

    void Set(const FeatureIdWithContext& feature, const char* name) {
        manager.GetOptionFeature(feature).SetValue(ValueId(feature.GetFeatureId(), CKString(name)));
    }
    std::string Get(const FeatureIdWithContext& feature) {
        return manager.GetOptionFeature(feature).GetValue().GetValueName().str();
    }
    std::unique_ptr<OptionCapability> Options(const FeatureIdWithContext& feature) {
        // Ownership moves from the generic node to the typed pointer: after the cast, the node
        // releases its hold.
        std::unique_ptr<CapabilitiesNode> node = manager.GetOptionFeature(feature).GetCapabilities();
        auto* options = dynamic_cast<OptionCapability*>(node.get());
        EXPECT_NE(options, nullptr);
        node.release();
        return std::unique_ptr<OptionCapability>(options);
    }
    // The pointer returned refers into options and stays valid only while options lives; an option
    // that is not offered records a failure and gives null.
    const OptionWithState* Option(const OptionCapability& options, const char* name) {
        for (std::size_t i = 0; i < options.GetNumberOfValues(); ++i) {
            if (options.GetOptionWithState(i).GetValueId().GetValueName() == name)
                return &options.GetOptionWithState(i);
        }
        ADD_FAILURE() << name << " is not offered";
        return nullptr;
    }

    ProductStringLoader strings;
    DataModelManager manager;
    SampleProductDataSource sample;
};

class SampleProductWithoutConstraintsTest : public SampleProductConstraintsTest {
protected:
    SampleProductWithoutConstraintsTest() : SampleProductConstraintsTest(true) {}
};

}  // namespace

TEST_F(SampleProductConstraintsTest, AnEnvelopeSizeResolvesTheWholeChain) {
    // Two-sided is chosen first so that the envelope has a forced change to make further down the
    // chain.
    Set(kSides, "two-sided-long-edge");
    // Env_10 forces media type envelope, which in turn forces one-sided, while the size chosen
    // stays.
    Set(kSize, "Env_10");
    EXPECT_EQ(Get(kMediaType), "envelope");
    EXPECT_EQ(Get(kSides), "one-sided");
    EXPECT_EQ(Get(kSize), "Env_10");
}

TEST_F(SampleProductConstraintsTest, TransparenciesDisableBothTwoSidedOptionsWithTheMessage) {
    Set(kSides, "two-sided-short-edge");
    Set(kMediaType, "transparency");
    EXPECT_EQ(Get(kSides), "one-sided");

    const auto sides = Options(kSides);
    for (const char* name : {"two-sided-long-edge", "two-sided-short-edge"}) {
        const OptionWithState* option = Option(*sides, name);
        ASSERT_NE(option, nullptr);
        EXPECT_TRUE(option->IsDisabled()) << name;
        // Each disabled two-sided option carries the same info message, and the combined message
        // below matches it.
        EXPECT_EQ(option->GetInterpretedState().GetInfoBtnMsg(), "Transparencies print on one side only.");
    }
    EXPECT_FALSE(Option(*sides, "one-sided")->IsDisabled());
    EXPECT_EQ(sides->GetCombinedOptionInfoButtonMsg(), "Transparencies print on one side only.");

    // A disabled choice made later moves off again; another media type lifts the marks.
    Set(kSides, "two-sided-long-edge");
    EXPECT_EQ(Get(kSides), "one-sided");
    Set(kMediaType, "bond");
    // The temporary capability lives to the end of the full expression, so the option pointer is
    // still valid here.
    EXPECT_FALSE(Option(*Options(kSides), "two-sided-long-edge")->IsDisabled());
    Set(kSides, "two-sided-long-edge");
    EXPECT_EQ(Get(kSides), "two-sided-long-edge");
}

TEST_F(SampleProductConstraintsTest, LabelsNeverGoToStackerTwo) {
    Set(kOutputBin, "stacker-2");
    // Media chosen after the bin wins: media stays labels and the bin moves off stacker-2.
    Set(kMediaType, "labels");
    EXPECT_EQ(Get(kMediaType), "labels");
    EXPECT_NE(Get(kOutputBin), "stacker-2");
    const auto bins = Options(kOutputBin);
    const OptionWithState* stacker = Option(*bins, "stacker-2");
    ASSERT_NE(stacker, nullptr);
    EXPECT_TRUE(stacker->IsDisabled());
    EXPECT_NE(stacker->GetInterpretedState().GetInfoBtnMsg().str().find("Labels cannot"), std::string::npos);
}

TEST_F(SampleProductConstraintsTest, TheStateManagerAndForwardingExistOnceTheIntegratorDoes) {
    ASSERT_NE(manager.GetStateInfoManagerPtr(), nullptr);
    EXPECT_FALSE(manager.AreFeatureRestrictionsActiveForConstraints());
    // Once features are listed, only changes of those features are evaluated.
    manager.SetFeatureRestrictionsForConstraints({kSides});
    EXPECT_TRUE(manager.AreFeatureRestrictionsActiveForConstraints());
    // Only changes of the listed features are evaluated now.
    Set(kSize, "Env_Dl");
    // The size is not listed, so its change leaves media at the default stationery.
    EXPECT_EQ(Get(kMediaType), "stationery");
    // With the list removed, every change is evaluated again.
    manager.RemoveFeatureRestrictionsForConstraints();
    Set(kSize, "Env_10");
    EXPECT_EQ(Get(kMediaType), "envelope");
}

TEST_F(SampleProductConstraintsTest, AJobTicketImportIsConstrainedOnceItIsWhole) {
    // Between the pre- and post-import events, changes are not constrained; the post event
    // evaluates them all at once.
    manager.ProcessEvent(EventNotification(EventId(EVENT_PRE_IMPORT_JTML)));
    Set(kSize, "Env_10");
    EXPECT_EQ(Get(kMediaType), "stationery");
    manager.ProcessEvent(EventNotification(EventId(EVENT_POST_IMPORT_JTML)));
    EXPECT_EQ(Get(kMediaType), "envelope");
}

TEST_F(SampleProductWithoutConstraintsTest, NothingIsEnforcedWithoutConstraints) {
    // With constraints off, an envelope size leaves media type at stationery.
    Set(kSize, "Env_10");
    EXPECT_EQ(Get(kMediaType), "stationery");
}

TEST(DataModelManagerConstraintsTest, NothingToForwardBeforeTheIntegratorExists) {
    const ProductStringLoader strings;
    DataModelManager manager(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    EXPECT_EQ(manager.GetStateInfoManagerPtr(), nullptr);
    EXPECT_FALSE(manager.AreFeatureRestrictionsActiveForConstraints());
    manager.ClearPrevious();
    // Initializing the engine does not create the state manager; asking for the integrator does.
    manager.InitializeConstraintEngine();
    EXPECT_EQ(manager.GetStateInfoManagerPtr(), nullptr);
    manager.GetConstraintsIntegrator();
    EXPECT_NE(manager.GetStateInfoManagerPtr(), nullptr);
}

TEST_F(SampleProductConstraintsTest, TheUserSwitchChoosesTextsBuiltByTheProgram) {
    // The switch is stored before a new manager is built because the model reads it when it first
    // needs a text; it is reset to 0 at the end so later tests get the authored messages.
    User::StoreUserDataLongInRegistry(CKString(ConstraintEngineHost::kUserConfigKey),
                                      CKString(ConstraintEngineHost::kProgrammaticInfoButtonValue), 1);
    // The model reads the switch when it first needs a text.
    ProductStringLoader productStrings(CKString("sample-office"));
    DataModelManager switched(DM_MODE_DOCUMENT, CKString(), productStrings, false, false);
    SampleProductDataSource product;
    std::vector<DataSource*> sources{&product};
    switched.PopulateFromSourceData(sources);

    switched.GetOptionFeature(kMediaType).SetValue(ValueId(kMediaType.GetFeatureId(), CKString("transparency")));
    std::unique_ptr<CapabilitiesNode> node = switched.GetOptionFeature(kSides).GetCapabilities();
    const auto& sides = dynamic_cast<const OptionCapability&>(*node);
    // The program-built text names the feature and value causing the constraint instead of the
    // authored sentence.
    EXPECT_EQ(sides.GetCombinedOptionInfoButtonMsg(), "Not available while media-type is set to transparency.");
    User::StoreUserDataLongInRegistry(CKString(ConstraintEngineHost::kUserConfigKey),
                                      CKString(ConstraintEngineHost::kProgrammaticInfoButtonValue), 0);
}

TEST_F(SampleProductConstraintsTest, UndoTakesBackTheForcedChangesWithTheChangeThatCausedThem) {
    // Recording must be on before the changes that undo will take back.
    manager.RecordTransactions();
    Set(kSides, "two-sided-long-edge");
    Set(kSize, "Env_10");
    ASSERT_EQ(Get(kSides), "one-sided");
    // One undo reverts the size change together with the media and sides changes it forced; the
    // earlier two-sided choice remains.
    manager.UndoLastTransaction();
    EXPECT_EQ(Get(kSize), "Letter");
    EXPECT_EQ(Get(kMediaType), "stationery");
    EXPECT_EQ(Get(kSides), "two-sided-long-edge");
}
