/*
 * Checks how CapabilitiesManager decides whether a feature path is supported and whether it is
 * required. Each row of the table starts from a new manager, applies its setup, then compares
 * IsFeatureSupported for one path. The rows expect a path to be supported unless it or an
 * enclosing path is stated unsupported, or the enclosing collection's member list leaves it out.
 * The root's own member list never restricts top-level features. A feature counts as required
 * either by a built-in rule or because it is on the required list of its directly enclosing path.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CapabilityTestSupport.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::test;

namespace {

// Pushes the list, then the item index, then the member features in that order, so the index sits
// between the list and the members it scopes; with an empty rest the path ends at the item itself.
FeatureIdWithContext Item(std::int32_t list, std::uint32_t index, std::initializer_list<std::int32_t> rest = {}) {
    FeatureIdWithContext path = Path({list});
    path.PushItem(index);
    for (std::int32_t feature : rest) path.PushFeature(FeatureId(feature));
    return path;
}

// Wraps each raw id in a FeatureId, keeping order and duplicates, for the SetSupportedFeatures and
// SetRequiredFeatures calls.
std::vector<FeatureId> Features(std::initializer_list<std::int32_t> features) {
    std::vector<FeatureId> ids;
    for (std::int32_t feature : features) ids.emplace_back(feature);
    return ids;
}

}  // namespace

TEST(SupportTest, EnclosingSettingAndFeatureDecideTogether) {
    // One row of the table: state changes the new manager before the query, and supported is the
    // expected answer for path.
    struct Case {
        const char* name;
        std::function<void(CapabilitiesManager&)> state;
        FeatureIdWithContext path;
        bool supported;
    };
    // Setup that states nothing, so those rows show the defaults.
    const auto nothing = [](CapabilitiesManager&) {};
    // For list items, a member list stated at item 0 also decides members of item 5, so the item's
    // position does not change the answer.
    const Case cases[] = {
        {"the root", nothing, FeatureIdWithContext(), true},
        {"top level, nothing stated", nothing, Path({kSides}), true},
        {"top level, stated unsupported", [](CapabilitiesManager& m) { m.SetIsSupported(Path({kSides}), false); },
         Path({kSides}), false},
        {"top level, stated supported", [](CapabilitiesManager& m) { m.SetIsSupported(Path({kSides}), true); },
         Path({kSides}), true},
        {"top level, the root's member list does not restrict",
         [](CapabilitiesManager& m) { m.SetSupportedFeatures(FeatureIdWithContext(), Features({kCopies})); },
         Path({kSides}), true},
        {"member, collection lists nothing", nothing, Path({kMediaCol, kSides}), true},
        {"member, listed",
         [](CapabilitiesManager& m) {
             m.SetSupportedFeatures(Path({kMediaCol}), Features({kCopies, kSides}));
         },
         Path({kMediaCol, kSides}), true},
        {"member, not listed",
         [](CapabilitiesManager& m) { m.SetSupportedFeatures(Path({kMediaCol}), Features({kCopies})); },
         Path({kMediaCol, kSides}), false},
        {"member, listed but stated unsupported",
         [](CapabilitiesManager& m) {
             m.SetSupportedFeatures(Path({kMediaCol}), Features({kSides}));
             m.SetIsSupported(Path({kMediaCol, kSides}), false);
         },
         Path({kMediaCol, kSides}), false},
        {"member, not listed but stated supported",
         [](CapabilitiesManager& m) {
             // A member list that leaves the feature out wins over a direct statement of support,
             // so this row expects false.
             m.SetSupportedFeatures(Path({kMediaCol}), Features({kCopies}));
             m.SetIsSupported(Path({kMediaCol, kSides}), true);
         },
         Path({kMediaCol, kSides}), false},
        {"member of an unsupported collection",
         [](CapabilitiesManager& m) { m.SetIsSupported(Path({kMediaCol}), false); }, Path({kMediaCol, kSides}), false},
        {"member of a member that is not listed",
         [](CapabilitiesManager& m) { m.SetSupportedFeatures(Path({kMediaCol}), Features({kCopies})); },
         Path({kMediaCol, kMediaSize, 172}), false},
        {"member of a listed member",
         [](CapabilitiesManager& m) {
             m.SetSupportedFeatures(Path({kMediaCol}), Features({kMediaSize}));
             // Each level needs its own list: the inner list on kMediaCol then kMediaSize names
             // 172, and the outer list on kMediaCol must also name kMediaSize.
             m.SetSupportedFeatures(Path({kMediaCol, kMediaSize}), Features({172}));
         },
         Path({kMediaCol, kMediaSize, 172}), true},
        {"item of an unsupported list", [](CapabilitiesManager& m) { m.SetIsSupported(Path({kPageRanges}), false); },
         Item(kPageRanges, 3), false},
        {"member of a list item, listed at another position",
         [](CapabilitiesManager& m) { m.SetSupportedFeatures(Item(kPageOverrides, 0), Features({kCopies})); },
         Item(kPageOverrides, 5, {kCopies}), true},
        {"member of a list item, not listed",
         [](CapabilitiesManager& m) { m.SetSupportedFeatures(Item(kPageOverrides, 0), Features({kCopies})); },
         Item(kPageOverrides, 5, {kSides}), false},
    };
    for (const Case& c : cases) {
        // A new manager for each row keeps one row's state from reaching the next.
        CapabilitiesManager manager(DM_MODE_DOCUMENT, false, nullptr);
        c.state(manager);
        // The row name goes into the failure message, so a failure identifies its row.
        EXPECT_EQ(manager.IsFeatureSupported(c.path), c.supported) << c.name;
    }
}

TEST(SupportTest, RequiredFeaturesComeFromTheDescriptionOrTheEnclosingCapability) {
    constexpr std::int32_t kMsColorMode = 9;  // always required
    CapabilitiesManager manager(DM_MODE_DOCUMENT, false, nullptr);
    // The root path is not required by default.
    EXPECT_FALSE(manager.IsFeatureRequired(FeatureIdWithContext()));
    EXPECT_TRUE(manager.IsFeatureRequired(Path({kMsColorMode})));
    EXPECT_FALSE(manager.IsFeatureRequired(Path({kCopies})));  // may be required

    // The root's required list governs top-level features, and kMediaCol's list governs only its
    // own members.
    manager.SetRequiredFeatures(FeatureIdWithContext(), Features({kCopies, kSimpleFold}));
    manager.SetRequiredFeatures(Path({kMediaCol}), Features({kSides}));
    EXPECT_TRUE(manager.IsFeatureRequired(Path({kCopies})));
    EXPECT_FALSE(manager.IsFeatureRequired(Path({kSimpleFold})));  // never required, listed or not
    // kSides is required under kMediaCol but not at top level, and kCopies is required at top
    // level but not under kMediaCol, so each list reaches only one level down.
    EXPECT_TRUE(manager.IsFeatureRequired(Path({kMediaCol, kSides})));
    EXPECT_FALSE(manager.IsFeatureRequired(Path({kSides})));
    EXPECT_FALSE(manager.IsFeatureRequired(Path({kMediaCol, kCopies})));
}
