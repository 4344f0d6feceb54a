#pragma once

#include <memory>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/SettingsValidator.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/DimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/IntegerFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfValuesRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/RangeOfDimensionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ResolutionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/StringFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/filters/AttributeFilter.h"
#include "pdcore/datamodel/datamodeldll/observerinterfaces/DataModelObserverInterfaces.h"
#include "pdcore/datamodel/datamodeldll/settings/FeatureIdWithContext.h"
#include "pdcore/datamodel/datamodeldll/settings/SetOfSettingIds.h"

namespace pdcore {

class EventNotification;
class TransactionRef;

// How callers, data sources and handlers read and write features: feature references, the
// features and their contexts, mass sets, observers of events and feature changes, defaults,
// capability validation and undo. The observer registration (DataModelObserverInterfaces) is
// the face data sources are given.
class FeatureServices : public DataModelObserverInterfaces {
public:
    ~FeatureServices() override = default;

    // Hands the event to its observers.
    virtual void ProcessEvent(const EventNotification& notification) = 0;

    // Whether the capabilities support the feature at that path.
    virtual bool IsFeatureSupported(const FeatureIdWithContext& feature) = 0;

    // The collection of that feature at the top level (the root feature: the whole tree).
    virtual ListOfFeaturesRef GetFeatures(const FeatureId& feature) = 0;
    virtual ListOfFeaturesRef GetFeatures() = 0;
    // A reference of the kind the feature's syntax calls for.
    virtual std::unique_ptr<FeatureRef> GetFeature(const FeatureIdWithContext& feature) = 0;

    // Typed references; a feature of another syntax throws ExceptionFeatureIsOfADifferentType.
    virtual ListOfFeaturesRef GetListOfFeatures(const FeatureIdWithContext& feature) = 0;
    virtual ListOfValuesRef GetListOfValues(const FeatureIdWithContext& feature) = 0;
    virtual BooleanFeatureRef GetBooleanFeature(const FeatureIdWithContext& feature) = 0;
    virtual IntegerFeatureRef GetIntegerFeature(const FeatureIdWithContext& feature) = 0;
    virtual DimensionFeatureRef GetDimensionFeature(const FeatureIdWithContext& feature) = 0;
    virtual OptionFeatureRef GetOptionFeature(const FeatureIdWithContext& feature) = 0;
    virtual RangeFeatureRef GetRangeFeature(const FeatureIdWithContext& feature) = 0;
    virtual RangeOfDimensionFeatureRef GetRangeOfDimensionFeature(const FeatureIdWithContext& feature) = 0;
    virtual ResolutionFeatureRef GetResolutionFeature(const FeatureIdWithContext& feature) = 0;
    virtual StringFeatureRef GetStringFeature(const FeatureIdWithContext& feature) = 0;

    virtual void ExecuteCapabilitiesValidationOnCurrentSettings(
        SettingsValidator::EnforceRequiredFeaturesEnum enforce) = 0;
    virtual void ExecuteCapabilitiesValidationOnDefaults(SettingsValidator::EnforceRequiredFeaturesEnum enforce) = 0;

    // The path under which the default of the feature is kept.
    virtual std::unique_ptr<FeatureIdWithContext> GetAppropriateFeatureForDefaults(
        const FeatureIdWithContext& feature) = 0;

    // The paths at which the feature occurs in the current settings.
    virtual void GetAllContextsForFeature(const FeatureId& feature, std::vector<FeatureIdWithContext>& contexts) = 0;

    // Restores the features of the set that the filter for (format, contexts, features) admits,
    // as one mass set inside one transaction.
    virtual void SetToDefaultValues(const SetOfSettingIds& settings,
                                    DataModelIds::FeaturesParticipatingInFormatEnum format,
                                    DataModelIds::IncludeOrExcludeContextsEnum contexts,
                                    DataModelIds::IncludeOrExcludeFeaturesEnum features) = 0;

    // Between the two, feature changes are queued; EndMassSet delivers them together.
    virtual void BeginMassSet() = 0;
    virtual void EndMassSet() = 0;

    // Undo.
    virtual void RecordTransactions() = 0;
    virtual bool CanUndo() const = 0;
    // A transaction (group transaction) open until the returned reference is closed.
    virtual std::unique_ptr<TransactionRef> GetOpenTransactionRef() = 0;
    virtual std::unique_ptr<TransactionRef> GetOpenGroupTransactionRef() = 0;
    virtual void UndoLastTransaction() = 0;

    // Forgets the constraint engine's record of the changes before this point.
    virtual void ClearPrevious() = 0;

protected:
    FeatureServices() = default;
    FeatureServices(const FeatureServices&) = default;
    FeatureServices& operator=(const FeatureServices&) = default;
};

}  // namespace pdcore
