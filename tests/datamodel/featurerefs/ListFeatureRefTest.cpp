/*
 * Exercises the list references that the feature services return: ListOfValuesRef over finishings
 * and other lists, and ListOfFeaturesRef over collections. Each test gets a fresh
 * FeatureServicesTestModel, writes through refs, and then reads back the current settings, the
 * model's counters or a ChangeRecorder. This checks item addressing, deletion order, undo, default
 * handling, copying between settings and syntax checks. The last tests cover
 * ListOfValuesSettingsReference, a read-only view over a ListOfValues, both built directly and
 * taken from a list ref.
 */
#include <gtest/gtest.h>

#include "datamodel/featurerefs/FeatureServicesTestModel.h"
#include "pdcore/datamodel/attributes/OptionValue.h"
#include "pdcore/datamodel/attributes/ScalarValues.h"

using namespace pdcore;
using namespace pdcore::test;
using namespace pdcore::DataModelIds;

namespace {

class ListFeatureRefTest : public ::testing::Test {
protected:
    // A new ref is built on every call, so each use reads the settings as they are at that moment.
    ListOfValuesRef Finishings() { return model.GetListOfValues(Path({features::kFinishings})); }

    // The finishings stored in the current settings, in order.
    std::vector<int> StoredFinishings() {
        // Collects the value enum of each item in item order; the vector is empty when the list
        // has no items.
        std::vector<int> stored;
        const ListOfValuesRef list = Finishings();
        for (std::uint32_t index = 0; index < list.GetNumItems(); ++index) {
            stored.push_back(list.GetOptionFeature(index).GetValue().GetValueEnum());
        }
        return stored;
    }

    // Each offset is added to kFinishingFirst and appended as its own write, so {0, 1, 2} stores
    // 6250, 6251 and 6252 in that order.
    void AddFinishings(std::initializer_list<int> offsets) {
        for (const int offset : offsets) {
            Finishings().CreateOptionFeature().SetValue(ValueId(values::kFinishingFirst + offset));
        }
    }

