#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaFeatures.h"
#include "pdcore/datamodel/pagesizes/PageSize.h"
#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class EventNotification;
class FeatureServices;
class ICapabilitiesIntegrator;
class MediaSettingsAccess;
class ProductStringLoader;

// Keeps the features that describe the paper of a job consistent with each other (size option,
// dimensions and the operating system's form, names, coating, media-type attributes, scaling)
// and offers the page-size services of the user interface and the device integration.
//
// Media features are read in media contexts: the top level of the settings, "vndr-effective-col"
// (what the printer will use), "vndr-application-col" (what the application asked for) and the
// named paper being edited. Within a context the features lie side by side, the dimensions under
// media-col/media-size. A product without an effective collection keeps its media at the top
// level, which then serves as the effective context.
//
// It writes only values that differ from what is stored, so its writes, which come back to it
// as notifications, settle after a round or two.
class MediaHandler : public DataSource, public IObserver {
public:
    static constexpr unsigned int kObserverId = 26009;
    // Paper-bin numbers the driver gives its own trays start where the system's predefined ones end.
    static constexpr std::uint32_t kFirstDriverBinNumber = 256;
    // Text resource of the default name of a custom paper size.
    static constexpr unsigned kDefaultCustomSizeNameResource = 6730;
    static constexpr const char* kWidthValue = "WidthInThousandthsOfAMillimeter";
    static constexpr const char* kLengthValue = "LengthInThousandthsOfAMillimeter";
    static constexpr const char* kMetricValue = "IsMetricUnits";

    // The loader is not owned and must outlive the handler.
    explicit MediaHandler(const ProductStringLoader& strings);
    // With a page size dictionary of the caller's (its environment decides where custom sizes live).
    MediaHandler(const ProductStringLoader& strings, std::unique_ptr<PageSizeDictionary> dictionary);
    ~MediaHandler() override;
    MediaHandler(const MediaHandler&) = delete;
    MediaHandler& operator=(const MediaHandler&) = delete;

    // DataSource
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& featureServices) override;
    // The handler keeps following the current settings after population; its registrations end
    // with it (before the data model's observer managers go).
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    // IObserver
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    // Page sizes. Queries skip sizes flagged for deletion. GetPageSize of a value without a page
    // size throws ExceptionUnknownKeyRequest.
    PageSize GetPageSize(const ValueId& value);
    std::vector<PageSize> GetPageSizes(const Dimension& width, const Dimension& length);
    std::vector<PageSize> GetPageSizes(int msId);
    // By the form name, else by display text or value keyword.
    std::vector<PageSize> GetPageSizes(const CKString& formName);
    std::vector<PageSize> GetPageSizes(DataModelIds::PageSizeTypeEnum type);
    bool Exists(const ValueId& value) const;
    bool AnyExist(const Dimension& width, const Dimension& length);
    // The best standard size for these dimensions. With no candidate at all the answer is the
    // unspecified value with the given dimensions.
    PageSize GetBestMatchPageSize(const Dimension& width, const Dimension& length, const ValueId& mediaType,
                                  bool preferDefault, const std::vector<PageSize>* candidates = nullptr);
    bool IsMediaSizeInRange(const ValueId& size);
    // Whether the custom width and length of the effective context fit the device's ranges.
    bool IsCustomSizeValid();
    bool IsCustomSizeValid(const Dimension& width, const Dimension& length);
    bool DoesCustomSizeNameAlreadyExist(const CKString& name);
    // Adds a size to the dictionary and the system's forms and returns it. A user-defined size
    // (userDefined) is kept in the user's registry for later runs. An empty name is made from
    // the dimensions and returned in name; msId 0 lets the size get its lasting form id. Names
    // holding a backslash or a control character are refused (ExceptionInvalidArgument): they
    // would name another registry key.
    PageSize AddNewMsForm(const Dimension& width, const Dimension& length, const ValueId& displayUnits,
                          bool userDefined, int msId, CKString& name);
    // Forgets a user-defined size (dictionary and registry); ExceptionNotAKvnCustomSize for any
    // other name.
    void DeleteCustomPaperSize(const CKString& name);
    // Converts the custom width and length of the effective context to the new units.
    void DefaultCustomSizeUnitsChanged(const ValueId& units);

    void GetDefaultMargins(Dimension& left, Dimension& top, Dimension& right, Dimension& bottom) const;
    void SetDefaultMargins(const Dimension& left, const Dimension& top, const Dimension& right,
                           const Dimension& bottom);

    // The paper-bin number of a tray; 0 when it has none.
    std::uint32_t GetMsTrayId(const ValueId& tray) const;
    // Records a tray's number; a tray recorded before keeps its number.
    void SetMsTrayId(const ValueId& tray, std::uint32_t id);
    // The tray with that number; the unspecified value (5001) when none has it.
    ValueId GetTrayValueId(std::uint32_t id) const;

    bool IsWeightIndependentFromMediaType() const noexcept { return m_weightIndependent; }
    bool IsDrilledIndependentFromMediaType() const noexcept { return m_drilledIndependent; }
    bool IsCoatingIndependentFromMediaType() const noexcept { return m_coatingIndependent; }
    bool IsToothIndependentFromMediaType() const noexcept { return m_toothIndependent; }

    // The scaling percentage from the document size to the output size.
    int CalculateAutoScale();

    PageSizeDictionary& GetPageSizeDictionary() noexcept { return *m_dictionary; }
    // The context that says what the printer will use (see the class comment).
    FeatureIdWithContext GetEffectiveContext() const;

