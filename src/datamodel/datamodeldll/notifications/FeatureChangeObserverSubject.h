#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeId.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/platform/observers/IObserverSubject.h"

namespace pdcore {

// What a feature-change observer registers for, and what a feature-change notification is about:
// a setting path in one settings instance, and the kind of change.
//
// Matching (IsEqualWithWildcards): instances and change kinds match with their wildcards, and the
// paths match with wildcards. When one side is a feature path and the other a capability path, the
// feature side stands for every capability of its feature: it is replaced by the same context with
// the capability CAPTYPE_ANY, built on first need and kept (copies share it).
//
// IsEqual is exact: same instance, same change kind, equal paths of the same kind. Observer managers
// use it to find a registration or a queued notification again, so a wildcard or a feature path must
// not stand in for another registration there.
class FeatureChangeObserverSubject : public IObserverSubject {
public:
    static constexpr unsigned int kSubjectKind = 2;

    // Throws ExceptionInvalidArgument for a null setting.
    FeatureChangeObserverSubject(const SettingsInstanceId& instance,
                                 std::shared_ptr<const SettingIdWithContext> setting, const FeatureChangeId& change);
    // Keeps a copy of the setting.
    FeatureChangeObserverSubject(const SettingsInstanceId& instance, const SettingIdWithContext& setting,
                                 const FeatureChangeId& change);

    const SettingsInstanceId& GetSettingsInstanceId() const noexcept { return m_instance; }
    const FeatureChangeId& GetFeatureChangeId() const noexcept { return m_change; }
    const SettingIdWithContext& GetSettingIdWithContext() const noexcept { return *m_setting; }
    const std::shared_ptr<const SettingIdWithContext>& GetSharedSettingIdWithContext() const noexcept {
        return m_setting;
    }
    // For a feature path, the same context with the capability CAPTYPE_ANY of its feature; for any
    // other path, the path itself.
    const SettingIdWithContext& GetEquivalentCapabilitySetting() const;

    std::unique_ptr<IObserverSubject> Clone() const override;
    bool IsEqual(const IObserverSubject& other) const override;
    bool IsEqualWithWildcards(const IObserverSubject& other) const override;
    // Feature-change subjects by instance, then path (SettingIdWithContext::LessThan), then change
    // kind; against any other subject by address.
    bool LessThan(const IObserverSubject& other) const override;
    std::size_t GetHash() const override;
    // The change kind.
    unsigned int GetEnum() const override { return static_cast<unsigned int>(m_change.GetEnum()); }
    CKString GetDumpDisplayString() const override;
    // Filed by settings instance and the feature at the path's end (a capability's feature); a
    // path with wildcards has no key. A notification looks under its instance and SETTINGS_ANY.
    bool GetRegistrationKey(IndexKey& key) const override;
    bool GetLookupKeys(IndexKey (&keys)[kMaxLookupKeys], std::size_t& count) const override;

    // The feature-change subject behind a subject, or null when it is another kind of subject.
    static const FeatureChangeObserverSubject* From(const IObserverSubject& subject) noexcept;

private:
    bool SettingsMatchWithWildcards(const FeatureChangeObserverSubject& other) const;

    // What matching asks of the path on every comparison, worked out once: paths do not change.
    enum class PathKind : unsigned char { Feature, Capability, Other };

    std::shared_ptr<const SettingIdWithContext> m_setting;
    mutable std::shared_ptr<const SettingIdWithContext> m_equivalentCapability;  // built on first need
    FeatureChangeId m_change;
    SettingsInstanceId m_instance;
    bool m_settingContainsWildcards;
    // A path of one wildcard element stands for every path of its kind.
    bool m_settingIsLoneWildcard = false;
    PathKind m_pathKind = PathKind::Other;
    std::int64_t m_leafFeature = 0;
};

}  // namespace pdcore
