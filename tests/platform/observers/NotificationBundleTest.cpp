/*
 * Tests NotificationBundle, an ordered collection of notifications that is itself a notification.
 * Adding a bundle appends its items instead of nesting it, and an empty pointer is skipped.
 * Bundles compare item by item, order lexicographically, sort after a single notification and copy
 * deeply. A bundle's own subject matches no subject, not even a wildcard. Describe, from the
 * shared test support, turns each notification into a string for comparison.
 */
#include <gtest/gtest.h>

#include "ObserverTestSupport.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/observers/NotificationBundle.h"

using pdcore::INotification;
using pdcore::NotificationBundle;
using pdcore::testing::Describe;
using pdcore::testing::NumberNotification;
using Strings = std::vector<std::string>;

namespace {

// Iterating a bundle yields INotification references, one per flattened item.
Strings Contents(const NotificationBundle& bundle) {
    Strings items;
    for (const INotification& notification : bundle) items.push_back(Describe(notification));
    return items;
}

NotificationBundle MakeBundle(std::initializer_list<unsigned int> values) {
    NotificationBundle bundle;
    for (unsigned int value : values) bundle.Add(NumberNotification(value));
    return bundle;
}

TEST(NotificationBundleTest, KeepsOrderAndFlattensAddedBundles) {
    NotificationBundle bundle = MakeBundle({3, 1});
    bundle.Add(MakeBundle({2, 4}));
    bundle.Add(std::unique_ptr<INotification>());  // ignored
    // Items of the added bundle follow in their own order, and the empty pointer added no entry.
    EXPECT_EQ(Contents(bundle), (Strings{"3/0@-", "1/0@-", "2/0@-", "4/0@-"}));
    EXPECT_EQ(bundle.GetCount(), 4U);
    EXPECT_EQ(Describe(bundle.GetAt(2)), "2/0@-");
    // Valid indices run from 0 to GetCount() - 1, so 4 is one past the end.
    EXPECT_THROW(bundle.GetAt(4), pdcore::ExceptionIndexOutOfBounds);
}

TEST(NotificationBundleTest, TellsItselfFromASingleNotification) {
    const NotificationBundle bundle = MakeBundle({1});
    const NumberNotification single(1);
    EXPECT_TRUE(bundle.IsBundle());
    EXPECT_EQ(bundle.GetAsBundle(), &bundle);
    EXPECT_FALSE(single.IsBundle());
    EXPECT_EQ(single.GetAsBundle(), nullptr);
    EXPECT_FALSE(bundle.IsEqual(single));
    EXPECT_FALSE(single.IsEqual(bundle));
    EXPECT_TRUE(single.LessThan(bundle));
    EXPECT_FALSE(bundle.LessThan(single));
}

TEST(NotificationBundleTest, CopiesAreDeepAndCompareEqual) {
    const NotificationBundle original = MakeBundle({1, 2});
    const std::unique_ptr<INotification> clone = original.Clone();
    ASSERT_TRUE(clone->IsBundle());
    EXPECT_TRUE(clone->IsEqual(original));
    // Different addresses for the first item show the clone holds its own copies.
    EXPECT_NE(&clone->GetAsBundle()->GetAt(0), &original.GetAt(0));
    NotificationBundle assigned;
    assigned = original;
    EXPECT_TRUE(assigned.IsEqual(original));

    EXPECT_FALSE(MakeBundle({1, 2}).IsEqual(MakeBundle({2, 1})));
    EXPECT_FALSE(MakeBundle({1, 2}).IsEqual(MakeBundle({1})));
    // Item-by-item comparison with wildcards accepts 0 against 5 in the second position.
    EXPECT_TRUE(MakeBundle({1, 0}).IsEqualWithWildcards(MakeBundle({1, 5})));
    // Lexicographic ordering: a prefix is less than the longer bundle, and otherwise the first
    // differing item decides regardless of length, as with 1 < 2 in the next line.
    EXPECT_TRUE(MakeBundle({1}).LessThan(MakeBundle({1, 2})));
    EXPECT_TRUE(MakeBundle({1, 2}).LessThan(MakeBundle({2})));
    EXPECT_FALSE(MakeBundle({2}).LessThan(MakeBundle({1, 2})));
}

TEST(NotificationBundleTest, ABundleAsAWholeMatchesNoSubject) {
    const NotificationBundle bundle = MakeBundle({1});
    const pdcore::testing::NumberSubject wildcard(0);
    EXPECT_FALSE(bundle.GetObserverSubject().IsEqualWithWildcards(wildcard));
    EXPECT_FALSE(wildcard.IsEqualWithWildcards(bundle.GetObserverSubject()));
}

TEST(NotificationTest, CopiesOwnTheirSubject) {
    auto original = std::make_unique<NumberNotification>(6, 1);
    const NumberNotification copy = *original;
    // Destroying the original after copying shows the copy does not depend on the original's
    // subject.
    original.reset();
    EXPECT_EQ(copy.GetValue(), 6U);
    // A Notification cannot be built from an empty subject pointer.
    EXPECT_THROW(pdcore::Notification(std::unique_ptr<pdcore::IObserverSubject>()), pdcore::ExceptionInvalidArgument);
}

}  // namespace