    FeatureServicesTestModel model;
};

TEST_F(ListFeatureRefTest, CreateFeatureOnAnEmptyListAddressesItemZero) {
    ListOfValuesRef list = Finishings();
    EXPECT_EQ(list.GetNumItems(), 0u);
    // CreateFeature only addresses the next free index, here 0. The item comes into being when its
    // value is set.
    const std::unique_ptr<FeatureRef> created = list.CreateFeature();
    EXPECT_TRUE(created->GetFeatureIdWithContextRef().IsEqual(Path({features::kFinishings}).PushItem(0)));
    EXPECT_EQ(list.GetNumItems(), 0u);  // nothing exists until a value is written
    ASSERT_EQ(created->GetFeatureRefType(), FRE_OPTION);
    static_cast<OptionFeatureRef&>(*created).SetValue(ValueId(values::kFinishingFirst));
    EXPECT_EQ(list.GetNumItems(), 1u);

    // With one item stored, the next created ref addresses index 1.
    OptionFeatureRef second = list.CreateOptionFeature();
    EXPECT_TRUE(second.GetFeatureIdWithContextRef().IsEqual(Path({features::kFinishings}).PushItem(1)));
    second.SetValue(ValueId(values::kFinishingFirst + 1));
    EXPECT_EQ(StoredFinishings(), (std::vector<int>{values::kFinishingFirst, values::kFinishingFirst + 1}));
    // An explicit index is used exactly as given, even past the end: index 5 while only 2 items
    // exist.
    EXPECT_TRUE(
        list.CreateOptionFeature(5).GetFeatureIdWithContextRef().IsEqual(Path({features::kFinishings}).PushItem(5)));
}

TEST_F(ListFeatureRefTest, TheContainedKindFollowsTheItemSyntax) {
    const struct {
        const char* name;
        FeatureIdWithContext list;
        FeatureRefEnum kind;
    } cases[] = {
        {"options", Path({features::kFinishings}), FRE_OPTION},
        {"integers", Path({features::kPagesPerSubset}), FRE_INTEGER},
        {"ranges", Path({features::kPageRanges}), FRE_RANGE},
        {"collections", Path({features::kFormsCol}), FRE_LIST_OF_FEATURES},
    };
    // The lists are all empty here, so GetFeature(0) shows that the kind comes from the item
    // syntax alone, not from a stored value.
    for (const auto& test : cases) {
        const ListOfValuesRef list = model.GetListOfValues(test.list);
        EXPECT_EQ(list.GetContainedFeatureRefType(), test.kind) << test.name;
        EXPECT_EQ(list.GetFeature(0)->GetFeatureRefType(), test.kind) << test.name;
    }
}

TEST_F(ListFeatureRefTest, AListOfPageSizesHasNoContainedKind) {
    const ListOfValuesRef sizes =
        model.GetListOfValues(FeatureIdWithContext(RunTimeList("test-refs-page-sizes", AVTE_PAGESIZE)));
    try {
        // Page-size items have no single contained ref kind, so the query throws, and the
        // exception names the function that threw.
        sizes.GetContainedFeatureRefType();
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& failure) {
        EXPECT_EQ(failure.GetFunctionName(), CKString("ListOfValuesRef::GetContainedFeatureRefType"));
    }
    // Its items are reached as lists of features, as every page size is.
    EXPECT_EQ(sizes.GetFeature(0)->GetFeatureRefType(), FRE_LIST_OF_FEATURES);
}

TEST_F(ListFeatureRefTest, DeleteAllItemsOnAnEmptyListChangesNothingButRunsTheWholeWrite) {
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    const int transactionsBefore = model.openedTransactions;
    const int notifyBefore = model.notifyCalls;
    // Even with nothing to delete, one transaction is opened and observers are notified once. Yet
    // nothing is stored, the list stays absent (null) in the settings, and no change reaches the
    // recorder.
    Finishings().DeleteAllItems();
    EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({features::kFinishings})), nullptr);
    EXPECT_EQ(model.openedTransactions, transactionsBefore + 1);
    EXPECT_EQ(model.notifyCalls, notifyBefore + 1);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(ListFeatureRefTest, DeletingItemsMovesTheLaterOnesUp) {
    AddFinishings({0, 1, 2, 3, 4});
    const int first = values::kFinishingFirst;
    ChangeRecorder recorder;
    model.ObserveCurrentSettings(recorder);
    // The result 6251, 6252, 6254 shows that offsets 3 and 0 were each removed once and that the
    // repeated 3 removes nothing more. All of this arrives as a single delivery.
    Finishings().DeleteSpecificItems({3, 0, 3});
    EXPECT_EQ(StoredFinishings(), (std::vector<int>{first + 1, first + 2, first + 4}));
    EXPECT_EQ(recorder.deliveries, 1);  // one write

    ListOfValuesRef list = Finishings();
    // Deleting by ref removes the item the ref addresses: index 1 of {6251, 6252, 6254} is 6252.
    list.DeleteItem(list.GetOptionFeature(1));
    EXPECT_EQ(StoredFinishings(), (std::vector<int>{first + 1, first + 4}));
    list.DeleteItem(7);  // past the end
    // An index past the end is ignored rather than reported: the count stays at 2.
    EXPECT_EQ(list.GetNumItems(), 2u);

    const ListOfValuesRef other = model.GetListOfValues(Path({features::kPagesPerSubset}));
    // A ref to an item of another list is rejected with an exception, and so is the list ref
    // itself.
    EXPECT_THROW(list.DeleteItem(other.GetIntegerFeature(0)), ExceptionInvalidAttributeOperationParamter);
    EXPECT_THROW(list.DeleteItem(list), ExceptionInvalidAttributeOperationParamter);

    list.DeleteAllItems();
    EXPECT_EQ(list.GetNumItems(), 0u);
}

TEST_F(ListFeatureRefTest, DeletingIsUndoneAsOneStep) {
    AddFinishings({0, 1, 2});
    // Recording starts only after the three items have been added, so the first undo reverses the
    // delete-all and nothing else.
    model.RecordTransactions();
    Finishings().DeleteAllItems();
    EXPECT_EQ(Finishings().GetNumItems(), 0u);
    // A single undo brings back all three items, which shows that DeleteAllItems was recorded as
    // one step.
    model.UndoLastTransaction();
    const std::vector<int> all{values::kFinishingFirst, values::kFinishingFirst + 1, values::kFinishingFirst + 2};
    EXPECT_EQ(StoredFinishings(), all);
    // The restored items are the list's again: deleting one and undoing that works as before.
    Finishings().DeleteItem(1);
    EXPECT_EQ(Finishings().GetNumItems(), 2u);
    model.UndoLastTransaction();
    EXPECT_EQ(StoredFinishings(), all);
}

