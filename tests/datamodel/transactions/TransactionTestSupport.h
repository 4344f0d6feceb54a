/*
 * Shared support for transaction tests. It builds a current-settings tree whose root attribute
 * hangs under a TransactionManager's root transactor, and it records the feature-change
 * notifications and undo-state events that the manager sends. TransactionFixture owns the observer
 * managers, the feature policies and the manager. Its constructor wires the recorders and the
 * root, and SetUp then turns recording on. Tests add settings with AddInteger or AddCollection,
 * change them through Write or their own Begin/EndTransaction pairs, and then inspect the
 * recorders' vectors. Path, MakeAttribute, AsInteger and AsList shorten building feature paths and
 * reaching attribute values.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"
#include "pdcore/datamodel/datamodeldll/featurepolicies/FeaturePolicies.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/transactions/Attribute.h"
#include "pdcore/datamodel/datamodeldll/transactions/TransactionManager.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

// Readable paths in failure messages.
inline void PrintTo(const FeatureIdWithContext& path, std::ostream* out) {
    *out << path.GetDumpDisplayString(false).c_str();
}

}  // namespace pdcore

namespace pdcore::testing {

// Features of the built-in dictionary with the properties the tests need.
namespace features {
constexpr int kCopies = 5;             // integer, transacted
constexpr int kAutomaticGamut = 548;   // integer, transacted
constexpr int kEnhancedGamut = 549;    // integer, transacted
constexpr int kPageRanges = 60;        // list of ranges
constexpr int kFinishingsCol = 209;    // collection
constexpr int kMediaCol = 210;         // collection, implied parent
constexpr int kTrayLevel = 195;        // status
constexpr int kApplicationName = 221;  // code-driven
}  // namespace features

// One flattened feature change: the settings instance and change kind as plain enums, with the
// path held by value in the record.
struct RecordedChange {
    DataModelIds::SettingsEnum instance;
    FeatureIdWithContext setting;
    DataModelIds::FeatureChangeEnum change;
};

// Keeps every feature change it receives and how many deliveries brought them.
class FeatureChangeRecorder : public IObserver {
public:
    // deliveries counts calls, while changes counts their contents. A bundle of three changes adds
    // 1 to deliveries and 3 entries to changes, in bundle order.
    void ProcessNotification(const INotification& notification, unsigned int) override {
        ++deliveries;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& item : *bundle) Take(item);
        } else {
            Take(notification);
        }
    }
    void Clear() {
        deliveries = 0;
        changes.clear();
    }

    int deliveries = 0;
    std::vector<RecordedChange> changes;

private:
    // Anything that is not a feature change fails the test here and adds no entry.
    void Take(const INotification& notification) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(notification);
        ASSERT_NE(change, nullptr);
        changes.push_back({change->GetSettingsInstanceId().GetEnum(),
                           FeatureIdWithContext(change->GetSettingIdWithContext()),
                           change->GetFeatureChangeId().GetEnum()});
    }
};

// Counts the undo state events and what CanUndo said when each arrived.
class UndoStateRecorder : public IObserver {
public:
    // Holds a reference to the fixture's pointer rather than a copy, so it sees the manager once
    // the fixture constructor assigns it.
    explicit UndoStateRecorder(const TransactionManager*& manager) : m_manager(manager) {}
    void ProcessNotification(const INotification& notification, unsigned int) override {
        const EventNotification* event = EventNotification::From(notification);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetEventId().GetEnum(), DataModelIds::EVENT_SETTINGS_UNDO_STATE_CHANGED);
        // Samples CanUndo at the moment each event arrives. If an event comes while the pointer is
        // still null, false is recorded.
        canUndoAtEvent.push_back(m_manager != nullptr && m_manager->CanUndo());
    }
    std::size_t Count() const { return canUndoAtEvent.size(); }

    std::vector<bool> canUndoAtEvent;

private:
    const TransactionManager*& m_manager;
};

// Pushes the ids in order, outermost first, so {a, b} is b inside a. An empty list gives the
// default path, which is what the root is expected to have.
inline FeatureIdWithContext Path(std::initializer_list<int> features) {
    FeatureIdWithContext path;
    for (int feature : features) path.PushFeature(FeatureId(feature));
    return path;
}

inline std::shared_ptr<Attribute> MakeAttribute(int feature, std::unique_ptr<AttributeValue> value) {
    return std::make_shared<Attribute>(std::make_unique<FeatureId>(feature), std::move(value));
}

// Unchecked cast: the caller must know the attribute holds an IntegerValue.
inline IntegerValue& AsInteger(Attribute& attribute) {
    return static_cast<IntegerValue&>(attribute.GetAttributeValue());
}

// Callers cast the result to ListOfAttributes when the attribute is a collection.
inline ListValue& AsList(Attribute& attribute) {
    return attribute.GetAttributeValue().GetListValue();
}

// A current-settings tree as the settings store builds it: a root attribute holding the root
// collection, hung under the manager's root transactor, with observers on both managers.
// Recording is on.
class TransactionFixture : public ::testing::Test {
protected:
    // Runs after the constructor, so the root is already hung when recording starts.
    void SetUp() override { manager.RecordTransactions(); }

    TransactionFixture() {
        // Assigned first, so events raised by any later step are answered by the live manager.
        managerSeen = &manager;
        root = MakeAttribute(DataModelIds::FEATURE_ROOT, std::make_unique<ListOfAttributes>());
        // Hanging the root here is what lets every element added below it reach the manager and
        // the policies through its parent chain.
        root->ProcessParentTransactorChange(manager.GetRootTransactor().get());
        // Registered for any instance, any path and any change kind, so every feature change
        // reaches the recorder.
        featureChanges.RegisterObserver(changes, SettingsInstanceId(DataModelIds::SETTINGS_ANY),
                                        FeatureIdWithContext(FeatureId(DataModelIds::FEATURE_ANY)),
                                        FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY), 1);
        events.RegisterObserver(undoStates, EventId(DataModelIds::EVENT_SETTINGS_UNDO_STATE_CHANGED), 1);
    }

    ListOfAttributes& RootList() { return static_cast<ListOfAttributes&>(AsList(*root)); }

    // Adds an integer setting at the top level (or into `parent`'s collection).
    Attribute& AddInteger(int feature, int value, Attribute* parent = nullptr) {
        // A null parent means the root's collection. A non-null parent must hold a
        // ListOfAttributes, as AddCollection makes.
        auto& list = static_cast<ListOfAttributes&>(parent != nullptr ? AsList(*parent) : AsList(*root));
        return list.AddAttribute(MakeAttribute(feature, std::make_unique<IntegerValue>(value)));
    }
    Attribute& AddCollection(int feature, Attribute* parent = nullptr) {
        auto& list = static_cast<ListOfAttributes&>(parent != nullptr ? AsList(*parent) : AsList(*root));
        return list.AddAttribute(MakeAttribute(feature, std::make_unique<ListOfAttributes>()));
    }

    // One kept transaction that writes the values.
    void Write(Attribute& setting, int value) {
        manager.BeginTransaction();
        AsInteger(setting).SetValue(value);
        manager.EndTransaction(true);
    }

    FeatureChangeRecorder changes;
    const TransactionManager* managerSeen = nullptr;
    // Binds to managerSeen, which stays null until the constructor body sets it.
    UndoStateRecorder undoStates{managerSeen};
    FeatureChangeObserverManager featureChanges{CKString("FeatureChanges")};
    EventObserverManager events{CKString("Events")};
    FeaturePolicies policies{DataModelIds::DM_MODE_DOC_AND_DEVICE};
    // Declared after the observer managers and policies it takes, so it is built after them and
    // destroyed before them. root is declared last and is released first, while the manager still
    // exists.
    TransactionManager manager{featureChanges, events, policies, 1};
    std::shared_ptr<Attribute> root;
};

}  // namespace pdcore::testing
