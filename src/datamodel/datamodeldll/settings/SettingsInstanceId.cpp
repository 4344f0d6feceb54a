/*
 * Turns a settings instance number or a default-settings kind into a fixed debug name, and returns
 * "UNKNOWN!" for anything outside the known range.
 */
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"

namespace pdcore {

const char* SettingsInstanceId::GetDebugDisplayString(std::int32_t instance) noexcept {
    static constexpr const char* names[] = {"SETTINGS_ANY",
                                            "SETTINGS_CURRENT",
                                            "SETTINGS_DEFAULT",
                                            "SETTINGS_CAPABILITIES",
                                            "SETTINGS_SUPPLEMENTAL_DEFAULT",
                                            "SETTINGS_PRINTER_DEFAULT",
                                            "SETTINGS_CBRS"};
    // The table starts at SETTINGS_ANY, so the offset is the index: SETTINGS_DEFAULT gives 23003 -
    // 23001 = 2, which is "SETTINGS_DEFAULT". Numbers outside the range never reach the table.
    if (instance < DataModelIds::SETTINGS_ANY || instance > DataModelIds::SETTINGS_CBRS) return "UNKNOWN!";
    return names[instance - DataModelIds::SETTINGS_ANY];
}

const char* GetDebugDisplayString(DefaultSettingsEnum kind) noexcept {
    static constexpr const char* names[] = {"DEFAULT_SETTINGS_ACTIVE", "DEFAULT_SETTINGS_STANDARD",
                                            "DEFAULT_SETTINGS_OVERRIDDEN", "DEFAULT_SETTINGS_SUPPLEMENTAL",
                                            "DEFAULT_SETTINGS_PRINTER"};
    // The kinds are numbered from 0, so the kind itself is the index; DEFAULT_SETTINGS_OVERRIDDEN
    // (2) gives the third name.
    if (kind < DEFAULT_SETTINGS_ACTIVE || kind > DEFAULT_SETTINGS_PRINTER) return "UNKNOWN!";
    return names[kind];
}

}  // namespace pdcore