TEST_F(ListFeatureRefTest, TypedItemAndMemberGettersCheckTheSyntax) {
    try {
        // Typed item getters check the list's item syntax. The exception carries the
        // class-qualified name of the getter that was called.
        Finishings().GetIntegerFeature(0);
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& failure) {
        EXPECT_EQ(failure.GetFunctionName(), CKString("ListOfValuesRef::GetIntegerFeature"));
    }
    // Creation checks the syntax too: finishings items are options, not strings.
    EXPECT_THROW(Finishings().CreateStringFeature(), ExceptionFeatureIsOfADifferentType);

    const ListOfFeaturesRef root = model.GetFeatures();
    try {
        // Member getters on a collection check the member's syntax, and copies is an integer, so
        // asking for a boolean fails.
        root.GetBooleanFeature(FeatureId(features::kCopies));
        FAIL() << "no exception";
    } catch (const ExceptionFeatureIsOfADifferentType& failure) {
        EXPECT_EQ(failure.GetFunctionName(), CKString("ListOfFeaturesRef::GetBooleanFeature"));
    }
    // The untyped getter picks the ref kind from the syntax: a collection gives a list of
    // features, and an option member gives an option ref.
    EXPECT_EQ(root.GetFeature(FeatureId(features::kMediaCol))->GetFeatureRefType(), FRE_LIST_OF_FEATURES);
    EXPECT_EQ(root.GetFeature(Path({features::kMediaCol, features::kMedia}))->GetFeatureRefType(), FRE_OPTION);
    // A list on the way without an item means its first item.
    EXPECT_TRUE(root.GetIntegerFeature(Path({features::kFormsCol, features::kCopies}))
                    .GetFeatureIdWithContextRef()
                    .IsEqual(Path({features::kFormsCol}).PushItem(0).PushFeature(FeatureId(features::kCopies))));
}

TEST_F(ListFeatureRefTest, ItemsOfAListOfCollectionsHoldTheirOwnMembers) {
    ListOfValuesRef forms = model.GetListOfValues(Path({features::kFormsCol}));
    // Each CreateListOfFeatures call adds a new collection item once a member of it is written, so
    // these two calls give items 0 and 1.
    forms.CreateListOfFeatures().GetIntegerFeature(FeatureId(features::kCopies)).SetValue(1);
    forms.CreateListOfFeatures().GetIntegerFeature(FeatureId(features::kCopies)).SetValue(2);
    EXPECT_EQ(forms.GetNumItems(), 2u);
    std::int32_t copies = 0;
    EXPECT_TRUE(forms.GetListOfFeatures(1).GetIntegerFeature(FeatureId(features::kCopies)).GetValue(copies));
    EXPECT_EQ(copies, 2);
    // Deleting item 0 moves the second collection, together with its members, up to index 0.
    forms.DeleteItem(0);
    EXPECT_TRUE(forms.GetListOfFeatures(0).GetIntegerFeature(FeatureId(features::kCopies)).GetValue(copies));
    EXPECT_EQ(copies, 2);
}

