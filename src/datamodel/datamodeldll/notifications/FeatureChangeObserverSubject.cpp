#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverSubject.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

namespace {

// A path counts as a feature's when it names one: a path begun with features and ended by a
// capability is the capability's.
bool IsFeaturePath(const SettingIdWithContext& setting) {
    return setting.GetIdKind() == AttributeId::AIDE_FEATURE &&
           (setting.IsRoot() || setting.GetSetting().GetAttributeIdEnum() == AttributeId::AIDE_FEATURE);
}

bool IsCapabilityPath(const SettingIdWithContext& setting) {
    return setting.GetIdKind() == AttributeId::AIDE_CAPABILITY;
}

// Paths without wildcard elements match with wildcards exactly when they are equal element by
// element; that test is far cheaper than the general one.
bool PlainPathsMatch(const SettingIdWithContext& a, const SettingIdWithContext& b) {
    return std::equal(a.GetPath().begin(), a.GetPath().end(), b.GetPath().begin(), b.GetPath().end(),
                      [](const auto& x, const auto& y) { return x->IsEqual(*y); });
}

}  // namespace

FeatureChangeObserverSubject::FeatureChangeObserverSubject(const SettingsInstanceId& instance,
                                                           std::shared_ptr<const SettingIdWithContext> setting,
                                                           const FeatureChangeId& change)
    : IObserverSubject(kSubjectKind, false),
      m_setting(std::move(setting)),
      m_change(change),
      m_instance(instance),
      m_settingContainsWildcards(false) {
    if (!m_setting) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "FeatureChangeObserverSubject::FeatureChangeObserverSubject",
                          "null setting");
    }
    m_settingContainsWildcards = m_setting->ContainsWildcards();
    m_settingIsLoneWildcard = m_setting->GetPathLength() == 1 && m_setting->GetLeafAttributeId().IsWildcard();
    m_pathKind = IsFeaturePath(*m_setting)      ? PathKind::Feature
                 : IsCapabilityPath(*m_setting) ? PathKind::Capability
                                                : PathKind::Other;
    m_leafFeature = static_cast<std::int64_t>(m_setting->GetSetting().GetFeatureEnum());
    SetContainsWildcard(m_instance.IsWildcard() || m_change.IsWildcard() || m_settingContainsWildcards);
}

FeatureChangeObserverSubject::FeatureChangeObserverSubject(const SettingsInstanceId& instance,
                                                           const SettingIdWithContext& setting,
                                                           const FeatureChangeId& change)
    : FeatureChangeObserverSubject(instance, setting.CloneShared(), change) {}

const FeatureChangeObserverSubject* FeatureChangeObserverSubject::From(const IObserverSubject& subject) noexcept {
    if (subject.GetSubjectKind() != kSubjectKind) return nullptr;
    // The exact class, as a rule: told apart far cheaper than a cast searches for a base.
    if (typeid(subject) == typeid(FeatureChangeObserverSubject)) {
        return static_cast<const FeatureChangeObserverSubject*>(&subject);
    }
    return dynamic_cast<const FeatureChangeObserverSubject*>(&subject);
}

const SettingIdWithContext& FeatureChangeObserverSubject::GetEquivalentCapabilitySetting() const {
    if (m_pathKind != PathKind::Feature) return *m_setting;
    if (!m_equivalentCapability) {
        m_equivalentCapability = std::make_shared<const CapabilityIdWithContext>(FeatureIdWithContext(*m_setting),
                                                                                 DataModelIds::CAPTYPE_ANY);
    }
    return *m_equivalentCapability;
}

std::unique_ptr<IObserverSubject> FeatureChangeObserverSubject::Clone() const {
    return std::make_unique<FeatureChangeObserverSubject>(*this);
}

bool FeatureChangeObserverSubject::IsEqual(const IObserverSubject& other) const {
    const FeatureChangeObserverSubject* change = From(other);
    if (change == nullptr) return false;
    return m_instance == change->m_instance && m_change == change->m_change &&
           (m_setting == change->m_setting || m_setting->IsEqual(*change->m_setting));
}

