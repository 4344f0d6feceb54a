#pragma once

#include <memory>

#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

class ListOfFeaturesRef;

// What the default settings need from the feature services that own them.
class IDefaultSettingsServices : public IAttributeFilterCreator {
public:
    virtual FeatureChangeObserverManager* GetFeatureChangeObserverManagerPtr() = 0;
    virtual const IDefaultValuesProvider* GetDefaultValuesProviderPtr() const = 0;
    // Copies the current settings into target for the features the format admits.
    virtual void AssignCurrentSettingsToThisSettings(Settings& target,
                                                     DataModelIds::FeaturesParticipatingInFormatEnum format,
                                                     DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                                     DataModelIds::IncludeOrExcludeFeaturesEnum features) = 0;
    // Feature references over another store; services that hand out none throw
    // ExceptionInvalidArgument.
    virtual ListOfFeaturesRef GetFeaturesFromSettings(Settings& settings);
};

class IDefaultSettings {
public:
    virtual ~IDefaultSettings() = default;
    virtual DefaultSettingsEnum GetActiveDefaultSettingsKind() const = 0;
    // The features of the store of that kind (ACTIVE: the active store), read and written through
    // feature references.
    virtual ListOfFeaturesRef GetDefaultSettingsFeatures(DefaultSettingsEnum kind) = 0;
    virtual void SetOverriddenFeaturesFormat(DataModelIds::FeaturesParticipatingInFormatEnum format) = 0;
    virtual void SetActiveDefaultSettingsKind(DefaultSettingsEnum kind) = 0;
    virtual void AssignCurrentSettingsToTheOverriddenDefaults(
        DataModelIds::FeaturesParticipatingInFormatEnum format) = 0;
    virtual CKString GetActiveDefaultSettingsDisplayString() const = 0;
    virtual void Dump() const {}
    virtual const Settings& GetActiveSettings() const = 0;
    virtual Settings& GetSettings(DefaultSettingsEnum kind) = 0;
};

// The four stored kinds of default settings (standard, overridden, supplemental, printer) and
// which of standard or overridden is active. Once source data is complete, the overridden store
// follows the standard store for every setting outside the overridden group.
class DefaultSettings : public IDefaultSettings {
public:
    explicit DefaultSettings(IDefaultSettingsServices& services);

    DefaultSettingsEnum GetActiveDefaultSettingsKind() const override { return m_activeKind; }
    ListOfFeaturesRef GetDefaultSettingsFeatures(DefaultSettingsEnum kind) override;
    void SetOverriddenFeaturesFormat(DataModelIds::FeaturesParticipatingInFormatEnum format) override;
    // Only STANDARD and OVERRIDDEN are accepted; anything else is ignored.
    void SetActiveDefaultSettingsKind(DefaultSettingsEnum kind) override;
    void AssignCurrentSettingsToTheOverriddenDefaults(DataModelIds::FeaturesParticipatingInFormatEnum format) override;
    CKString GetActiveDefaultSettingsDisplayString() const override;
    const Settings& GetActiveSettings() const override;
    // ACTIVE gives the active store; STANDARD, OVERRIDDEN, SUPPLEMENTAL, PRINTER their own;
    // anything else STANDARD.
    Settings& GetSettings(DefaultSettingsEnum kind) override;
    const Settings& GetSettings(DefaultSettingsEnum kind) const;

    DataModelIds::FeaturesParticipatingInFormatEnum GetOverriddenFeaturesFormat() const noexcept { return m_format; }
    bool IsSourceDataComplete() const noexcept { return m_sourceDataComplete; }
    // Called once integration (or a state import) is complete.
    void SourceDataComplete();
    void UpdateOverriddenDefaults();

private:
    Settings& Store(DefaultSettingsEnum kind);

    IDefaultSettingsServices& m_services;
    DefaultSettingsEnum m_activeKind = DEFAULT_SETTINGS_STANDARD;
    bool m_sourceDataComplete = false;
    std::unique_ptr<Settings> m_standard;
    std::unique_ptr<Settings> m_overridden;
    std::unique_ptr<Settings> m_supplemental;
    std::unique_ptr<Settings> m_printer;
    DataModelIds::FeaturesParticipatingInFormatEnum m_format = DataModelIds::FPE_ALL_FEATURES;
};

}  // namespace pdcore
