#include <gtest/gtest.h>

#include <stdexcept>

#include "datamodel/featurerefs/FeatureServicesTestModel.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionRef.h"

using namespace pdcore;
using namespace pdcore::test;
using namespace pdcore::DataModelIds;

namespace {

// Fails on every feature change it receives while armed.
class FailingObserver : public IObserver {
public:
    void ProcessNotification(const INotification&, unsigned int) override {
        if (armed) throw std::runtime_error("observer failed");
    }
    bool armed = true;
};

class FailedWriteTest : public ::testing::Test {
protected:
    IntegerFeatureRef Copies() { return model.GetIntegerFeature(Path({features::kCopies})); }
    OptionFeatureRef Sides() { return model.GetOptionFeature(Path({features::kSides})); }
    // Copies is an integer, so nothing can lie below it; media-col is a collection the store
    // would create on the way there.
    void WriteBelowCopies() {
        model.GetOptionFeature(Path({features::kMediaCol, features::kCopies, features::kSides}))
            .SetValue(ValueId(values::kOneSided));
    }
    int CopiesValue() {
        int value = 0;
        Copies().GetValue(value, FeatureRef::UFAE_DO_NOT_ASSERT);
        return value;
    }

    FeatureServicesTestModel model;
};

// A caller's transaction survives a failed write inside it: the failed write undoes only what it
// did, and the caller's other writes are kept, and undone together.
TEST_F(FailedWriteTest, AFailedWriteLeavesTheCallersTransactionKeepable) {
    model.RecordTransactions();
    std::unique_ptr<TransactionRef> caller = model.GetOpenTransactionRef();
    Copies().SetValue(4);
    EXPECT_THROW(WriteBelowCopies(), ExceptionFeatureNotFound);
    Sides().SetValue(ValueId(values::kTwoSidedLongEdge));
    caller->Close(true);

    EXPECT_EQ(CopiesValue(), 4);
    EXPECT_EQ(Sides().GetValue().GetValueEnum(), values::kTwoSidedLongEdge);
    EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({features::kMediaCol})), nullptr);
    ASSERT_TRUE(model.CanUndo());
    model.UndoLastTransaction();
    EXPECT_FALSE(Copies().IsSpecified());
    EXPECT_FALSE(Sides().IsSpecified());
}

// A write the store cannot place changes nothing, even where nothing is recorded for undo: the
// collection it would have created on the way is not left behind.
TEST_F(FailedWriteTest, AWriteThatCannotBePlacedChangesNothing) {
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    for (const bool recording : {false, true}) {
        if (recording) model.RecordTransactions();
        recorder.Clear();
        EXPECT_THROW(WriteBelowCopies(), ExceptionFeatureNotFound) << recording;
        EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({features::kMediaCol})), nullptr) << recording;
        EXPECT_TRUE(recorder.changes.empty()) << recording;
        EXPECT_FALSE(model.CanUndo()) << recording;
    }
}

// An observer that fails does not take a write back: the value stays stored, the other observers
// have it, it can be undone, and the caller learns of the failure.
TEST_F(FailedWriteTest, AWriteWhoseObserverFailsStaysMadeAndReported) {
    model.RecordTransactions();
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    FailingObserver failing;
    model.RegisterObserver(failing, SettingsInstanceId(SETTINGS_CURRENT), Path({features::kCopies}), 5);

    EXPECT_THROW(Copies().SetValue(7), std::runtime_error);
    EXPECT_EQ(CopiesValue(), 7);
    EXPECT_TRUE(recorder.Saw(FEAT_CHANGE_VALUE_CHANGED, Path({features::kCopies})));
    EXPECT_TRUE(model.CanUndo());

    failing.armed = false;
    model.UndoLastTransaction();
    EXPECT_FALSE(Copies().IsSpecified());
    model.UnregisterObserver(failing, SettingsInstanceId(SETTINGS_CURRENT), Path({features::kCopies}), 5);
}

}  // namespace