private:
    struct ChangedGroups;

    MediaSettingsAccess Access() const;
    void ProcessEvent(const EventNotification& event);
    void ProcessChanges(const std::vector<MediaChange>& changes);
    void ProcessContext(const FeatureIdWithContext& context, const std::set<DataModelIds::tagFeatureEnum>& changed);
    void SynchronizeMediaNameFeatures(const FeatureIdWithContext& context, const ChangedGroups& groups);
    void SynchronizeMediaCoatingFeatures(const FeatureIdWithContext& context, const ChangedGroups& groups);
    void SynchronizeInserterRelatedFeatures(const FeatureIdWithContext& context, const ChangedGroups& groups);
    void ClearNameIfMediaAttributesChanged(const FeatureIdWithContext& context, const ChangedGroups& groups);
    void RefreshAutoScale(const FeatureIdWithContext& context);
    void ConvertCustomSize(const FeatureIdWithContext& context, const ValueId& units);
    enum class SizeSource { Option, Dimensions, MsId, MsFormName };
    void ProcessPageSizeChange(const FeatureIdWithContext& context, SizeSource source);
    void ProcessMediaTypeChange(const FeatureIdWithContext& context);
    void PrepareForJobTicketImport();
    void InitialiseCustomSizeDialog();
    void SaveCustomSizeFromSettings();
    void DeleteCustomSizeFromSettings();
    void ComputeIndependenceFlags();
    void AssignTrayNumbers();
    void LoadDefaultMargins(SourceDataIntegratorInterfaces& integrator);

    PageSize BestMatch(const Dimension& width, const Dimension& length, const ValueId& mediaType, bool preferDefault,
                       std::vector<PageSize> candidates, const std::optional<ValueId>& current);
    std::optional<ValueId> CurrentOption(const FeatureIdWithContext& context, const FeatureId& feature) const;
    bool IsContextPresent(const FeatureIdWithContext& context) const;
    bool GetDimensionRange(const FeatureId& dimension, std::int32_t& lower, std::int32_t& upper) const;
    static bool IsUsable(const PageSizeDictionaryEntry& entry) { return !entry.IsFlaggedForDeletion(); }
    static std::vector<PageSize> ToPageSizes(const PageSizeDictionary::EntryRefs& entries);

    const ProductStringLoader& m_strings;
    std::unique_ptr<PageSizeDictionary> m_dictionary;
    const MediaFeatures& m_ids;
    FeatureServices* m_services = nullptr;
    ICapabilitiesIntegrator* m_capabilities = nullptr;
    DataModelObserverInterfaces* m_observers = nullptr;
    bool m_registeredForChanges = false;
    std::map<DataModelIds::tagValueEnum, std::uint32_t> m_trayIds;
    bool m_weightIndependent = true;
    bool m_drilledIndependent = true;
    bool m_coatingIndependent = true;
    bool m_toothIndependent = true;
};

}  // namespace pdcore
