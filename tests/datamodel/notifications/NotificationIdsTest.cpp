/*
 * Checks the numeric id blocks for events and feature changes. The tests look up debug names by
 * raw number, including gaps and numbers outside a block. They check the wildcard and parent
 * relations, matching with wildcards, and the ordering of ids. Expected values are kept as literal
 * tables, so any renumbering shows up as a named failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdcore/datamodel/datamodeldll/notifications/EventId.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;

namespace {

// Pairs a raw number with the debug string expected for it; name points to a string literal.
struct NamedNumber {
    std::int32_t number;
    const char* name;
};

}  // namespace

TEST(EventIdTest, DebugNamesOfListedEventsAndUnknownForTheRest) {
    const NamedNumber cases[] = {
        {21001, "EVENT_ANY"},
        {21002, "EVENT_DRIVER_UI_MAIN_OK"},
        {21003, "EVENT_DRIVER_UI_MAIN_CANCEL"},
        {21012, "EVENT_DRIVER_UI_SAVE"},
        {21014, "EVENT_DRIVER_UI_INITIALIZE"},
        {21016, "EVENT_DRIVER_DEFAULT_ALL"},
        {21029, "EVENT_CAN_UPDATE_CURRENT_SETTINGS_AFTER_DATA_MODEL_INIT"},
        {21030, "EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED"},
        {21045, "EVENT_DRIVER_UI_MOVE_DOWN"},
        {21047, "EVENT_DRIVER_UI_SPECIAL_PAGE_ADD"},
        {21055, "EVENT_SETTINGS_UNDO_STATE_CHANGED"},
        {21078, "EVENT_DRIVER_UI_LANFAX_REMOVE_RECIPIENT2"},
        {21108, "EVENT_UPDATE_KAVON_CUSTOM_COLOR"},
        {21115, "EVENT_WORKFLOW_UI_IN_INITDIALOG"},
        {21119, "EVENT_DRIVER_UI_SHARE_SAVED_SETTING"},
        {21131, "EVENT_UPDATE_WATERMARK_LIST_UPDATE"},
        {21132, "EVENT_NO_MORE_EVENTS"},
        // Unused numbers inside the block and numbers outside it.
        {21013, "UNKNOWN!"},
        {21046, "UNKNOWN!"},
        {21116, "UNKNOWN!"},
        {21117, "UNKNOWN!"},
        {21118, "UNKNOWN!"},
        {21000, "UNKNOWN!"},
        {21133, "UNKNOWN!"},
        {0, "UNKNOWN!"},
        {-21001, "UNKNOWN!"},
    };
    for (const auto& [number, name] : cases) {
        // Streaming the number names the failing case in the message, since the loop otherwise
        // hides which entry broke.
        EXPECT_STREQ(EventId::GetDebugDisplayString(number), name) << number;
    }
    // The instance method gives the same name as the static lookup by number.
    EXPECT_STREQ(EventId(EVENT_DRIVER_UI_HELP).GetEnumDebugDisplayString(), "EVENT_DRIVER_UI_HELP");
}

// Counts the named numbers across the whole event block rather than spot-checking them.
TEST(EventIdTest, EveryNumberOfTheBlockButTheFiveGapsIsNamed) {
    int named = 0;
    for (std::int32_t number = 21001; number <= 21132; ++number) {
        // The lookup returns a char pointer, so strcmp compares the text; comparing pointers would
        // not.
        const bool known = std::strcmp(EventId::GetDebugDisplayString(number), "UNKNOWN!") != 0;
        if (known) ++named;
    }
    // The block 21001..21132 has 132 numbers; the five gaps 21013, 21046, 21116, 21117 and 21118
    // leave 127 named.
    EXPECT_EQ(named, 127);
}

TEST(EventIdTest, AnyIsTheWildcardAndParentOfEveryEvent) {
    // A default-constructed EventId holds EVENT_ANY.
    const EventId any;
    EXPECT_EQ(any.GetEnum(), EVENT_ANY);
    EXPECT_TRUE(any.IsWildcard());
    EXPECT_FALSE(any.HasParent());
    // ANY has no parent, yet GetParent still yields ANY itself.
    EXPECT_EQ(any.GetParent(), EventId(EVENT_ANY));
    for (EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_SETTINGS_UNDO_STATE_CHANGED, EVENT_NO_MORE_EVENTS}) {
        const EventId id(event);
        EXPECT_FALSE(id.IsWildcard()) << event;
        EXPECT_TRUE(id.HasParent()) << event;
        EXPECT_EQ(id.GetParent(), EventId(EVENT_ANY)) << event;
    }
}

// Matching is symmetric: ANY on either side matches anything, otherwise only equal events match.
TEST(EventIdTest, MatchesWithWildcardsOnlyEqualEventsOrAny) {
    struct Case {
        EventEnum a;
        EventEnum b;
        bool match;
    } cases[] = {
        {EVENT_ANY, EVENT_ANY, true},
        {EVENT_ANY, EVENT_DRIVER_UI_MAIN_CANCEL, true},
        {EVENT_DRIVER_UI_MAIN_CANCEL, EVENT_ANY, true},
        {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_OK, true},
        {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_CANCEL, false},
        {EVENT_DRIVER_UI_MAIN_CANCEL, EVENT_DRIVER_UI_MAIN_OK, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventId(c.a).IsEqualWithWildcards(EventId(c.b)), c.match) << c.a << " " << c.b;
    }
    // The ordering follows the numbers, 21002 for MAIN_OK before 21003 for CANCEL.
    EXPECT_TRUE(EventId(EVENT_DRIVER_UI_MAIN_OK) < EventId(EVENT_DRIVER_UI_MAIN_CANCEL));
    EXPECT_FALSE(EventId(EVENT_DRIVER_UI_MAIN_CANCEL) < EventId(EVENT_DRIVER_UI_MAIN_OK));
}

// The feature-change block is 22001..22008; both neighbours and an event number (21001) give
// UNKNOWN!, so a lookup does not cross into another block.
TEST(FeatureChangeIdTest, DebugNames) {
    const NamedNumber cases[] = {
        {22001, "FEAT_CHANGE_ANY"},
        {22002, "FEAT_CHANGE_STATE_CHANGED"},
        {22003, "FEAT_CHANGE_VALUE_CHANGED"},
        {22004, "FEAT_CHANGE_OPTIONS_STATE_CHANGED"},
        {22005, "FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED"},
        {22006, "FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED"},
        {22007, "FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED"},
        {22008, "FEAT_CHANGE_NO_MORE_FEAT_CHANGES"},
        {22000, "UNKNOWN!"},
        {22009, "UNKNOWN!"},
        {21001, "UNKNOWN!"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_STREQ(FeatureChangeId::GetDebugDisplayString(number), name) << number;
    }
    EXPECT_EQ(FeatureChangeId().GetEnum(), FEAT_CHANGE_ANY);
}

TEST(FeatureChangeIdTest, WildcardsAndParents) {
    for (std::int32_t number = 22001; number <= 22008; ++number) {
        const FeatureChangeId id(static_cast<FeatureChangeEnum>(number));
        // Two wildcards exist, 22001 and 22006; every other id has a parent.
        const bool wildcard = number == 22001 || number == 22006;
        EXPECT_EQ(id.IsWildcard(), wildcard) << number;
        EXPECT_EQ(id.HasParent(), !wildcard) << number;
        // Every id, wildcards included, reports ANY as its parent.
        EXPECT_EQ(id.GetParent(), FeatureChangeId(FEAT_CHANGE_ANY)) << number;
    }
}

// For example, expected[1][5] is '1': STATE_CHANGED matches the ANY_BUT wildcard. By contrast,
// PARENT_SPECIFIED_OR_CREATED and that wildcard fail each other from both sides.
TEST(FeatureChangeIdTest, MatchingMatrix) {
    // Row a, column b, both 22001..22008: '1' when a.IsEqualWithWildcards(b).
    const char* const expected[] = {
        "11111111",  // ANY matches everything
        "11000100",  // STATE_CHANGED
        "10100100",  // VALUE_CHANGED
        "10010100",  // OPTIONS_STATE_CHANGED
        "10001100",  // UNSPECIFIED_STATE_CHANGED
        "11111101",  // ANY_BUT_PARENT_SPECIFIED_OR_CREATED: all but PARENT_SPECIFIED_OR_CREATED
        "10000010",  // PARENT_SPECIFIED_OR_CREATED
        "10000101",  // NO_MORE_FEAT_CHANGES
    };
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            // Index a maps to number 22001 + a, so row and column 5 stand for 22006.
            const FeatureChangeId left(static_cast<FeatureChangeEnum>(22001 + a));
            const FeatureChangeId right(static_cast<FeatureChangeEnum>(22001 + b));
            EXPECT_EQ(left.IsEqualWithWildcards(right), expected[a][b] == '1') << 22001 + a << " vs " << 22001 + b;
        }
    }
}
