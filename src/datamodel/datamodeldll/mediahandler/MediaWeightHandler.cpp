/*
 * Keeps the media weight option and the numeric weight in grams consistent in the current
 * settings. Capability changes to the weight and related features refresh whether the metric
 * weight is numeric. Value changes of the option or metric, at top level or nested under any
 * feature, trigger synchronising. ProcessNotification collects the changed contexts, decides for
 * each whether the option or the metric leads, and runs Synchronise for all of them inside one
 * mass set. Production weights are option values named prefix, grams, suffix: ProductionGrams
 * parses them, and CreateProductionMediaWeightValueId finds or creates them.
 */
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaWeightHandler.h"

#include <charconv>
#include <map>
#include <string>

#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/featureservices/WriteScopes.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaSettingsAccess.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// With the suffix below, 80 grams gives the keyword "weight-80-gsm".
constexpr const char* kKeywordPrefix = "weight-";
constexpr const char* kKeywordSuffix = "-gsm";

// The features whose capabilities decide whether the weight is a number.
std::vector<FeatureId> IntegrationFeatures(const MediaFeatures& ids) {
    return {ids.weightMetric, ids.weightOption, ids.productUid, ids.productivityPack};
}

}  // namespace

MediaWeightHandler::MediaWeightHandler(const ProductStringLoader& strings)
    : m_strings(strings), m_ids(MediaFeatures::Get()) {}

MediaWeightHandler::~MediaWeightHandler() {
    // No Register call ran, so nothing needs undoing.
    if (m_observers == nullptr) return;
    // Failures are caught here so that no exception escapes the destructor.
    try {
        if (m_registeredForIntegration) UnregisterForIntegrateSourceDataChanges(*m_observers);
        if (m_registeredForChanges) {
            for (const FeatureId& feature : {m_ids.weightOption, m_ids.weightMetric}) {
                m_observers->UnregisterObserver(*this, SETTINGS_CURRENT, FeatureIdWithContext(feature),
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
                // Both registrations made by RegisterForCurrentSettingsChanges are undone: the
                // feature at top level and the feature under any parent feature.
                m_observers->UnregisterObserver(*this, SETTINGS_CURRENT,
                                                FeatureIdWithContext{FeatureId(FEATURE_ANY), feature},
                                                FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
            }
        }
    } catch (const KavonException& failure) {
        PDCORE_LOG_WARNING("MediaWeightHandler could not unregister: %s", failure.what());
    }
}

void MediaWeightHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) {
    m_observers = &observerInterfaces;
    // The services are taken from the observer interfaces only if they are also a FeatureServices.
    // Otherwise m_services stays null until UpdateCurrentSettings, and ProcessNotification skips
    // synchronising.
    if (m_services == nullptr) m_services = dynamic_cast<FeatureServices*>(&observerInterfaces);
    // A second call only refreshes m_observers and the services; it does not register twice.
    if (m_registeredForIntegration) return;
    for (const FeatureId& feature : IntegrationFeatures(m_ids)) {
        observerInterfaces.RegisterObserver(*this, SETTINGS_CAPABILITIES, FeatureIdWithContext(feature), kObserverId);
    }
    m_registeredForIntegration = true;
}

void MediaWeightHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    // The stored integrator is reused by UpdateNumericFlag and by
    // CreateProductionMediaWeightValueId.
    m_capabilities = &integrator.GetCapabilitiesIntegrator();
    UpdateNumericFlag();
}

void MediaWeightHandler::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) {
    if (!m_registeredForIntegration) return;
    for (const FeatureId& feature : IntegrationFeatures(m_ids)) {
        observerInterfaces.UnregisterObserver(*this, SETTINGS_CAPABILITIES, FeatureIdWithContext(feature), kObserverId);
    }
    m_registeredForIntegration = false;
}

void MediaWeightHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) {
    m_observers = &observerInterfaces;
    if (m_services == nullptr) m_services = dynamic_cast<FeatureServices*>(&observerInterfaces);
    if (m_registeredForChanges) return;
    for (const FeatureId& feature : {m_ids.weightOption, m_ids.weightMetric}) {
        observerInterfaces.RegisterObserver(*this, SETTINGS_CURRENT, FeatureIdWithContext(feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
        observerInterfaces.RegisterObserver(*this, SETTINGS_CURRENT,
                                            FeatureIdWithContext{FeatureId(FEATURE_ANY), feature},
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), kObserverId);
    }
    m_registeredForChanges = true;
}

// Left empty: change observers are removed only in the destructor, which checks
// m_registeredForChanges.
void MediaWeightHandler::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces&) {}

void MediaWeightHandler::UpdateCurrentSettings(FeatureServices& featureServices) {
    m_services = &featureServices;
    UpdateNumericFlag();
    // A default given as grams names its production weight, and the reverse.
    const MediaSettingsAccess access(featureServices);
    const FeatureIdWithContext root;
    // If both are specified, the metric wins and Synchronise derives the option from the grams.
    if (access.IsSpecified(MediaPath(root, m_ids.weightMetric))) {
        Synchronise(root, false);
    } else if (access.IsSpecified(MediaPath(root, m_ids.weightOption))) {
        Synchronise(root, true);
    }
}

void MediaWeightHandler::UpdateNumericFlag() {
    // Without an integrator the flag keeps its last value.
    if (m_capabilities == nullptr) return;
    const FeatureIdWithContext metric(m_ids.weightMetric);
    std::vector<RangeOfInteger> ranges;
    // The weight is numeric when the metric is supported and reports either integer ranges or a
    // list of ranges; ranges is only scratch output.
    m_weightIsNumeric =
        m_capabilities->IsFeatureSupported(metric) &&
        (m_capabilities->GetIntegerRanges(metric, ranges) || m_capabilities->GetListOfRanges(metric, ranges));
}

void MediaWeightHandler::ProcessNotification(const INotification& notification, unsigned int) {
    // The map keeps each context once, even when several changes in a bundle touch it.
    std::map<FeatureIdWithContext, bool> contexts;  // context -> whether the option leads
    bool capabilitiesChanged = false;
    auto take = [&](const INotification& single) {
        const FeatureChangeNotification* change = FeatureChangeNotification::From(single);
        if (change == nullptr) return;
        if (change->GetSettingsInstanceId().GetEnum() == SETTINGS_CAPABILITIES) {
            capabilitiesChanged = true;
            return;
        }
        if (change->GetSettingsInstanceId().GetEnum() != SETTINGS_CURRENT) return;
        const auto media = ToMediaChange(change->GetSettingIdWithContext());
        if (!media) return;
        // Only the enums are compared, so the context carried in the feature id does not matter.
        const bool optionChanged = media->feature.GetFeatureEnum() == m_ids.weightOption.GetFeatureEnum();
        auto [entry, added] = contexts.emplace(media->context, optionChanged);
        // An option change anywhere in the bundle makes the option lead for that context, even if
        // the metric changed too.
        if (!added) entry->second = entry->second || optionChanged;
    };
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& single : *bundle) take(single);
    } else {
        take(notification);
    }
    // The flag is refreshed before synchronising so that the writes below see the new
    // capabilities.
    if (capabilitiesChanged) UpdateNumericFlag();
    if (contexts.empty() || m_services == nullptr) return;
    // All writes from this pass share one mass set, ended after the loop. The notifications these
    // writes raise come back here, and the setters write nothing when values are already equal, so
    // the exchange stops.
    ScopedMassSet massSet(*m_services);
    for (const auto& [context, optionLeads] : contexts) Synchronise(context, optionLeads);
    massSet.End();
}

