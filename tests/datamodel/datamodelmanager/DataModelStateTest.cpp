/*
 * Round-trips data-model state through byte buffers, name spaces, registry values and persistent
 * attributes, always with the all-features group and inclusive flags. The fixture builds managers
 * that are either populated from SampleProductDataSource or left empty. Its static helpers wrap
 * export and replace-import, and read the current copies value. Tests compare exported bytes, so
 * an import counts as faithful when re-exporting reproduces the saved buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/sampleproduct/SampleProductDataSource.h"
#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/RegistryKey.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

const FeatureIdWithContext kCopies{FeatureId(CKString("copies"))};
constexpr auto kReplace = AttributeTranslator::E_ACTION_REPLACE;

class DataModelStateTest : public ::testing::Test {
protected:
    // Every manager in this fixture shares this loader, built with the "sample-office" name.
    DataModelStateTest() : strings(CKString("sample-office")) {}

    // The sample source is a local that is destroyed on return, so the returned manager is used
    // without it.
    std::unique_ptr<DataModelManager> MakePopulated() {
        auto manager = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CKString(), strings, false, false);
        SampleProductDataSource sample;
        std::vector<DataSource*> sources{&sample};
        manager->PopulateFromSourceData(sources);
        return manager;
    }
    std::unique_ptr<DataModelManager> MakeEmpty() {
        return std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CKString(), strings, false, false);
    }

    static ByteBuffer Export(DataModelManager& manager) {
        ByteBuffer state;
        manager.ExportDataModelState(state, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        return state;
    }
    static void Import(DataModelManager& manager, const ByteBuffer& state) {
        manager.ImportDataModelState(state, kReplace, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    }
    static AttributeBytesNameSpaces ExportNameSpaces(DataModelManager& manager) {
        AttributeBytesNameSpaces nameSpaces;
        manager.ExportDataModelNameSpaces(nameSpaces, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
        return nameSpaces;
    }
    static void ImportNameSpaces(DataModelManager& manager, const AttributeBytesNameSpaces& nameSpaces) {
        manager.ImportDataModelNameSpaces(nameSpaces, kReplace, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                                          IOEFE_INCLUSIVE);
    }
    // The EXPECT records a failure when copies is not specified, but the helper still returns
    // whatever was read.
    static std::int32_t Copies(DataModelManager& manager) {
        std::int32_t copies = 0;
        EXPECT_EQ(manager.GetCurrentSettingsRef().GetIntegerValue(kCopies, copies), Settings::READ_SPECIFIED);
        return copies;
    }

    const ProductStringLoader strings;
};

// Name spaces are exported in the order checked below, with capabilities first and id 0 last. A
// fresh manager and a read-only model built from the same bytes both read copies 7 and re-export
// identical bytes.
TEST_F(DataModelStateTest, WholeModelRoundTripsThroughAFreshManagerToTheSameBytes) {
    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(7);
    const ByteBuffer saved = Export(*source);
    const AttributeBytesNameSpaces nameSpaces(saved);
    const std::vector<AttributeBytesNameSpacesId> expectedOrder = {AttributeBytesNameSpacesId(SETTINGS_CAPABILITIES),
                                                                   AttributeBytesNameSpacesId(SETTINGS_CURRENT),
                                                                   AttributeBytesNameSpacesId(1),
                                                                   AttributeBytesNameSpacesId(2),
                                                                   AttributeBytesNameSpacesId(3),
                                                                   AttributeBytesNameSpacesId(4),
                                                                   AttributeBytesNameSpacesId(0)};
    EXPECT_EQ(nameSpaces.GetNameSpaceIds(), expectedOrder);
    EXPECT_FALSE(nameSpaces.GetNameSpaceAttributes(AttributeBytesNameSpacesId(SETTINGS_CAPABILITIES)).IsEmpty());

    auto fresh = MakeEmpty();
    Import(*fresh, saved);
    EXPECT_EQ(Copies(*fresh), 7);
    EXPECT_EQ(Export(*fresh), saved);

    auto readOnly = DataModelManager::CreateReadOnlyDataModelFromStateData(
        saved, DM_MODE_DOCUMENT, CKString(), strings, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    EXPECT_EQ(Copies(*readOnly), 7);
    EXPECT_EQ(Export(*readOnly), saved);
}

TEST_F(DataModelStateTest, OverriddenActiveKindIsRestoredAndSupplementalIsIgnored) {
    auto source = MakePopulated();
    // Name space 0 carries the active default kind. OVERRIDDEN survives the round trip, while a
    // supplemental kind written there is not taken, and the kind stays at standard.
    source->GetPrivateDefaultSettings().SetActiveDefaultSettingsKind(DEFAULT_SETTINGS_OVERRIDDEN);
    AttributeBytesNameSpaces nameSpaces = ExportNameSpaces(*source);

    auto fresh = MakeEmpty();
    ImportNameSpaces(*fresh, nameSpaces);
    EXPECT_EQ(fresh->GetPrivateDefaultSettings().GetActiveDefaultSettingsKind(), DEFAULT_SETTINGS_OVERRIDDEN);

    // Replaces name space 0 with one integer, the supplemental kind, under feature id 0.
    AttributeBytesRawList supplemental;
    supplemental.AddAttributeBytes(AttributeBytesFeatureId(0),
                                   AttributeBytesIntegerValue(DEFAULT_SETTINGS_SUPPLEMENTAL, true));
    nameSpaces.SetNameSpaceAttributes(AttributeBytesNameSpacesId(0), supplemental);
    auto other = MakeEmpty();
    ImportNameSpaces(*other, nameSpaces);
    EXPECT_EQ(other->GetPrivateDefaultSettings().GetActiveDefaultSettingsKind(), DEFAULT_SETTINGS_STANDARD);
}

// With the capabilities name space removed, the import still sets copies to 5 and leaves the
// capability attribute list empty.
TEST_F(DataModelStateTest, StateWithoutCapabilitiesLeavesThemEmptyAndImportsTheSettings) {
    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(5);
    AttributeBytesNameSpaces nameSpaces = ExportNameSpaces(*source);
    ASSERT_TRUE(nameSpaces.RemoveNameSpace(AttributeBytesNameSpacesId(SETTINGS_CAPABILITIES)));

    auto fresh = MakeEmpty();
    ImportNameSpaces(*fresh, nameSpaces);
    EXPECT_EQ(Copies(*fresh), 5);
    EXPECT_TRUE(fresh->GetCapabilitiesManager().GetCapabilitiesSettings().GetListOfAttributes().IsEmpty());
}

// Cuts of a saved state, and bytes changed here and there: the import either succeeds or throws,
// and when it throws the model is exactly as it was.
TEST_F(DataModelStateTest, DamagedStateThrowsAndChangesNothing) {
    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(9);
    const ByteBuffer saved = Export(*source);

    auto target = MakePopulated();
    const ByteBuffer before = Export(*target);
    std::vector<ByteBuffer> damaged;
    // Gives about 400 cuts and 400 flips whatever the size. For example, 2000 bytes gives a step
    // of 5, so lengths 1, 6, …, 1996 and offsets 0, 5, …, 1995 are tried. Under 400 bytes the step
    // is 1, so every length and byte is tried.
    const std::size_t step = std::max<std::size_t>(1, saved.GetSize() / 400);
    for (std::size_t length = 1; length < saved.GetSize(); length += step) {
        damaged.emplace_back(saved.GetData(), length);
    }
    for (std::size_t at = 0; at < saved.GetSize(); at += step) {
        ByteBuffer flipped = saved;
        // XOR with a nonzero mask always changes the byte.
        flipped.GetData()[at] ^= 0xA5;
        damaged.push_back(std::move(flipped));
    }
    ByteBuffer trailing = saved;
    trailing.Append("x", 1);
    damaged.push_back(trailing);

    int refused = 0;
    // Tracks the last accepted state, so each refused import is compared with the model just
    // before it, not with the starting state.
    ByteBuffer current = before;
    for (const ByteBuffer& bytes : damaged) {
        try {
            Import(*target, bytes);
        } catch (const KavonException&) {
            ++refused;
            ASSERT_EQ(Export(*target), current) << "a refused import changed the model";
            continue;
        }
        // Accepted bytes may change the model (replacing leaves settings unspecified, not gone).
        current = Export(*target);
    }
    // More than half of the damaged buffers must be refused.
    EXPECT_GT(refused, static_cast<int>(damaged.size() / 2));
}

TEST_F(DataModelStateTest, RegistryValueRoundTripsAndAMissingValueImportsNothing) {
    const std::string database = ::testing::TempDir() + "state-test-registry.db";
    // Deletes any database left by an earlier run, so the key starts empty.
    std::remove(database.c_str());
    RegistryKey key = RegistryKey::GetUserRoot(CKString(database)).Create(CKString("Printers\\\\Test"));

    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(6);
    source->ExportDataModelState(key, CKString("State"), FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);

    auto target = MakePopulated();
    // A value name that does not exist imports nothing and does not throw, so copies stays at the
    // sample default of 1.
    target->ImportDataModelState(key, CKString("NoSuchValue"), kReplace, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                                 IOEFE_INCLUSIVE);
    EXPECT_EQ(Copies(*target), 1);
    target->ImportDataModelState(key, CKString("State"), kReplace, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                                 IOEFE_INCLUSIVE);
    EXPECT_EQ(Copies(*target), 6);
    std::remove(database.c_str());
}

// Importing a whole state under transaction recording is a single undoable step: one undo brings
// copies from 8 back to 1.
TEST_F(DataModelStateTest, ImportIsOneUndoableStep) {
    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(8);
    const ByteBuffer saved = Export(*source);

    auto target = MakePopulated();
    target->RecordTransactions();
    const ByteBuffer before = Export(*target);
    Import(*target, saved);
    EXPECT_EQ(Copies(*target), 8);
    ASSERT_TRUE(target->CanUndo());
    target->UndoLastTransaction();
    EXPECT_EQ(Copies(*target), 1);
}

TEST_F(DataModelStateTest, OneStoreTravelsThroughARegistryValueAndWholeStatesAsPersistentAttributes) {
    const std::string database = ::testing::TempDir() + "state-test-raw-list.db";
    std::remove(database.c_str());
    RegistryKey key = RegistryKey::GetUserRoot(CKString(database)).Create(CKString("Printers\\Raw"));

    auto source = MakePopulated();
    source->GetIntegerFeature(kCopies).SetValue(3);
    // The translator covers one store, the current settings with active defaults, and is created
    // fresh for the export.
    source->ExportAttributeBytesRawListToRegistryKey(
        key, CKString("Current"),
        *source->CreateAttributeBytesListTranslator(SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, FPE_ALL_FEATURES,
                                                    IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE));
    auto target = MakePopulated();
    auto translator = target->CreateAttributeBytesListTranslator(
        SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // The same translator serves both imports, and a missing value again leaves copies at 1.
    target->ImportAttributeBytesRawListFromRegistryKey(key, CKString("Missing"), *translator, kReplace);
    EXPECT_EQ(Copies(*target), 1);
    target->ImportAttributeBytesRawListFromRegistryKey(key, CKString("Current"), *translator, kReplace);
    EXPECT_EQ(Copies(*target), 3);
    std::remove(database.c_str());

    source->GetIntegerFeature(kCopies).SetValue(11);
    // Persistent attributes wrap the whole state: a fresh manager reads copies 11, and its export
    // equals the wrapped bytes.
    const PersistentAttributes saved =
        source->ExportDataModelPersistentAttributes(FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    auto fresh = MakeEmpty();
    fresh->ImportDataModelPersistentAttributes(saved, kReplace, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE,
                                               IOEFE_INCLUSIVE);
    EXPECT_EQ(Copies(*fresh), 11);
    EXPECT_EQ(Export(*fresh), saved.GetPersistentAttributesState());
}

}  // namespace
