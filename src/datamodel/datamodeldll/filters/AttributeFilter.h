#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

class SettingIdWithContext;

namespace DataModelIds {
// Which features take part in a format; the number is stored in exported state.
enum FeaturesParticipatingInFormatEnum : std::int32_t {
    FPE_ALL_FEATURES = 201,
    FPE_ALL_SAVED_SETTINGS_FEATURES = 202,
    FPE_SAVED_SETTINGS_DOCUMENT_FEATURES = 203,
    FPE_SAVED_SETTINGS_DEVICE_FEATURES = 204,
    FPE_SAVED_SETTINGS_FEATURES = 205,
    FPE_ALL_DEFAULT_SETTINGS_FEATURES = 206,
    FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES = 207,
    FPE_DEFAULT_SETTINGS_DEVICE_FEATURES = 208,
    FPE_DEFAULT_SETTINGS_FEATURES = 209,
    FPE_ALL_DRIVER_DEFAULTS_FEATURES = 210,
    FPE_DRIVER_DEFAULTS_DOCUMENT_FEATURES = 211,
    FPE_DRIVER_DEFAULTS_DEVICE_FEATURES = 212,
    FPE_DRIVER_DEFAULTS_FEATURES = 213,
    FPE_DEVMODE_FEATURES = 214,
    FPE_JTML_FILE_FEATURES = 215,
    FPE_JTML_PRINT_FEATURES = 216,
    FPE_CBR_FEATURES = 217,
    FPE_USER_PREFERENCE_FEATURES = 218,
    FPE_DEVICE_FEATURES = 219,
    FPE_USER_STOCK_LIST_FEATURES = 220,
    FPE_PRINTER_STOCK_LIST_FEATURES = 221,
    FPE_SETTINGS_VALIDATION_FEATURES = 222,
};
enum IncludeOrExcludeFeaturesEnum : std::int32_t { IOEFE_INCLUSIVE = 301, IOEFE_EXCLUSIVE = 302 };
enum IncludeOrExcludeContextsEnum : std::int32_t { IOECONTEXT_INCLUSIVE = 401, IOECONTEXT_EXCLUSIVE = 402 };

const char* GetDebugDisplayString(FeaturesParticipatingInFormatEnum value) noexcept;
const char* GetDebugDisplayString(IncludeOrExcludeFeaturesEnum value) noexcept;
const char* GetDebugDisplayString(IncludeOrExcludeContextsEnum value) noexcept;
}  // namespace DataModelIds

// Decides which settings take part in a format or an operation (export, import, copy,
// validation). The base admits every setting; the filters of each format refine IsSettingAllowed.
class AttributeFilter {
public:
    // How unspecified settings are treated.
    enum UnspecifiedPolicyEnum : std::int32_t {
        E_ALLOW_ONLY_SPECIFIED = 1,
        E_ALLOW_UNSPECIFIED_PARENTS_WITH_SPECIFIED_CHILDREN = 2,
        E_ALLOW_ANY_UNSPECIFIED = 3,
    };

    AttributeFilter(DataModelIds::IncludeOrExcludeContextsEnum contexts,
                    DataModelIds::IncludeOrExcludeFeaturesEnum features,
                    UnspecifiedPolicyEnum policy = E_ALLOW_ONLY_SPECIFIED, bool noFiltering = false)
        : m_contexts(contexts), m_features(features), m_policy(policy), m_noFiltering(noFiltering) {}
    virtual ~AttributeFilter() = default;

    // May this setting (knowing whether its value is a list) take part?
    virtual bool IsSettingAllowed(const SettingIdWithContext& setting, bool isList) const;

    DataModelIds::IncludeOrExcludeContextsEnum GetContextFilter() const noexcept { return m_contexts; }
    DataModelIds::IncludeOrExcludeFeaturesEnum GetFeatureFilter() const noexcept { return m_features; }
    UnspecifiedPolicyEnum GetUnspecifiedPolicy() const noexcept { return m_policy; }
    void SetUnspecifiedPolicy(UnspecifiedPolicyEnum policy) noexcept { m_policy = policy; }
    bool IsNoFiltering() const noexcept { return m_noFiltering; }
    void SetNoFiltering(bool noFiltering) noexcept { m_noFiltering = noFiltering; }
    // "Including features (Excluding context features), Unspecified policy: E_ALLOW_ONLY_SPECIFIED"
    CKString GetDescription() const;
    static const char* GetDebugDisplayString(UnspecifiedPolicyEnum policy) noexcept;

private:
    DataModelIds::IncludeOrExcludeContextsEnum m_contexts;
    DataModelIds::IncludeOrExcludeFeaturesEnum m_features;
    UnspecifiedPolicyEnum m_policy;
    bool m_noFiltering;
};

// Creates the filter for a format (implemented by the data model manager and feature services).
class IAttributeFilterCreator {
public:
    virtual ~IAttributeFilterCreator() = default;
    virtual std::unique_ptr<AttributeFilter> CreateAttributeFilter(
        DataModelIds::FeaturesParticipatingInFormatEnum format, DataModelIds::IncludeOrExcludeContextsEnum contexts,
        DataModelIds::IncludeOrExcludeFeaturesEnum features) const = 0;
};

}  // namespace pdcore