void MediaWeightHandler::Synchronise(const FeatureIdWithContext& context, bool optionLeads) {
    MediaSettingsAccess access(*m_services);
    const auto optionPath = MediaPath(context, m_ids.weightOption);
    const auto metricPath = MediaPath(context, m_ids.weightMetric);
    if (optionLeads) {
        const auto option = access.Option(optionPath);
        // An unspecified option leaves the metric alone.
        if (!option) return;
        // Only a production weight names its grams; a choice such as "weight-heavy" leaves them.
        if (const auto grams = ProductionGrams(*option)) access.SetInteger(metricPath, *grams);
        return;
    }
    const auto grams = access.Integer(metricPath);
    // Zero or negative grams never produce an option, since CreateProductionMediaWeightValueId
    // throws for them.
    if (!grams || *grams <= 0) return;
    const auto option = access.Option(optionPath);
    // Example: metric 80 with option "weight-80-gsm" already matches, so nothing is written.
    if (option && ProductionGrams(*option) == grams) return;
    access.SetOption(optionPath, CreateProductionMediaWeightValueId(*grams));
}

CKString MediaWeightHandler::GetProductionWeightKeyword(std::int32_t grams) {
    return CKString(kKeywordPrefix + std::to_string(grams) + kKeywordSuffix);
}

std::optional<std::int32_t> MediaWeightHandler::ProductionGrams(const ValueId& weight) {
    // VALUE_ANY and unknown ids have no name to parse.
    if (weight.GetValueEnum() == VALUE_ANY || !ValueId::DoesValueIdExist(weight.GetValueEnum())) return std::nullopt;
    const std::string& name = weight.GetValueName().GetAsMultiByte();
    const std::string prefix = kKeywordPrefix;
    const std::string suffix = kKeywordSuffix;
    // The name must be longer than prefix plus suffix, so "weight--gsm", which has no digits, is
    // rejected before parsing.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    std::int32_t grams = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    const auto [end, error] = std::from_chars(first, last, grams);
    // from_chars must consume every digit and the result must be positive. "weight-80x-gsm" stops
    // at x, "weight-0-gsm" gives zero, and "weight--5-gsm" gives -5; all are rejected. A value
    // past the int32 range sets an error.
    if (error != std::errc() || end != last || grams <= 0) return std::nullopt;
    return grams;
}

CKString MediaWeightHandler::FormatDisplayText(std::int32_t grams) const {
    const CKString format = m_strings.GetString(kProductionWeightFormatResource);
    // The product's format must take exactly one number; anything else gets the plain text.
    const std::string& text = format.GetAsMultiByte();
    const auto first = text.find('%');
    // Exactly one "%d" and no other '%' are allowed: "%d g" becomes "80 g", while a format with
    // "%s", two numbers, or none falls back to the built-in text.
    const bool oneNumber = first != std::string::npos && text.compare(first, 2, "%d") == 0 &&
                           text.find('%', first + 2) == std::string::npos;
    if (!oneNumber) return KavonUtilities::SafeFormatString("%d g/m\xC2\xB2", grams);
    // The number is spliced in around the single "%d" by hand; the resource text is never used as
    // a format string.
    CKString display(text.substr(0, first) + std::to_string(grams) + text.substr(first + 2));
    return display;
}

ValueId MediaWeightHandler::CreateProductionMediaWeightValueId(std::int32_t grams) {
    if (grams <= 0) PDCORE_THROW(ExceptionInvalidArgument, "a media weight needs a positive number of grams");
    const FeatureId& feature = m_ids.weightOption;
    const CKString keyword = GetProductionWeightKeyword(grams);
    // An existing value with this keyword is reused, so the same grams always map to one ValueId.
    if (ValueId::DoesValueIdExist(feature, keyword)) return ValueId(feature, keyword);
    // With an integrator, the new value is created through the capabilities; otherwise it is
    // created directly on ValueId.
    if (m_capabilities != nullptr) {
        return m_capabilities->CreateDynamicallyGeneratedValue(FeatureIdWithContext(feature), keyword,
                                                               FormatDisplayText(grams));
    }
    return ValueId::CreateNewValue(feature, keyword, FormatDisplayText(grams));
}

std::int32_t MediaWeightHandler::CreateProductionMediaWeightNumeric(const ValueId& weight) const {
    // Any weight that is not a production keyword, including VALUE_ANY, gives kFallbackGrams.
    return ProductionGrams(weight).value_or(kFallbackGrams);
}

}  // namespace pdcore
