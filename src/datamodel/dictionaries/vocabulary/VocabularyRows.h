#pragma once

#include <cstdint>
#include <initializer_list>

// Row types of the built-in vocabulary tables. Numbers are the enumerators of DataModelIds and
// AttributeValueEnum; FeatureProperties::FromRow checks every column against its block.
namespace pdcore::vocabulary {

// A plain feature. properties: syntax, mode, capability source, required, mutability, status,
// jtml-capable, code-driven, save in devmode, load from devmode, saved settings, load settings,
// save defaults, load defaults, driver defaults, stock list, validate, kind, parent type,
// managed-parent type, default name. sameValues: the features that share this feature's values.
struct FeatureRow {
    std::int32_t feature;
    const char* keyword;
    int properties[21];
    int semaSyntax;
    std::initializer_list<std::int32_t> sameValues = {};
};

struct PathStep {
    std::int32_t feature;
    const char* name;
    int syntax;  // the list or collection syntax of this step
};

// The element entry of a list or collection feature: one or two path steps, the last naming the
// feature the entry describes; properties as in FeatureRow with the element's syntax first.
struct ElementRow {
    PathStep path[2];
    int pathLength;
    const char* keyword;
    int properties[21];
    int semaSyntax;
    std::initializer_list<std::int32_t> sameValues = {};
};

// A run of consecutive value enumerations starting at `first`, all belonging to the same
// features (1 = any feature), named in enumeration order.
struct ValueRun {
    std::int32_t first;
    std::initializer_list<std::int32_t> features;
    int syntax;
    std::initializer_list<const char*> names;
};

// A capability of a plain feature.
struct CapabilityRow {
    std::int32_t feature;
    int type;
    const char* name;
    int syntax;
    int semaSyntax;
};

// A capability without a name of its own, called "value": the supported values, list of ranges or
// supported members of a feature, stated as a list. Its path names the feature (AVTE_LISTOFVALUES),
// so the name index finds it under the feature's keyword.
struct CapabilityElementRow {
    PathStep path[2];
    int pathLength;
    int type;
    const char* name;
    int syntax;
    int semaSyntax;
};

}  // namespace pdcore::vocabulary
