#pragma once

#include <cstdint>
#include <optional>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/Dimension.h"

namespace pdcore {

class FeatureRef;
class FeatureServices;

// Reads and writes media features of the current settings for the handlers. A read answers only a
// specified value (none otherwise). A write happens only when it changes what is stored: an
// equal value, or making unspecified what is not specified, writes nothing, so that handlers
// answering each other's notifications come to rest. "None" makes a value unspecified. A write the
// store refuses (a feature that cannot live at that path) is logged and skipped: a handler must
// not undo the caller's change by failing.
class MediaSettingsAccess {
public:
    explicit MediaSettingsAccess(FeatureServices& services) : m_services(services) {}

    std::optional<ValueId> Option(const FeatureIdWithContext& path) const;
    std::optional<std::int32_t> Integer(const FeatureIdWithContext& path) const;
    std::optional<CKString> String(const FeatureIdWithContext& path) const;
    std::optional<bool> Boolean(const FeatureIdWithContext& path) const;
    std::optional<Dimension> Length(const FeatureIdWithContext& path) const;
    bool IsSpecified(const FeatureIdWithContext& path) const;

    // Each returns whether it wrote.
    bool SetOption(const FeatureIdWithContext& path, const std::optional<ValueId>& value);
    bool SetInteger(const FeatureIdWithContext& path, const std::optional<std::int32_t>& value);
    bool SetString(const FeatureIdWithContext& path, const std::optional<CKString>& value);
    bool SetBoolean(const FeatureIdWithContext& path, const std::optional<bool>& value);
    bool SetLength(const FeatureIdWithContext& path, const std::optional<Dimension>& value);

    FeatureServices& GetServices() const noexcept { return m_services; }

private:
    bool Unspecify(const FeatureIdWithContext& path);
    template <typename Write>
    bool Guarded(const FeatureIdWithContext& path, Write&& write);

    FeatureServices& m_services;
};

}  // namespace pdcore
