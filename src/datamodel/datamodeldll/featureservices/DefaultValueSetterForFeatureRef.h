#pragma once

#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"

namespace pdcore {

class AttributeFilter;
class FeatureServices;

// Restores visited feature paths to their defaults through their references: paths the filter
// admits, skipping capability paths, the root and paths with a wildcard (the wildcard feature
// path among them), which name no single setting to write. Never asks to remove a path.
class DefaultValueSetterForFeatureRef : public SettingIdWithContextOperator {
public:
    DefaultValueSetterForFeatureRef(FeatureServices& services, const AttributeFilter& filter) noexcept
        : m_services(services), m_filter(filter) {}

    bool Operate(const SettingIdWithContext& setting) override;

private:
    FeatureServices& m_services;
    const AttributeFilter& m_filter;
};

}  // namespace pdcore