TEST_F(ListFeatureRefTest, RestoreToDefaultValueWritesTheCollectionsDefaultWhole) {
    const FeatureIdWithContext mediaCol = Path({features::kMediaCol});
    // Only member 173 gets a stored default, and only in the standard defaults; member 172 gets
    // none.
    model.Standard().SetIntegerValue(Path({features::kMediaCol, 173}), 100);
    ListOfFeaturesRef collection = model.GetListOfFeatures(mediaCol);
    collection.GetIntegerFeature(FeatureId(173)).SetValue(5);
    collection.GetIntegerFeature(FeatureId(172)).SetValue(7);

    // The stored default collection replaces the current one as a whole: 173 becomes 100, and 172,
    // which is absent from the default, is removed.
    collection.RestoreToDefaultValue();
    std::int32_t value = 0;
    EXPECT_TRUE(collection.GetIntegerFeature(FeatureId(173)).GetValue(value));
    EXPECT_EQ(value, 100);
    EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({features::kMediaCol, 172})), nullptr);

    // Without a stored default the collection empties and is unspecified.
    FeatureServicesTestModel fresh;
    // A second model whose standard defaults hold nothing for media-col.
    ListOfFeaturesRef other = fresh.GetListOfFeatures(mediaCol);
    other.GetIntegerFeature(FeatureId(172)).SetValue(7);
    other.RestoreToDefaultValue();
    EXPECT_FALSE(other.IsSpecified());
    EXPECT_EQ(fresh.GetCurrentSettingsRef().GetAttributeValue(Path({features::kMediaCol, 172})), nullptr);
}

TEST_F(ListFeatureRefTest, CopyFromTakesTheOtherCollectionWhole) {
    const FeatureIdWithContext mediaCol = Path({features::kMediaCol});
    // 210 is kMediaCol. This ref writes into the standard defaults, not into the current settings.
    ListOfFeaturesRef defaults = model.GetFeaturesFromSettings(model.Standard()).GetListOfFeatures(FeatureId(210));
    defaults.GetIntegerFeature(FeatureId(173)).SetValue(420);
    ListOfFeaturesRef current = model.GetListOfFeatures(mediaCol);
    current.GetIntegerFeature(FeatureId(172)).SetValue(7);

    // CopyFrom replaces the whole collection: 173 takes the value 420, and 172, which existed only
    // in the current settings, is dropped.
    current.CopyFrom(defaults);
    std::int32_t value = 0;
    EXPECT_TRUE(current.GetIntegerFeature(FeatureId(173)).GetValue(value));
    EXPECT_EQ(value, 420);
    EXPECT_EQ(model.GetCurrentSettingsRef().GetAttributeValue(Path({features::kMediaCol, 172})), nullptr);
    // The copy is the current settings' own: changing it leaves the defaults alone.
    current.GetIntegerFeature(FeatureId(173)).SetValue(1);
    EXPECT_TRUE(defaults.GetIntegerFeature(FeatureId(173)).GetValue(value));
    EXPECT_EQ(value, 420);

    current.CopyFrom(current);  // itself: nothing changes
    EXPECT_TRUE(current.GetIntegerFeature(FeatureId(173)).GetValue(value));
    EXPECT_EQ(value, 1);
}

TEST_F(ListFeatureRefTest, AListsDefaultIsTheStoredListOrAnEmptyUnspecifiedOne) {
    // With no stored default, the default value is an empty list of values that reports itself as
    // unspecified.
    std::unique_ptr<AttributeValue> value = Finishings().GetDefaultAttributeValue();
    ASSERT_EQ(value->GetAttributeValueType(), AVTE_LISTOFVALUES);
    EXPECT_EQ(value->GetListValue().GetNumberOfAttributes(), 0u);
    EXPECT_FALSE(value->IsSpecified());

    AddFinishings({2, 3});
    // Copies the current settings into the standard defaults with no filter, so the two finishings
    // become the stored default.
    model.Standard().AssignThroughFilter(model.GetCurrentSettingsRef(), nullptr);
    Finishings().DeleteAllItems();
    // SetToDefaultValue restores the stored list in its original order and marks it as specified.
    Finishings().SetToDefaultValue();
    EXPECT_EQ(StoredFinishings(), (std::vector<int>{values::kFinishingFirst + 2, values::kFinishingFirst + 3}));
    EXPECT_TRUE(Finishings().IsSpecified());
}

