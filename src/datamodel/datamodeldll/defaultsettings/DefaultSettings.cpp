/*
 * Holds the four default-settings stores and tracks whether standard or overridden is active; the
 * overridden store starts inactive. Once SourceDataComplete has run, overridden is active and its
 * format is narrower than all features, UpdateOverriddenDefaults copies every setting outside that
 * format from standard into overridden and deactivates standard. Changing the format or the active
 * kind runs that update again.
 */
#include "pdcore/datamodel/datamodeldll/defaultsettings/DefaultSettings.h"

#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonException.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Builds one store over the services' observer manager, with the services as filter creator and
// inclusive contexts. Only the standard and overridden stores get the default values provider, and
// only the printer store sets flag9.
std::unique_ptr<Settings> MakeStore(IDefaultSettingsServices& services, SettingsEnum instance, DefaultSettingsEnum kind,
                                    bool withProvider, bool flag9) {
    SettingsConstructionRecord record;
    record.instance = instance;
    record.observerManager = services.GetFeatureChangeObserverManagerPtr();
    record.filterCreator = &services;
    record.defaultValuesProvider = withProvider ? services.GetDefaultValuesProviderPtr() : nullptr;
    record.featurePolicies = nullptr;
    record.flag6 = true;
    record.contexts = IOECONTEXT_INCLUSIVE;
    record.flag8 = true;
    record.flag9 = flag9;
    record.defaultKind = kind;
    return std::make_unique<Settings>(record);
}

}  // namespace

// Base services hand out no feature references, so any services that do not override this throw,
// naming the store.
ListOfFeaturesRef IDefaultSettingsServices::GetFeaturesFromSettings(Settings& settings) {
    PDCORE_THROW_FROM(ExceptionInvalidArgument, "IDefaultSettingsServices::GetFeaturesFromSettings",
                      "these services give no feature references for " + settings.GetDisplayName());
}

// The kind is resolved as Store does, ACTIVE included, and the services wrap that store.
ListOfFeaturesRef DefaultSettings::GetDefaultSettingsFeatures(DefaultSettingsEnum kind) {
    return m_services.GetFeaturesFromSettings(GetSettings(kind));
}

DefaultSettings::DefaultSettings(IDefaultSettingsServices& services)
    : m_services(services),
      m_standard(MakeStore(services, SETTINGS_DEFAULT, DEFAULT_SETTINGS_STANDARD, true, false)),
      m_overridden(MakeStore(services, SETTINGS_DEFAULT, DEFAULT_SETTINGS_OVERRIDDEN, true, false)),
      m_supplemental(MakeStore(services, SETTINGS_SUPPLEMENTAL_DEFAULT, DEFAULT_SETTINGS_SUPPLEMENTAL, false, false)),
      m_printer(MakeStore(services, SETTINGS_PRINTER_DEFAULT, DEFAULT_SETTINGS_PRINTER, false, true)) {
    m_overridden->SetActive(false);
}

Settings& DefaultSettings::Store(DefaultSettingsEnum kind) {
    switch (kind) {
        case DEFAULT_SETTINGS_ACTIVE:
            // ACTIVE reads the overridden store only while overridden is the active kind;
            // otherwise it reads the standard store.
            return m_activeKind == DEFAULT_SETTINGS_OVERRIDDEN ? *m_overridden : *m_standard;
        case DEFAULT_SETTINGS_OVERRIDDEN:
            return *m_overridden;
        case DEFAULT_SETTINGS_SUPPLEMENTAL:
            return *m_supplemental;
        case DEFAULT_SETTINGS_PRINTER:
            return *m_printer;
        case DEFAULT_SETTINGS_STANDARD:
        default:
            return *m_standard;
    }
}

Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind) {
    return Store(kind);
}

const Settings& DefaultSettings::GetSettings(DefaultSettingsEnum kind) const {
    // Store only picks a member and changes nothing, so the const_cast lets both overloads share
    // one switch.
    return const_cast<DefaultSettings*>(this)->Store(kind);
}

const Settings& DefaultSettings::GetActiveSettings() const {
    return GetSettings(DEFAULT_SETTINGS_ACTIVE);
}

void DefaultSettings::SetOverriddenFeaturesFormat(FeaturesParticipatingInFormatEnum format) {
    m_format = format;
    UpdateOverriddenDefaults();
}

void DefaultSettings::SetActiveDefaultSettingsKind(DefaultSettingsEnum kind) {
    // ACTIVE, SUPPLEMENTAL and PRINTER leave all state untouched.
    if (kind != DEFAULT_SETTINGS_STANDARD && kind != DEFAULT_SETTINGS_OVERRIDDEN) return;
    m_activeKind = kind;
    Store(kind).SetActive(true);
    UpdateOverriddenDefaults();
}

void DefaultSettings::AssignCurrentSettingsToTheOverriddenDefaults(FeaturesParticipatingInFormatEnum format) {
    PDCORE_EXECUTION_CONTEXT("DefaultSettings::AssignCurrentSettingsToTheOverriddenDefaults");
    m_format = format;
    // The format is kept so that later updates use the same overridden group.
    m_services.AssignCurrentSettingsToThisSettings(*m_overridden, format, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
}

CKString DefaultSettings::GetActiveDefaultSettingsDisplayString() const {
    return CKString(pdcore::GetDebugDisplayString(m_activeKind));
}

void DefaultSettings::SourceDataComplete() {
    m_sourceDataComplete = true;
    UpdateOverriddenDefaults();
}

void DefaultSettings::UpdateOverriddenDefaults() {
    PDCORE_EXECUTION_CONTEXT("DefaultSettings::UpdateOverriddenDefaults");
    // Nothing happens before source data is complete, while standard is active, or with
    // FPE_ALL_FEATURES, where no feature lies outside the group to follow standard.
    if (!m_sourceDataComplete || m_activeKind != DEFAULT_SETTINGS_OVERRIDDEN || m_format == FPE_ALL_FEATURES) return;
    // Settings outside the overridden group follow the standard defaults.
    const auto filter = m_services.CreateAttributeFilter(m_format, IOECONTEXT_EXCLUSIVE, IOEFE_EXCLUSIVE);
    // The exclusive filter admits only features outside the format, so values inside the
    // overridden group are kept.
    m_overridden->AssignThroughFilter(*m_standard, filter.get());
    m_standard->SetActive(false);
}

}  // namespace pdcore
