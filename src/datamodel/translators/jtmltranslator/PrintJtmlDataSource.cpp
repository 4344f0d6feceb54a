/*
 * Tracks whether a job ticket is printed by default, based on the capabilities, and writes that
 * choice into the default and current settings. The data source observes the ticket feature's
 * supported-features capability, but only when the build defines both that feature and that
 * capability. IntegrateSourceData stores the capabilities integrator and then reads the job-level
 * list and the feature's own list. Each list is compared with the copy stored from the previous
 * read to move m_value between PXVE_TRUE and PXVE_FALSE, and a decided value is written into the
 * defaults; UpdateCurrentSettings later writes it into the current settings. Until
 * IntegrateSourceData has run, and again after unregistering, ReadSupportedFeatures reads nothing.
 */
#include "pdcore/datamodel/translators/jtmltranslator/PrintJtmlDataSource.h"

#include <algorithm>
#include <optional>

#include "pdcore/datamodel/attributes/CapabilityId.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/ListOfFeaturesRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/datamodel/datamodeldll/observerinterfaces/DataModelObserverInterfaces.h"
#include "pdcore/datamodel/datamodeldll/settings/SettingsInstanceId.h"
#include "pdcore/platform/core/Logger.h"

namespace pdcore {

using namespace DataModelIds;

namespace {

// Every use checks DoesFeatureIdExist before building a FeatureId from this keyword, because a
// build may lack the feature.
constexpr const char* kPrintJtml = "vndr-print-jtml";

bool Contains(const std::vector<FeatureId>& features, const FeatureId& feature) {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

// The capability that lists what the ticket carries, when this build has it.
std::optional<SettingIdWithContext> PrintJtmlFeatureListPath() {
    // Either missing piece yields nullopt, and then register and unregister both do nothing.
    if (!FeatureId::DoesFeatureIdExist(CKString(kPrintJtml))) return std::nullopt;
    const FeatureId feature{CKString(kPrintJtml)};
    if (!CapabilityId::DoesCapabilityIdExist(feature.GetFeatureEnum(), CAPTYPE_SUPPORTED_FEATURES)) return std::nullopt;
    return SettingIdWithContext(CapabilityId(feature.GetFeatureEnum(), CAPTYPE_SUPPORTED_FEATURES));
}

}  // namespace

PrintJtmlDataSource::PrintJtmlDataSource() = default;
PrintJtmlDataSource::~PrintJtmlDataSource() = default;

// Values outside the three listed cases, such as an integer 0 cast to the enum, fall through to
// "UNKNOWN!".
const char* PrintJtmlDataSource::GetDebugDisplayString(PrintJtmlValueEnum value) noexcept {
    switch (value) {
        case PXVE_UNSPECIFIED:
            return "PXVE_UNSPECIFIED";
        case PXVE_TRUE:
            return "PXVE_TRUE";
        case PXVE_FALSE:
            return "PXVE_FALSE";
    }
    return "UNKNOWN!";
}

void PrintJtmlDataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) {
    if (const auto path = PrintJtmlFeatureListPath()) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), *path, kObserverId);
    }
}

void PrintJtmlDataSource::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) {
    if (const auto path = PrintJtmlFeatureListPath()) {
        observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), *path, kObserverId);
    }
    // With the integrator cleared, ReadSupportedFeatures returns false, so later notifications
    // change nothing until IntegrateSourceData runs again.
    m_capabilities = nullptr;
}

bool PrintJtmlDataSource::ReadSupportedFeatures(const FeatureId& level, std::vector<FeatureId>& features) const {
    features.clear();
    if (m_capabilities == nullptr) return false;
    // A wildcard level (the default FeatureId, as the job-level read passes) maps to an empty
    // context, which reads the job level's own list.
    const FeatureIdWithContext path = level.IsWildcard() ? FeatureIdWithContext() : FeatureIdWithContext(level);
    return m_capabilities->GetSupportedFeatures(path, features);
}

void PrintJtmlDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integratorInterfaces) {
    m_capabilities = &integratorInterfaces.GetCapabilitiesIntegrator();
    // The caller's sources have stated the capabilities by now.
    ProcessJobLevelSupportedListNotification();
    // The order matters. The job-level pass can set PXVE_FALSE, and the feature-list pass then
    // only raises the value to PXVE_TRUE when it is not already PXVE_FALSE, so a job level without
    // the feature wins over a newly non-empty ticket list.
    ProcessPrintJtmlFeatureListNotification();
    // PXVE_UNSPECIFIED means neither list decided anything, so the defaults are left alone.
    if (m_value != PXVE_UNSPECIFIED && FeatureId::DoesFeatureIdExist(CKString(kPrintJtml))) {
        ListOfFeaturesRef defaults = integratorInterfaces.GetDefaultSettings();
        SetPrintJtmlDefaultValue(m_value, defaults);
    }
}

void PrintJtmlDataSource::UpdateCurrentSettings(FeatureServices& featureServices) {
    if (m_value == PXVE_UNSPECIFIED || !FeatureId::DoesFeatureIdExist(CKString(kPrintJtml))) return;
    ListOfFeaturesRef current = featureServices.GetFeatures();
    SetPrintJtmlDefaultValue(m_value, current);
}

// Contributes nothing to exported settings.
bool PrintJtmlDataSource::ExportSettings(AttributeBytesNameSpacesId&, AttributeBytesRawList&) {
    return false;
}

// Only the ticket feature's list is re-read here; the job-level list is read only during
// integration.
void PrintJtmlDataSource::ProcessNotification(const INotification&, unsigned int) {
    ProcessPrintJtmlFeatureListNotification();
}

void PrintJtmlDataSource::SetPrintJtmlDefaultValue(PrintJtmlValueEnum value, ListOfFeaturesRef& settings) {
    if (value == PXVE_UNSPECIFIED) return;
    settings.GetBooleanFeature(FeatureId(CKString(kPrintJtml))).SetValue(value == PXVE_TRUE);
}

void PrintJtmlDataSource::ProcessPrintJtmlDefaultValueNotification() {
    PDCORE_LOG_DEBUG("PrintJtmlDataSource: default value %s", GetDebugDisplayString(m_value));
}

void PrintJtmlDataSource::ProcessJobLevelSupportedListNotification() {
    std::vector<FeatureId> after;
    // When the list cannot be read, the stored job-level list and m_value stay as they were.
    if (!ReadSupportedFeatures(FeatureId(), after)) return;
    ProcessPrintJtmlFeatureList(m_jobLevelFeatures, after);
    m_jobLevelFeatures = std::move(after);
}

void PrintJtmlDataSource::ProcessPrintJtmlFeatureListNotification() {
    if (!FeatureId::DoesFeatureIdExist(CKString(kPrintJtml))) return;
    std::vector<FeatureId> after;
    if (!ReadSupportedFeatures(FeatureId(CKString(kPrintJtml)), after)) return;
    // A stated, empty list of ticket features means there is nothing to print a ticket of.
    const PrintJtmlValueEnum before = m_value;
    // Example: the stored list is empty and m_value is PXVE_UNSPECIFIED; a read of {A, B} makes it
    // PXVE_TRUE; a later read of {} makes it PXVE_FALSE. An empty first read changes nothing.
    if (after.empty() && !m_printJtmlFeatures.empty()) m_value = PXVE_FALSE;
    if (!after.empty() && m_printJtmlFeatures.empty() && m_value != PXVE_FALSE) m_value = PXVE_TRUE;
    m_printJtmlFeatures = std::move(after);
    // Only a real change is logged.
    if (before != m_value) ProcessPrintJtmlDefaultValueNotification();
}

void PrintJtmlDataSource::ProcessPrintJtmlFeatureList(const std::vector<FeatureId>& before,
                                                      const std::vector<FeatureId>& after) {
    const FeatureId printJtml =
        FeatureId::DoesFeatureIdExist(CKString(kPrintJtml)) ? FeatureId(CKString(kPrintJtml)) : FeatureId();
    if (printJtml.IsWildcard()) return;
    const bool was = Contains(before, printJtml);
    const bool is = Contains(after, printJtml);
    // The first read, with an empty before list, always decides. For example, a first list {X}
    // without the ticket feature gives PXVE_FALSE. Later reads act only when membership flips.
    if (was == is && !before.empty()) return;
    const PrintJtmlValueEnum value = is ? PXVE_TRUE : PXVE_FALSE;
    if (value != m_value) {
        m_value = value;
        ProcessPrintJtmlDefaultValueNotification();
    }
}

}  // namespace pdcore