TEST_F(ListFeatureRefTest, TheSettingsReferenceReadsValuesAndFeaturesOfAList) {
    ListOfValues list(AVTE_OPTION);
    list.AddAttributeValue(std::make_unique<OptionValue>(ValueId(values::kOneSided)));
    // An option value can hold a feature id instead of a value id. The list keeps both kinds side
    // by side, in insertion order.
    list.AddAttributeValue(std::make_unique<OptionValue>(FeatureId(features::kCopies)));
    // A list holds one kind of element: an integer cannot join a list of options.
    EXPECT_THROW(list.AddAttributeValue(std::make_unique<IntegerValue>(3)), ExceptionUnhandledSyntax);
    list.AddAttributeValue(std::make_unique<OptionValue>(ValueId(values::kTwoSidedShortEdge)));
    const ListOfValuesSettingsReference reference(list);

    EXPECT_EQ(reference.GetSize(), 3u);
    EXPECT_TRUE(reference.IsValueIdInList(ValueId(values::kTwoSidedShortEdge)));
    EXPECT_FALSE(reference.IsValueIdInList(ValueId(values::kTwoSidedLongEdge)));
    EXPECT_TRUE(reference.IsFeatureIdInList(FeatureId(features::kCopies)));
    EXPECT_FALSE(reference.IsFeatureIdInList(FeatureId(features::kSides)));
    // Value queries and feature queries each see only their own kind: out of three items there are
    // two value ids and one feature id.
    std::vector<ValueId> valueIds;
    reference.GetVectorOfValues(valueIds);
    EXPECT_EQ(valueIds, (std::vector<ValueId>{ValueId(values::kOneSided), ValueId(values::kTwoSidedShortEdge)}));
    EXPECT_EQ(*reference.GetSharedVectorOfValues(), valueIds);
    std::set<ValueId> valueSet;
    reference.GetSetOfValues(valueSet);
    EXPECT_EQ(valueSet.size(), 2u);
    std::vector<FeatureId> featureIds;
    reference.GetVectorOfFeatures(featureIds);
    EXPECT_EQ(featureIds, (std::vector<FeatureId>{FeatureId(features::kCopies)}));
    std::set<FeatureId> featureSet;
    reference.GetSetOfFeatures(featureSet);
    EXPECT_EQ(featureSet.size(), 1u);
    // The display string must match the one built from the value ids alone, so the feature item
    // plays no part in it.
    EXPECT_EQ(reference.GetSemaDisplayStringForValueList(), ValueId::GetSemaDisplayStringForValueList(valueIds));

    // The iterator visits every item in order. Asking for the wrong kind at a position throws, and
    // so does reading past the end.
    ListOfValuesSettingsReferenceIterator iterator = reference.GetIterator();
    ASSERT_TRUE(reference.IsValid(iterator));
    EXPECT_EQ(reference.GetValue(iterator), ValueId(values::kOneSided));
    EXPECT_THROW(reference.GetFeature(iterator), ExceptionInappropriateAttributeId);
    reference.Increment(iterator);
    EXPECT_EQ(reference.GetFeature(iterator), FeatureId(features::kCopies));
    EXPECT_THROW(reference.GetValue(iterator), ExceptionInappropriateAttributeId);
    reference.Increment(iterator);
    EXPECT_EQ(reference.GetValue(iterator), ValueId(values::kTwoSidedShortEdge));
    reference.Increment(iterator);
    EXPECT_FALSE(reference.IsValid(iterator));
    EXPECT_THROW(reference.GetValue(iterator), ExceptionIteratorOutOfBounds);

    // A default-constructed reference is empty, and its first iterator is already invalid.
    const ListOfValuesSettingsReference empty;
    EXPECT_EQ(empty.GetSize(), 0u);
    EXPECT_FALSE(empty.IsValid(empty.GetIterator()));
}

TEST_F(ListFeatureRefTest, TheSettingsReferenceOfAListRefIsASnapshot) {
    AddFinishings({0, 1});
    // Taken before the delete, the reference keeps both items while the list in the settings
    // empties.
    const ListOfValuesSettingsReference snapshot = Finishings().GetListOfValuesSettingsReference();
    Finishings().DeleteAllItems();
    EXPECT_EQ(snapshot.GetSize(), 2u);
    EXPECT_TRUE(snapshot.IsValueIdInList(ValueId(values::kFinishingFirst + 1)));
    const ListOfValuesSettingsReference copy = snapshot;  // copies share the list
    // An iterator taken from one copy is valid on the other, since both view the same list.
    EXPECT_TRUE(copy.IsValid(snapshot.GetIterator()));
    EXPECT_EQ(Finishings().GetListOfValuesSettingsReference().GetSize(), 0u);
}

}  // namespace
