/*
 * Shared builders for the attribute-bytes tests. AllItemCases lists one named factory for each id
 * kind and each value kind, using edge values such as extreme integers, empty and non-ASCII
 * strings, reversed ranges and nested lists. MakeMixedList adds each case once specified and once
 * unspecified, so consecutive pairs share an id. MakeNestedList wraps one integer item in a chosen
 * number of list-of-attributes levels.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "pdcore/platform/attributebytes/AttributeBytesItems.h"
#include "pdcore/platform/attributebytes/AttributeBytesRawList.h"

namespace pdcore::test {

// One named way of building an item, for table-driven tests.
struct ItemCase {
    // Used as the SCOPED_TRACE label and, through PrintTo, as the name gtest prints.
    std::string name;
    // Builds a fresh item on each call, with the value's specified flag taken from the argument.
    std::function<AttributeBytes(bool specified)> make;
};

// gtest looks up PrintTo for ItemCase, so failures show the case name instead of raw bytes.
inline void PrintTo(const ItemCase& itemCase, std::ostream* out) {
    *out << itemCase.name;
}

// Takes the vector by value and moves each item into the list, keeping order.
inline AttributeBytesRawList MakeList(std::vector<AttributeBytes> items) {
    AttributeBytesRawList list;
    for (auto& item : items) list.AddAttributeBytes(std::move(item));
    return list;
}

// Every id kind and every value kind, with edge values.
inline std::vector<ItemCase> AllItemCases() {
    using D = Dimension;
    // Captured by copy in the [=] lambdas below.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    return {
        {"FeatureIdInteger",
         [](bool s) { return AttributeBytes(AttributeBytesFeatureId(88), AttributeBytesIntegerValue(-5, s)); }},
        {"FeatureIdExtremeIntegers",
         [=](bool s) { return AttributeBytes(AttributeBytesFeatureId(kMin), AttributeBytesIntegerValue(kMax, s)); }},
        {"NewFeatureIdString",
         [](bool s) {
             // The escaped non-ASCII bytes are split into two adjacent literals so that the
             // following 'e', a hex digit, is not absorbed into the preceding \x escape.
             return AttributeBytes(AttributeBytesNewFeatureId("custom-finish"),
                                   AttributeBytesStringValue("Gr\xC3\xBC\xC3\x9F"
                                                             "e \xE2\x82\xAC",
                                                             s));
         }},
        {"EmptyKeywordAndString",
         [](bool s) { return AttributeBytes(AttributeBytesNewFeatureId(""), AttributeBytesStringValue("", s)); }},
        {"StringWithEmbeddedNul",
         [](bool s) {
             // Built with an explicit length of 3 so the embedded NUL and the 'b' after it are
             // kept; a plain literal would end at the NUL.
             return AttributeBytes(AttributeBytesFeatureId(3),
                                   AttributeBytesStringValue(CKString(std::string("a\0b", 3)), s));
         }},
        {"CapabilityIdRange",
         [](bool s) {
             return AttributeBytes(AttributeBytesCapabilityId(120, 24002), AttributeBytesRangeValue(1, 999, s));
         }},
        {"CapabilityIdReversedRange",
         [=](bool s) {
             // Both the id and the range take extreme or negative values, with the range reversed
             // (upper below lower).
             return AttributeBytes(AttributeBytesCapabilityId(-1, -32768), AttributeBytesRangeValue(kMax, kMin, s));
         }},
        {"NewCapabilityIdRangeOfDimension",
         [](bool s) {
             return AttributeBytes(
                 AttributeBytesNewCapabilityId("custom-size", 24003),
                 AttributeBytesRangeOfDimensionValue(D(76.2, D::UNITS_MILLIMETERS), D(17, D::UNITS_INCHES), s));
         }},
        {"ValueIdBoolean",
         [](bool s) { return AttributeBytes(AttributeBytesValueId(5002), AttributeBytesBooleanValue(true, s)); }},
        {"NewValueIdBooleanFalse",
         [](bool s) { return AttributeBytes(AttributeBytesNewValueId("blue"), AttributeBytesBooleanValue(false, s)); }},
        {"ListItemIdDimension",
         [](bool s) {
             // Uses the largest unsigned 32-bit index, beyond what a signed 32-bit field could
             // hold.
             return AttributeBytes(AttributeBytesListOfValuesItemId(std::numeric_limits<std::uint32_t>::max()),
                                   AttributeBytesDimensionValue(D(0.1, D::UNITS_POINTS), s));
         }},
        {"NegativeDimensionMicrometres",
         [](bool s) {
             return AttributeBytes(AttributeBytesFeatureId(9),
                                   AttributeBytesDimensionValue(D(-215900, D::UNITS_MICROMETERS), s));
         }},
        {"OptionWithValueId",
         [](bool s) {
             return AttributeBytes(AttributeBytesFeatureId(12),
                                   AttributeBytesOptionValue(AttributeBytesValueId(5001), s));
         }},
        {"OptionWithNewValueId",
         [](bool s) {
             return AttributeBytes(AttributeBytesNewFeatureId("stapling"),
                                   AttributeBytesOptionValue(AttributeBytesNewValueId("top-left"), s));
         }},
        {"Resolution",
         [](bool s) {
             return AttributeBytes(AttributeBytesFeatureId(40), AttributeBytesResolutionValue(600, 1200, -3, s));
         }},
        {"EmptyListOfValues",
         [](bool s) {
             // The empty braces give an empty inner list.
             return AttributeBytes(AttributeBytesFeatureId(50),
                                   AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_VALUES, {}, s));
         }},
        {"NestedListOfAttributes",
         [](bool s) {
             // An inner list of values with mixed flags, placed inside a list of attributes that
             // itself holds a string item. This gives two nested levels under the outer item.
             AttributeBytesRawList values = MakeList({
                 AttributeBytes(AttributeBytesListOfValuesItemId(0), AttributeBytesIntegerValue(7, true)),
                 AttributeBytes(AttributeBytesListOfValuesItemId(1), AttributeBytesIntegerValue(8, false)),
             });
             AttributeBytesRawList attributes = MakeList({
                 AttributeBytes(AttributeBytesFeatureId(61), AttributeBytesStringValue("inner", true)),
                 AttributeBytes(AttributeBytesFeatureId(62),
                                AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_VALUES, values, false)),
             });
             return AttributeBytes(
                 AttributeBytesFeatureId(60),
                 AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES, attributes, s));
         }},
    };
}

// Every case once specified and once unspecified, in a fixed order.
inline AttributeBytesRawList MakeMixedList() {
    // Each case contributes two adjacent items with equal ids, specified first. So with n cases
    // the list has 2n items, and items 2k and 2k+1 share an id.
    AttributeBytesRawList list;
    for (const auto& itemCase : AllItemCases()) {
        list.AddAttributeBytes(itemCase.make(true));
        list.AddAttributeBytes(itemCase.make(false));
    }
    return list;
}

// A chain of depth nested lists of attributes, the innermost holding one integer.
inline AttributeBytesRawList MakeNestedList(std::size_t depth) {
    // With depth 0 the result is just this one FeatureId(1) integer item.
    AttributeBytesRawList list =
        MakeList({AttributeBytes(AttributeBytesFeatureId(1), AttributeBytesIntegerValue(1, true))});
    for (std::size_t i = 0; i < depth; ++i) {
        AttributeBytesRawList outer;
        // Iteration i wraps the current list under FeatureId(i). For depth 3 the outermost id is 2
        // and FeatureId(0) is two levels down.
        outer.AddAttributeBytes(
            AttributeBytesFeatureId(static_cast<std::int32_t>(i)),
            AttributeBytesListValue(AttributeBytesListValue::KIND_LIST_OF_ATTRIBUTES, std::move(list)));
        // The new outer list becomes the list to wrap on the next iteration.
        list = std::move(outer);
    }
    return list;
}

}  // namespace pdcore::test
