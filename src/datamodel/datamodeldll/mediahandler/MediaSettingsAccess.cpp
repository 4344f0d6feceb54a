/*
 * Implements typed reads and writes of media features over FeatureServices. Every read goes
 * through ReadSpecified, which turns a false GetValue or a KavonException into an empty optional,
 * so callers only ever see stored values. Every setter compares against the current read first and
 * returns false without writing when they are equal. An empty value goes to Unspecify, which
 * writes only if the feature is currently specified. Real writes run inside Guarded, which logs a
 * refused write as a warning and answers false instead of letting the exception escape.
 */
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaSettingsAccess.h"

#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

namespace {

// Reads through a typed reference; a path the store cannot hold reads as unspecified.
template <typename Value, typename Read>
std::optional<Value> ReadSpecified(const FeatureIdWithContext& path, Read&& read) {
    try {
        Value value{};
        // GetValue reports through its bool whether a value is held; on false the local is
        // discarded and the result stays empty.
        if (read(value)) return value;
    } catch (const KavonException& failure) {
        // Read failures are logged only at debug level, because they are reported as
        // "unspecified"; write failures in Guarded are logged as warnings.
        PDCORE_LOG_DEBUG("media setting %s cannot be read: %s", path.GetDumpDisplayString().c_str(), failure.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<ValueId> MediaSettingsAccess::Option(const FeatureIdWithContext& path) const {
    return ReadSpecified<ValueId>(path,
                                  [&](ValueId& value) { return m_services.GetOptionFeature(path).GetValue(value); });
}

std::optional<std::int32_t> MediaSettingsAccess::Integer(const FeatureIdWithContext& path) const {
    return ReadSpecified<std::int32_t>(
        path, [&](std::int32_t& value) { return m_services.GetIntegerFeature(path).GetValue(value); });
}

std::optional<CKString> MediaSettingsAccess::String(const FeatureIdWithContext& path) const {
    return ReadSpecified<CKString>(path,
                                   [&](CKString& value) { return m_services.GetStringFeature(path).GetValue(value); });
}

std::optional<bool> MediaSettingsAccess::Boolean(const FeatureIdWithContext& path) const {
    return ReadSpecified<bool>(path, [&](bool& value) { return m_services.GetBooleanFeature(path).GetValue(value); });
}

std::optional<Dimension> MediaSettingsAccess::Length(const FeatureIdWithContext& path) const {
    return ReadSpecified<Dimension>(
        path, [&](Dimension& value) { return m_services.GetDimensionFeature(path).GetValue(value); });
}

bool MediaSettingsAccess::IsSpecified(const FeatureIdWithContext& path) const {
    try {
        // Any KavonException, such as a path the store cannot hold, counts as not specified, so
        // Unspecify writes nothing for such a path.
        return m_services.GetFeature(path)->IsSpecified();
    } catch (const KavonException&) {
        return false;
    }
}

template <typename Write>
bool MediaSettingsAccess::Guarded(const FeatureIdWithContext& path, Write&& write) {
    try {
        write();
        return true;
    } catch (const KavonException& failure) {
        PDCORE_LOG_WARNING("media setting %s cannot be written: %s", path.GetDumpDisplayString().c_str(),
                           failure.what());
        return false;
    }
}

bool MediaSettingsAccess::Unspecify(const FeatureIdWithContext& path) {
    // Clearing an already unspecified feature writes nothing, so repeating a clear returns false.
    if (!IsSpecified(path)) return false;
    return Guarded(path, [&] { m_services.GetFeature(path)->SetIsSpecified(false); });
}

bool MediaSettingsAccess::SetOption(const FeatureIdWithContext& path, const std::optional<ValueId>& value) {
    // VALUE_ANY is treated like an empty value: it clears the option instead of being stored.
    if (!value || value->GetValueEnum() == DataModelIds::VALUE_ANY) return Unspecify(path);
    const auto current = Option(path);
    if (current && *current == *value) return false;
    return Guarded(path, [&] { m_services.GetOptionFeature(path).SetValue(*value); });
}

bool MediaSettingsAccess::SetInteger(const FeatureIdWithContext& path, const std::optional<std::int32_t>& value) {
    if (!value) return Unspecify(path);
    // This compares optionals, so an unspecified current value never equals the engaged value and
    // is written.
    if (Integer(path) == value) return false;
    return Guarded(path, [&] { m_services.GetIntegerFeature(path).SetValue(*value); });
}

bool MediaSettingsAccess::SetString(const FeatureIdWithContext& path, const std::optional<CKString>& value) {
    if (!value) return Unspecify(path);
    if (String(path) == value) return false;
    return Guarded(path, [&] { m_services.GetStringFeature(path).SetValue(*value); });
}

bool MediaSettingsAccess::SetBoolean(const FeatureIdWithContext& path, const std::optional<bool>& value) {
    if (!value) return Unspecify(path);
    if (Boolean(path) == value) return false;
    return Guarded(path, [&] { m_services.GetBooleanFeature(path).SetValue(*value); });
}

bool MediaSettingsAccess::SetLength(const FeatureIdWithContext& path, const std::optional<Dimension>& value) {
    if (!value) return Unspecify(path);
    const auto current = Length(path);
    // Units must match as well as ==, so a length restated in other units is written again.
    if (current && current->GetUnits() == value->GetUnits() && *current == *value) return false;
    return Guarded(path, [&] { m_services.GetDimensionFeature(path).SetValue(*value); });
}

}  // namespace pdcore
