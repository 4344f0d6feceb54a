#pragma once

#include <cstdint>

namespace pdcore {

namespace DataModelIds {
enum SettingsEnum : std::int32_t {
    SETTINGS_ANY = 23001,
    SETTINGS_CURRENT = 23002,
    SETTINGS_DEFAULT = 23003,
    SETTINGS_CAPABILITIES = 23004,
    SETTINGS_SUPPLEMENTAL_DEFAULT = 23005,
    SETTINGS_PRINTER_DEFAULT = 23006,
    SETTINGS_CBRS = 23007,
};
}  // namespace DataModelIds

// Which kind of default settings; ACTIVE stands for whichever of STANDARD or OVERRIDDEN is active.
enum DefaultSettingsEnum : std::int32_t {
    DEFAULT_SETTINGS_ACTIVE = 0,
    DEFAULT_SETTINGS_STANDARD = 1,
    DEFAULT_SETTINGS_OVERRIDDEN = 2,
    DEFAULT_SETTINGS_SUPPLEMENTAL = 3,
    DEFAULT_SETTINGS_PRINTER = 4,
};
const char* GetDebugDisplayString(DefaultSettingsEnum kind) noexcept;

// Names the settings store a notification or an observer concerns. SETTINGS_ANY is the wildcard
// and the parent of every other instance.
class SettingsInstanceId {
public:
    SettingsInstanceId() noexcept = default;
    SettingsInstanceId(DataModelIds::SettingsEnum instance) noexcept : m_instance(instance) {}  // NOLINT

    DataModelIds::SettingsEnum GetEnum() const noexcept { return m_instance; }
    bool IsWildcard() const noexcept { return m_instance == DataModelIds::SETTINGS_ANY; }
    bool HasParent() const noexcept { return !IsWildcard(); }
    SettingsInstanceId GetParent() const noexcept { return SettingsInstanceId(); }
    bool IsEqualWithWildcards(const SettingsInstanceId& other) const noexcept {
        return m_instance == other.m_instance || IsWildcard() || other.IsWildcard();
    }
    const char* GetEnumDebugDisplayString() const noexcept { return GetDebugDisplayString(m_instance); }
    static const char* GetDebugDisplayString(std::int32_t instance) noexcept;

    friend bool operator==(const SettingsInstanceId&, const SettingsInstanceId&) = default;
    friend bool operator<(const SettingsInstanceId& a, const SettingsInstanceId& b) noexcept {
        return a.m_instance < b.m_instance;
    }

private:
    DataModelIds::SettingsEnum m_instance = DataModelIds::SETTINGS_ANY;
};

}  // namespace pdcore
