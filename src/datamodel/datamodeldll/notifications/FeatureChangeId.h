#pragma once

#include <cstdint>

namespace pdcore {

namespace DataModelIds {
// Kinds of change to a setting. Numbers are exchanged with other components: never renumber them.
enum FeatureChangeEnum : std::int32_t {
    FEAT_CHANGE_ANY = 22001,
    FEAT_CHANGE_STATE_CHANGED = 22002,
    FEAT_CHANGE_VALUE_CHANGED = 22003,
    FEAT_CHANGE_OPTIONS_STATE_CHANGED = 22004,
    FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED = 22005,
    FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED = 22006,
    FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED = 22007,
    FEAT_CHANGE_NO_MORE_FEAT_CHANGES = 22008,
};
}  // namespace DataModelIds

// Names one kind of feature change. FEAT_CHANGE_ANY stands for every kind;
// FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED for every kind but
// FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED, which observers of plain value changes rarely want.
class FeatureChangeId {
public:
    FeatureChangeId() noexcept = default;
    FeatureChangeId(DataModelIds::FeatureChangeEnum change) noexcept  // NOLINT(google-explicit-constructor)
        : m_change(change) {}

    DataModelIds::FeatureChangeEnum GetEnum() const noexcept { return m_change; }
    bool IsWildcard() const noexcept {
        return m_change == DataModelIds::FEAT_CHANGE_ANY ||
               m_change == DataModelIds::FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED;
    }
    bool HasParent() const noexcept { return !IsWildcard(); }
    FeatureChangeId GetParent() const noexcept { return FeatureChangeId(DataModelIds::FEAT_CHANGE_ANY); }
    // Equal kinds; or either side FEAT_CHANGE_ANY; or one side
    // FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED and the other anything but
    // FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED.
    bool IsEqualWithWildcards(const FeatureChangeId& other) const noexcept;

    const char* GetEnumDebugDisplayString() const noexcept { return GetDebugDisplayString(m_change); }
    // The constant's name; "UNKNOWN!" for any number outside the block.
    static const char* GetDebugDisplayString(std::int32_t change) noexcept;

    friend bool operator==(const FeatureChangeId&, const FeatureChangeId&) = default;
    friend bool operator<(const FeatureChangeId& a, const FeatureChangeId& b) noexcept {
        return a.m_change < b.m_change;
    }

private:
    DataModelIds::FeatureChangeEnum m_change = DataModelIds::FEAT_CHANGE_ANY;
};

}  // namespace pdcore
