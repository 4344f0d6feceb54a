/*
 * Tests ObserverManager, which keeps registrations of observer references against subjects. It
 * delivers a sent notification to each reference whose registered subject matches it, wildcards
 * included, but only within the same kind. Delivery goes by observer id, then by registration
 * order. One reference gets at most one copy per notification, tagged with the earliest matching
 * registration, and the caller's notification stays unchanged. The tests also cover changes during
 * delivery, nested sends, throwing observers, bundles split per observer, scoped
 * ObserverRegistration handles and ObserverRef value semantics.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ObserverTestSupport.h"
#include "pdcore/platform/observers/ObserverManager.h"

using pdcore::ObserverManager;
using pdcore::ObserverRef;
using pdcore::ObserverRegistration;
using pdcore::testing::Delivery;
using pdcore::testing::NumberNotification;
using pdcore::testing::NumberSubject;
using pdcore::testing::Recipients;
using pdcore::testing::RecordingObserver;
using Strings = std::vector<std::string>;

namespace {

// Fixture giving each test one log and one manager; RecordingObserver instances write their
// deliveries into log.
class ObserverManagerTest : public ::testing::Test {
protected:
    std::vector<Delivery> log;
    ObserverManager manager{"TestObserverManager"};
};

// One row of the match table: subject value and kind for the registration and for the sent
// notification, plus whether exactly one delivery is expected.
struct MatchCase {
    unsigned int registered;
    unsigned int registeredKind;
    unsigned int sent;
    unsigned int sentKind;
    bool delivered;
};

class ObserverManagerMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ObserverManagerMatchTest, DeliversWhenRegisteredSubjectMatchesWithWildcards) {
    const MatchCase& c = GetParam();
    std::vector<Delivery> log;
    ObserverManager manager("Match");
    RecordingObserver observer("o", log);
    manager.RegisterObserver(observer.GetObserverRef(1), NumberSubject(c.registered, c.registeredKind));
    // The middle argument is fixed at 0; only the value and the kind vary between rows.
    manager.SendNotification(NumberNotification(c.sent, 0, c.sentKind));
    EXPECT_EQ(log.size(), c.delivered ? 1U : 0U);
}

// Each row runs as a separate instance of the parameterized test above.
INSTANTIATE_TEST_SUITE_P(Cases, ObserverManagerMatchTest,
                         ::testing::Values(MatchCase{5, 7, 5, 7, true},     // exact
                                           MatchCase{5, 7, 6, 7, false},    // other subject
                                           MatchCase{0, 7, 6, 7, true},     // registered wildcard
                                           MatchCase{5, 7, 0, 7, true},     // wildcard notification
                                           MatchCase{5, 7, 5, 8, false},    // other kind
                                           MatchCase{0, 7, 5, 8, false}));  // wildcard is per kind

TEST_F(ObserverManagerTest, DeliveredCopyKnowsWhichRegistrationMatched) {
    RecordingObserver observer("o", log);
    manager.RegisterObserver(observer.GetObserverRef(1), NumberSubject(NumberSubject::kWildcard));
    const NumberNotification sent(42, 7);
    // Registered with kWildcard, so any value of the default kind matches. The @ part of the
    // described copy records which registration matched.
    manager.SendNotification(sent);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_FALSE(log[0].bundle);
    EXPECT_EQ(log[0].items, Strings{"42/7@0"});
    EXPECT_FALSE(sent.GetMatched().has_value()) << "the caller's notification must not be changed";
}

TEST_F(ObserverManagerTest, DeliveryOrderIsByObserverIdThenRegistrationOrder) {
    RecordingObserver a("a", log), b("b", log), c("c", log);
    manager.RegisterObserver(c.GetObserverRef(30), NumberSubject(1));
    manager.RegisterObserver(b.GetObserverRef(10), NumberSubject(1));
    manager.RegisterObserver(a.GetObserverRef(20), NumberSubject(0));
    manager.RegisterObserver(a.GetObserverRef(10), NumberSubject(1));
    // Id 10 comes first; among its two references b precedes a because b registered first. a#20
    // matches through its subject 0, and c#30 comes last.
    manager.SendNotification(NumberNotification(1));
    EXPECT_EQ(Recipients(log), (Strings{"b#10", "a#10", "a#20", "c#30"}));
}

TEST_F(ObserverManagerTest, OneObserverUnderTwoIdsIsTwoObservers) {
    RecordingObserver a("a", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    // A reference is the observer together with an id, so a#1 and a#2 are separate and each gets a
    // copy.
    manager.RegisterObserver(a.GetObserverRef(2), NumberSubject(3));
    manager.SendNotification(NumberNotification(3));
    EXPECT_EQ(Recipients(log), (Strings{"a#1", "a#2"}));
}

TEST_F(ObserverManagerTest, SeveralMatchingRegistrationsOfOneReferenceDeliverOnceWithTheEarliest) {
    RecordingObserver a("a", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(0));
    // Both registrations of a#1 match 3, yet delivery happens once, and @3 shows the
    // first-registered subject was recorded.
    manager.SendNotification(NumberNotification(3));
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].items, Strings{"3/0@3"});
}

TEST_F(ObserverManagerTest, RegistrationBookkeeping) {
    RecordingObserver a("a", log);
    EXPECT_FALSE(manager.HasObservers());
    EXPECT_TRUE(manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3)));
    EXPECT_FALSE(manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3))) << "already registered";
    // Same reference with a new subject makes a second registration, bringing the count to 2.
    EXPECT_TRUE(manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(4)));
    EXPECT_TRUE(manager.HasObservers());
    // The subject query matches with wildcards: 0 finds the registrations for 3 and 4, while 5
    // matches neither.
    EXPECT_TRUE(manager.HasObservers(NumberSubject(0)));
    EXPECT_FALSE(manager.HasObservers(NumberSubject(5)));
    EXPECT_EQ(manager.GetRegistrationCount(), 2U);

    EXPECT_FALSE(manager.UnregisterObserver(a.GetObserverRef(2), NumberSubject(3))) << "other id";
    EXPECT_FALSE(manager.UnregisterObserver(a.GetObserverRef(1), NumberSubject(0))) << "unregistering is exact";
    EXPECT_TRUE(manager.UnregisterObserver(a.GetObserverRef(1), NumberSubject(3)));
    // Only the registration for 4 remains, so exactly one is removed.
    EXPECT_EQ(manager.UnregisterObserverFromAllSubjects(a.GetObserverRef(1)), 1U);
    EXPECT_FALSE(manager.HasObservers());
    manager.SendNotification(NumberNotification(4));
    EXPECT_TRUE(log.empty());
}

TEST_F(ObserverManagerTest, ObserverUnregisteringItselfDuringDeliveryIsNotCalledAgain) {
    RecordingObserver a("a", log), b("b", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(0));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(3));
    a.SetReaction(
        [&](const auto&, unsigned int id) { manager.UnregisterObserverFromAllSubjects(a.GetObserverRef(id)); });
    // First send: a#1 runs once and removes all its registrations, and b#2 still follows. The
    // second send reaches only b#2.
    manager.SendNotification(NumberNotification(3));
    manager.SendNotification(NumberNotification(3));
    EXPECT_EQ(Recipients(log), (Strings{"a#1", "b#2", "b#2"}));
}

TEST_F(ObserverManagerTest, ObserverUnregisteredByAnotherDuringDeliveryIsNotCalled) {
    RecordingObserver a("a", log), b("b", log), c("c", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(3));
    manager.RegisterObserver(c.GetObserverRef(3), NumberSubject(3));
    a.SetReaction(
        [&](const auto&, unsigned int) { manager.UnregisterObserver(b.GetObserverRef(2), NumberSubject(3)); });
    // a removes b's only registration mid-send, so b is skipped while c, later in order, still
    // runs.
    manager.SendNotification(NumberNotification(3));
    EXPECT_EQ(Recipients(log), (Strings{"a#1", "c#3"}));
}

TEST_F(ObserverManagerTest, PartialUnregisteringFallsBackToAnotherMatchingRegistration) {
    RecordingObserver a("a", log), b("b", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(0));
    a.SetReaction(
        [&](const auto&, unsigned int) { manager.UnregisterObserver(b.GetObserverRef(2), NumberSubject(3)); });
    // b#2 loses its subject-3 registration during a's call but still matches through subject 0.
    manager.SendNotification(NumberNotification(3));
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[1].items, Strings{"3/0@0"}) << "still registered through the wildcard";
}

TEST_F(ObserverManagerTest, ObserverRegisteredDuringDeliveryWaitsForTheNextNotification) {
    RecordingObserver a("a", log), late("late", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    a.SetReaction(
        [&](const auto&, unsigned int) { manager.RegisterObserver(late.GetObserverRef(2), NumberSubject(3)); });
    // late registers during a's call and is not reached by the send already in progress.
    manager.SendNotification(NumberNotification(3));
    EXPECT_EQ(Recipients(log), (Strings{"a#1"}));
    manager.SendNotification(NumberNotification(3));
    // a's second reaction registers late#2 again; being a duplicate, it changes nothing.
    EXPECT_EQ(Recipients(log), (Strings{"a#1", "a#1", "late#2"}));
}

TEST_F(ObserverManagerTest, ObserverSendingDuringDeliveryIsServedInNestedOrder) {
    RecordingObserver a("a", log), b("b", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(0));
    a.SetReaction([&](const auto&, unsigned int) { manager.SendNotification(NumberNotification(4)); });
    // a sends 4 from inside its handling of 3. b receives 4 before 3, so the nested send finishes
    // before the outer one resumes.
    manager.SendNotification(NumberNotification(3));
    ASSERT_EQ(log.size(), 3U);
    EXPECT_EQ(log[0].items, Strings{"3/0@3"});
    EXPECT_EQ(log[1].items, Strings{"4/0@0"});
    EXPECT_EQ(log[2].items, Strings{"3/0@0"});
}

TEST_F(ObserverManagerTest, FailingObserverDoesNotStopTheOthers) {
    RecordingObserver a("a", log), b("b", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(3));
    a.SetReaction([](const auto&, unsigned int) { throw std::runtime_error("observer failed"); });
    // The exception from a reaches the caller only after b has been called.
    EXPECT_THROW(manager.SendNotification(NumberNotification(3)), std::runtime_error);
    EXPECT_EQ(Recipients(log), (Strings{"a#1", "b#2"}));
}

TEST_F(ObserverManagerTest, SendingABundleGivesEachObserverOneBundleOfWhatItMatches) {
    RecordingObserver a("a", log), b("b", log), c("c", log);
    manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(1));
    manager.RegisterObserver(b.GetObserverRef(2), NumberSubject(0));
    manager.RegisterObserver(c.GetObserverRef(3), NumberSubject(9));
    pdcore::NotificationBundle bundle;
    bundle.Add(NumberNotification(1, 10));
    bundle.Add(NumberNotification(2, 20));
    bundle.Add(NumberNotification(1, 30));
    // c's subject 9 matches no item, so c gets nothing. a gets one bundle with the two value-1
    // items, and b gets all three through subject 0.
    manager.SendNotification(bundle);
    ASSERT_EQ(Recipients(log), (Strings{"a#1", "b#2"}));
    EXPECT_TRUE(log[0].bundle);
    EXPECT_EQ(log[0].items, (Strings{"1/10@1", "1/30@1"}));
    EXPECT_EQ(log[1].items, (Strings{"1/10@0", "2/20@0", "1/30@0"}));
}

TEST_F(ObserverManagerTest, AScopedRegistrationEndsWithItsHandle) {
    RecordingObserver a("a", log);
    {
        ObserverRegistration registration = manager.RegisterScopedObserver(a.GetObserverRef(1), NumberSubject(5));
        EXPECT_FALSE(registration.IsEmpty());
        // Moving hands the registration to moved and leaves registration empty, and the count
        // stays 1.
        ObserverRegistration moved = std::move(registration);
        EXPECT_TRUE(registration.IsEmpty());
        manager.SendNotification(NumberNotification(5));
        EXPECT_EQ(manager.GetRegistrationCount(), 1U);
    }
    // moved went out of scope at the closing brace and removed its registration.
    EXPECT_EQ(manager.GetRegistrationCount(), 0U);
    manager.SendNotification(NumberNotification(5));
    EXPECT_EQ(Recipients(log), (Strings{"a#1"}));
}

TEST_F(ObserverManagerTest, AScopedRegistrationNeverRemovesOneItDidNotMake) {
    RecordingObserver a("a", log);
    ASSERT_TRUE(manager.RegisterObserver(a.GetObserverRef(1), NumberSubject(5)));
    // The pair is already registered, so the scoped call creates nothing and returns an empty
    // handle. Resetting that handle leaves the plain registration in place.
    ObserverRegistration duplicate = manager.RegisterScopedObserver(a.GetObserverRef(1), NumberSubject(5));
    EXPECT_TRUE(duplicate.IsEmpty());
    duplicate.Reset();
    EXPECT_EQ(manager.GetRegistrationCount(), 1U);

    ObserverRegistration other = manager.RegisterScopedObserver(a.GetObserverRef(1), NumberSubject(6));
    other = manager.RegisterScopedObserver(a.GetObserverRef(2), NumberSubject(6));  // the first one ends
    // Count 2 is the plain a#1 for 5 plus the new a#2 for 6. The a#1 for 6 went when its handle
    // was overwritten.
    EXPECT_EQ(manager.GetRegistrationCount(), 2U);
    other.Reset();
    EXPECT_EQ(manager.GetRegistrationCount(), 1U);
}

TEST(ObserverRegistrationTest, AHandleThatOutlivesItsManagerDoesNothing) {
    std::vector<Delivery> log;
    RecordingObserver a("a", log);
    ObserverRegistration registration;
    {
        ObserverManager manager(pdcore::CKString("short-lived"));
        registration = manager.RegisterScopedObserver(a.GetObserverRef(1), NumberSubject(5));
    }
    // Reset after the manager has been destroyed only empties the handle.
    registration.Reset();
    EXPECT_TRUE(registration.IsEmpty());
}

// Keyed registrations, registrations without a key and several observers: the order stays
// observer id first, then order of registering.
TEST_F(ObserverManagerTest, TheIndexKeepsTheDeliveryOrder) {
    RecordingObserver a("a", log), b("b", log), c("c", log);
    manager.RegisterObserver(c.GetObserverRef(10), NumberSubject(NumberSubject::kWildcard));
    manager.RegisterObserver(b.GetObserverRef(10), NumberSubject(3));
    manager.RegisterObserver(a.GetObserverRef(5), NumberSubject(4));
    manager.RegisterObserver(a.GetObserverRef(10), NumberSubject(NumberSubject::kWildcard));
    manager.RegisterObserver(a.GetObserverRef(10), NumberSubject(3));
    manager.RegisterObserver(b.GetObserverRef(1), NumberSubject(3));
    manager.SendNotification(NumberNotification(3, 1));
    // b#1 leads on id. Within id 10 the order c, b, a follows each reference's first registration,
    // whether wildcard or keyed. a#5 is registered only for 4.
    EXPECT_EQ(Recipients(log), (Strings{"b#1", "c#10", "b#10", "a#10"}));
    EXPECT_EQ(log[3].items, Strings{"3/1@0"});  // a#10 matched first through its wildcard
    EXPECT_TRUE(manager.HasObservers(NumberSubject(4)));
    // a#10 had two registrations, the wildcard and 3, and both go.
    EXPECT_EQ(manager.UnregisterObserverFromAllSubjects(a.GetObserverRef(10)), 2U);
    log.clear();
    manager.SendNotification(NumberNotification(3, 2));
    EXPECT_EQ(Recipients(log), (Strings{"b#1", "c#10", "b#10"}));
}

TEST(ObserverRefTest, ValueSemantics) {
    std::vector<Delivery> log;
    RecordingObserver a("a", log), b("b", log);
    const ObserverRef a1 = a.GetObserverRef(1);
    // A reference equals one built directly from the observer's address and the same id.
    EXPECT_EQ(a1, ObserverRef(&a, 1));
    EXPECT_NE(a1, a.GetObserverRef(2));
    EXPECT_NE(a1, b.GetObserverRef(1));
    // Same observer, so the lower id orders first.
    EXPECT_TRUE(a1 < a.GetObserverRef(2));
    EXPECT_FALSE(ObserverRef().IsValid());
    ObserverRef().ProcessNotification(NumberNotification(1));  // an empty reference does nothing
    a1.ProcessNotification(NumberNotification(1));
    EXPECT_EQ(Recipients(log), Strings{"a#1"});
}

}  // namespace