bool FeatureChangeObserverSubject::IsEqualWithWildcards(const IObserverSubject& other) const {
    const FeatureChangeObserverSubject* change = From(other);
    if (change == nullptr) return false;
    // The cheap tests first: most registrations fail on them.
    return m_instance.IsEqualWithWildcards(change->m_instance) && m_change.IsEqualWithWildcards(change->m_change) &&
           SettingsMatchWithWildcards(*change);
}

bool FeatureChangeObserverSubject::SettingsMatchWithWildcards(const FeatureChangeObserverSubject& other) const {
    const SettingIdWithContext* mine = m_setting.get();
    const SettingIdWithContext* theirs = other.m_setting.get();
    bool plain = !m_settingContainsWildcards && !other.m_settingContainsWildcards;
    if (m_pathKind == PathKind::Feature && other.m_pathKind == PathKind::Capability) {
        mine = &GetEquivalentCapabilitySetting();
        plain = false;
    } else if (m_pathKind == PathKind::Capability && other.m_pathKind == PathKind::Feature) {
        theirs = &other.GetEquivalentCapabilitySetting();
        plain = false;
    } else if (m_settingIsLoneWildcard || other.m_settingIsLoneWildcard) {
        return true;  // as the general test has it, without its setting up
    }
    // The general test treats the empty path as the root feature; leave that case to it.
    if (plain && !mine->IsRoot() && !theirs->IsRoot()) return PlainPathsMatch(*mine, *theirs);
    return mine->IsEqualWithWildcards(*theirs);
}

bool FeatureChangeObserverSubject::LessThan(const IObserverSubject& other) const {
    const FeatureChangeObserverSubject* change = From(other);
    if (change == nullptr) return std::less<const void*>()(this, &other);
    if (m_instance != change->m_instance) return m_instance < change->m_instance;
    if (m_setting->LessThan(*change->m_setting)) return true;
    if (change->m_setting->LessThan(*m_setting)) return false;
    return m_change < change->m_change;
}

std::size_t FeatureChangeObserverSubject::GetHash() const {
    std::size_t hash = AttributeId::CombineHash(static_cast<std::size_t>(m_instance.GetEnum()),
                                                static_cast<std::size_t>(m_change.GetEnum()));
    return AttributeId::CombineHash(hash, m_setting->GetHash());
}

bool FeatureChangeObserverSubject::GetRegistrationKey(IndexKey& key) const {
    // Paths with a plain leaf (wildcards before it at most) match only paths that end in the same
    // feature (or a capability of it): feature paths stand for the capabilities of their own
    // feature. A notification whose path has wildcards looks everywhere (GetLookupKeys).
    if (m_settingContainsWildcards && !m_setting->HasPlainLeafSetting()) return false;
    key = IndexKey{kSubjectKind, static_cast<std::int64_t>(m_instance.GetEnum()), m_leafFeature};
    return true;
}

bool FeatureChangeObserverSubject::GetLookupKeys(IndexKey (&keys)[kMaxLookupKeys], std::size_t& count) const {
    if (m_settingContainsWildcards || m_instance.IsWildcard()) return false;
    keys[0] = IndexKey{kSubjectKind, static_cast<std::int64_t>(m_instance.GetEnum()), m_leafFeature};
    keys[1] = IndexKey{kSubjectKind, static_cast<std::int64_t>(DataModelIds::SETTINGS_ANY), m_leafFeature};
    count = 2;
    return true;
}

CKString FeatureChangeObserverSubject::GetDumpDisplayString() const {
    return KavonUtilities::SafeFormatString("Feature change %s in %s of %s", m_change.GetEnumDebugDisplayString(),
                                            m_instance.GetEnumDebugDisplayString(),
                                            m_setting->GetDumpDisplayString().c_str());
}

}  // namespace pdcore
