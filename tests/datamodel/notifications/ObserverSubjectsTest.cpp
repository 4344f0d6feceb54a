/*
 * Tests the two observer subjects that registrations and sent notifications are matched by:
 * EventObserverSubject, holding one event enumerator, and FeatureChangeObserverSubject, holding a
 * settings instance, a shared setting path and a change kind. IsEqualWithWildcards is the matching
 * relation and must give the same answer in both directions; wildcards in any slot on either side
 * match, and a feature path stands for capability paths of that same feature. IsEqual is exact and
 * ignores both wildcards and that substitution. LessThan gives a strict order: by event number for
 * events, and by instance, then path, then change kind for feature changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/EventObserverSubject.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverSubject.h"
#include "pdcore/platform/core/KavonException.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

namespace {

// Defaults the change kind to FEAT_CHANGE_VALUE_CHANGED, so rows in the tables below differ only
// in the slots they set.
FeatureChangeObserverSubject Subject(SettingsEnum instance, const SettingIdWithContext& path,
                                     FeatureChangeEnum change = FEAT_CHANGE_VALUE_CHANGED) {
    return FeatureChangeObserverSubject(instance, path, change);
}

}  // namespace

TEST(EventObserverSubjectTest, KindWildcardAndMatching) {
    const EventObserverSubject any(EVENT_ANY);
    const EventObserverSubject ok(EVENT_DRIVER_UI_MAIN_OK);
    const EventObserverSubject cancel(EVENT_DRIVER_UI_MAIN_CANCEL);
    // Events report kind 1 and feature changes kind 2; subjects of different kinds never match or
    // compare equal.
    EXPECT_EQ(ok.GetSubjectKind(), 1u);
    EXPECT_TRUE(any.ContainsWildcard());
    EXPECT_FALSE(ok.ContainsWildcard());
    // GetEnum hands back the raw enumerator number the subject was built with.
    EXPECT_EQ(ok.GetEnum(), 21002u);

    // A wildcard matches from either side of the call.
    EXPECT_TRUE(any.IsEqualWithWildcards(cancel));
    EXPECT_TRUE(cancel.IsEqualWithWildcards(any));
    EXPECT_FALSE(ok.IsEqualWithWildcards(cancel));
    // IsEqual does not honour wildcards: EVENT_ANY is not equal to CANCEL.
    EXPECT_FALSE(any.IsEqual(cancel));
    // Clone keeps the enumerator, so the clone is exactly equal.
    EXPECT_TRUE(ok.IsEqual(*ok.Clone()));

    // Never equal to a subject of another kind, even one whose enumerator has the same number.
    const FeatureChangeObserverSubject change(SETTINGS_ANY, FeatureIdWithContext(AnyFeature()), FEAT_CHANGE_ANY);
    // The kind is checked before any wildcard is honoured, so an all-wildcard feature subject does
    // not match a wildcard event.
    EXPECT_FALSE(any.IsEqualWithWildcards(change));
    EXPECT_FALSE(change.IsEqualWithWildcards(any));
    EXPECT_FALSE(any.IsEqual(change));
}

TEST(EventObserverSubjectTest, OrdersByEventNumberAndOtherKindsByAddress) {
    const EventObserverSubject ok(EVENT_DRIVER_UI_MAIN_OK);
    const EventObserverSubject cancel(EVENT_DRIVER_UI_MAIN_CANCEL);
    // ok orders before cancel because its enumerator number is smaller.
    EXPECT_TRUE(ok.LessThan(cancel));
    EXPECT_FALSE(cancel.LessThan(ok));
    // An equal clone is not less than the original.
    EXPECT_FALSE(ok.LessThan(*ok.Clone()));

    const FeatureChangeObserverSubject change(SETTINGS_CURRENT, FeatureIdWithContext(Copies()),
                                              FEAT_CHANGE_VALUE_CHANGED);
    // Exactly one of the two orders holds, both ways round.
    EXPECT_NE(ok.LessThan(change), change.LessThan(ok));
}

TEST(FeatureChangeObserverSubjectTest, ContainsWildcardFromAnyOfItsParts) {
    const FeatureIdWithContext copies(Copies());
    EXPECT_EQ(Subject(SETTINGS_CURRENT, copies).GetSubjectKind(), 2u);
    EXPECT_FALSE(Subject(SETTINGS_CURRENT, copies).ContainsWildcard());
    // A wildcard may come from the instance, from either wildcard change kind, or from an
    // AnyFeature element anywhere in the path.
    EXPECT_TRUE(Subject(SETTINGS_ANY, copies).ContainsWildcard());
    EXPECT_TRUE(Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_ANY).ContainsWildcard());
    EXPECT_TRUE(Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED).ContainsWildcard());
    EXPECT_TRUE(Subject(SETTINGS_CURRENT, FeatureIdWithContext{MediaCol(), AnyFeature()}).ContainsWildcard());
    EXPECT_EQ(Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_STATE_CHANGED).GetEnum(), 22002u);
}

TEST(FeatureChangeObserverSubjectTest, NullSettingIsRejected) {
    // A null path is refused with ExceptionInvalidArgument rather than stored.
    EXPECT_THROW(FeatureChangeObserverSubject(SETTINGS_CURRENT, std::shared_ptr<const SettingIdWithContext>(),
                                              FEAT_CHANGE_VALUE_CHANGED),
                 ExceptionInvalidArgument);
}

TEST(FeatureChangeObserverSubjectTest, MatchingWithWildcardsAndCapabilitySubstitution) {
    const FeatureIdWithContext copies(Copies());
    const FeatureIdWithContext sides(Sides());
    const FeatureIdWithContext xDimension{MediaCol(), MediaSize(), XDimension()};
    const FeatureIdWithContext mediaSize{MediaCol(), MediaSize()};
    const FeatureIdWithContext anyUnderMediaCol{MediaCol(), AnyFeature()};
    const FeatureIdWithContext root;
    const FeatureIdWithContext rootFeature{FeatureId(FEATURE_ROOT)};
    // Capability paths built on feature paths; they exercise matching between a feature and its
    // own capabilities.
    const auto copiesRange = CapabilityPath(copies, CAPTYPE_INT_RANGE);
    const auto sidesValues = CapabilityPath(sides, CAPTYPE_SUPPORTED_VALUES);
    const auto mediaSizeValues = CapabilityPath(mediaSize, CAPTYPE_SUPPORTED_VALUES);

    // Each row pairs a registered subject with a sent one. The rows fix these rules: AnyFeature
    // alone matches any path, including one with context and a capability; MediaCol followed by
    // AnyFeature matches only paths under MediaCol; a feature matches capability paths of the same
    // feature in the same context, in either direction, but two different capability types of one
    // feature do not match; an empty path equals the FEATURE_ROOT path; and
    // FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED matches every change kind except
    // FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED.
    struct Case {
        const char* what;
        FeatureChangeObserverSubject registered;
        FeatureChangeObserverSubject sent;
        bool match;
    } cases[] = {
        {"same", Subject(SETTINGS_CURRENT, copies), Subject(SETTINGS_CURRENT, copies), true},
        {"other instance", Subject(SETTINGS_DEFAULT, copies), Subject(SETTINGS_CURRENT, copies), false},
        {"any instance", Subject(SETTINGS_ANY, copies), Subject(SETTINGS_DEFAULT, copies), true},
        {"other feature", Subject(SETTINGS_CURRENT, copies), Subject(SETTINGS_CURRENT, sides), false},
        {"wildcard feature", Subject(SETTINGS_CURRENT, FeatureIdWithContext(AnyFeature())),
         Subject(SETTINGS_CURRENT, sides), true},
        {"wildcard feature, a path in context", Subject(SETTINGS_CURRENT, FeatureIdWithContext(AnyFeature())),
         Subject(SETTINGS_CURRENT, xDimension), true},
        {"wildcard feature, a capability", Subject(SETTINGS_ANY, FeatureIdWithContext(AnyFeature())),
         Subject(SETTINGS_CAPABILITIES, copiesRange), true},
        {"wildcard for a run", Subject(SETTINGS_CURRENT, anyUnderMediaCol), Subject(SETTINGS_CURRENT, xDimension),
         true},
        {"wildcard in another context", Subject(SETTINGS_CURRENT, anyUnderMediaCol), Subject(SETTINGS_CURRENT, copies),
         false},
        {"feature observes its capability", Subject(SETTINGS_ANY, copies), Subject(SETTINGS_CAPABILITIES, copiesRange),
         true},
        {"capability seen from its feature", Subject(SETTINGS_CAPABILITIES, copiesRange),
         Subject(SETTINGS_CAPABILITIES, copies), true},
        {"capability of another feature", Subject(SETTINGS_ANY, copies), Subject(SETTINGS_CAPABILITIES, sidesValues),
         false},
        {"capability in context", Subject(SETTINGS_ANY, mediaSize), Subject(SETTINGS_CAPABILITIES, mediaSizeValues),
         true},
        {"capability in another context", Subject(SETTINGS_ANY, FeatureIdWithContext(MediaSize())),
         Subject(SETTINGS_CAPABILITIES, mediaSizeValues), false},
        {"two capabilities", Subject(SETTINGS_ANY, copiesRange),
         Subject(SETTINGS_CAPABILITIES, CapabilityPath(copies, CAPTYPE_IS_SUPPORTED)), false},
        {"empty path is the root feature", Subject(SETTINGS_CURRENT, root), Subject(SETTINGS_CURRENT, rootFeature),
         true},
        {"all but parent, value change",
         Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED),
         Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED), true},
        {"all but parent, parent change",
         Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED),
         Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED), false},
        {"other change kind", Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_STATE_CHANGED),
         Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED), false},
    };
    for (const Case& c : cases) {
        // Both directions are checked, so matching must be symmetric; the row name labels any
        // failure.
        EXPECT_EQ(c.registered.IsEqualWithWildcards(c.sent), c.match) << c.what;
        EXPECT_EQ(c.sent.IsEqualWithWildcards(c.registered), c.match) << c.what << " (reversed)";
    }
}

TEST(FeatureChangeObserverSubjectTest, IsEqualIsExact) {
    const FeatureIdWithContext copies(Copies());
    const auto subject = Subject(SETTINGS_CURRENT, copies);
    // The path is compared by value: a separately built Copies path is equal.
    EXPECT_TRUE(subject.IsEqual(Subject(SETTINGS_CURRENT, FeatureIdWithContext(Copies()))));
    EXPECT_TRUE(subject.IsEqual(*subject.Clone()));
    EXPECT_FALSE(subject.IsEqual(Subject(SETTINGS_DEFAULT, copies)));
    // A wildcard instance, change kind or path element makes the subjects unequal under IsEqual,
    // though they would match.
    EXPECT_FALSE(subject.IsEqual(Subject(SETTINGS_ANY, copies)));
    EXPECT_FALSE(subject.IsEqual(Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_ANY)));
    EXPECT_FALSE(subject.IsEqual(Subject(SETTINGS_CURRENT, FeatureIdWithContext(AnyFeature()))));
    // A feature and its own capability path stand for each other in matching only.
    EXPECT_FALSE(subject.IsEqual(Subject(SETTINGS_CURRENT, CapabilityPath(copies, CAPTYPE_ANY))));
    EXPECT_FALSE(Subject(SETTINGS_CURRENT, CapabilityPath(copies, CAPTYPE_ANY)).IsEqual(subject));
}

// The vector lists subjects in their expected order. Instance decides first (SETTINGS_ANY, then
// SETTINGS_CURRENT, then SETTINGS_DEFAULT); among the SETTINGS_CURRENT entries the path decides
// (Copies, then Copies with item 0, then Sides), so a path orders before its longer extension; on
// the same path, STATE_CHANGED orders before VALUE_CHANGED.
TEST(FeatureChangeObserverSubjectTest, OrdersByInstanceThenPathThenChange) {
    const FeatureIdWithContext copies(Copies());
    const FeatureIdWithContext sides(Sides());
    // In the expected order.
    const std::vector<FeatureChangeObserverSubject> ordered = {
        Subject(SETTINGS_ANY, sides, FEAT_CHANGE_NO_MORE_FEAT_CHANGES),
        Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_STATE_CHANGED),
        Subject(SETTINGS_CURRENT, copies, FEAT_CHANGE_VALUE_CHANGED),
        Subject(SETTINGS_CURRENT, FeatureIdWithContext(copies).PushItem(0), FEAT_CHANGE_ANY),
        Subject(SETTINGS_CURRENT, sides, FEAT_CHANGE_ANY),
        Subject(SETTINGS_DEFAULT, copies, FEAT_CHANGE_ANY),
    };
    // Every pair is checked both ways, and i equal to j must give false.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i].LessThan(ordered[j]), i < j) << i << " < " << j;
        }
    }
    // Feature and capability root paths: neither orders first, yet they are not equal.
    const auto featureRoot = Subject(SETTINGS_CURRENT, FeatureIdWithContext());
    const auto capabilityRoot = Subject(SETTINGS_CURRENT, CapabilityIdWithContext());
    EXPECT_FALSE(featureRoot.LessThan(capabilityRoot));
    EXPECT_FALSE(capabilityRoot.LessThan(featureRoot));
    // The two empty paths differ in type, so IsEqual tells them apart even though LessThan ties
    // them.
    EXPECT_FALSE(featureRoot.IsEqual(capabilityRoot));
}

// For a feature path, GetEquivalentCapabilitySetting returns the CAPTYPE_ANY capability path of
// that feature, the form used when a feature is matched against capabilities.
TEST(FeatureChangeObserverSubjectTest, EquivalentCapabilityIsBuiltOnceAndShared) {
    const FeatureIdWithContext mediaSize{MediaCol(), MediaSize()};
    const auto subject = Subject(SETTINGS_ANY, mediaSize);
    const SettingIdWithContext& capability = subject.GetEquivalentCapabilitySetting();
    EXPECT_TRUE(capability.IsEqual(CapabilityPath(mediaSize, CAPTYPE_ANY)));
    // A second call returns the same object, so the capability path is kept rather than rebuilt on
    // each call.
    EXPECT_EQ(&subject.GetEquivalentCapabilitySetting(), &capability);
    const auto copy = subject.Clone();
    // The clone hands back the very same object, so clones share the equivalent path instead of
    // copying it.
    EXPECT_EQ(&static_cast<const FeatureChangeObserverSubject&>(*copy).GetEquivalentCapabilitySetting(), &capability);

    // A capability path is its own equivalent.
    const auto capabilitySubject = Subject(SETTINGS_CAPABILITIES, CapabilityPath(mediaSize, CAPTYPE_SUPPORTED_VALUES));
    // For a subject that already holds a capability path, the equivalent is the subject's own
    // setting object.
    EXPECT_EQ(&capabilitySubject.GetEquivalentCapabilitySetting(), &capabilitySubject.GetSettingIdWithContext());
}
