/*
 * Supplies the restriction code with the current job's user, application and local time, and
 * writes the four computed settings that restriction constraints trigger on. Each of user,
 * application and time comes from its override when one is set, and from the platform otherwise.
 * GetJobContext gathers all three, plus the device clock difference, into one CbrJobContext.
 * SetRestrictionState records what the restriction services found. UpdateCurrentSettings copies
 * those flags into the settings only while restrictions are present. IntegrateSourceData marks the
 * same four features as supported.
 */
#include "pdcore/datamodel/cbrs/CbrDataSource.h"

#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/datamodel/datamodeldll/capabilities/ICapabilitiesIntegrator.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/BooleanFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featurerefs/OptionFeatureRef.h"
#include "pdcore/datamodel/datamodeldll/featureservices/FeatureServices.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/system/CurrentProcess.h"
#include "pdcore/platform/system/User.h"

namespace pdcore {

namespace {

// A path made of this one feature alone; all four computed settings are addressed this way.
FeatureIdWithContext Path(std::int32_t feature) {
    return FeatureIdWithContext(FeatureId(feature));
}

}  // namespace

void CbrDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    capabilities.SetIsSupported(Path(CbrIds::kUserRestricted), true);
    capabilities.SetIsSupported(Path(CbrIds::kTimeRestricted), true);
    capabilities.SetIsSupported(Path(CbrIds::kCreatorNamePdl), true);
    capabilities.SetIsSupported(Path(CbrIds::kOperations), true);
}

void CbrDataSource::UpdateCurrentSettings(FeatureServices& featureServices) {
    // A model without restrictions keeps its settings as they were.
    if (!m_restrictionsPresent) return;
    // Both flags come straight from the last SetRestrictionState call, so they change only after
    // that call and the next update.
    featureServices.GetBooleanFeature(Path(CbrIds::kUserRestricted)).SetValue(m_userRestricted);
    featureServices.GetBooleanFeature(Path(CbrIds::kTimeRestricted)).SetValue(m_timeRestricted);
    // The application is resolved again on every update, so an application-name override set in
    // between takes effect here.
    featureServices.GetOptionFeature(Path(CbrIds::kCreatorNamePdl)).SetValue(GetCurrentApplication());
    // "operations" always gets the single kOperationsValue whenever restrictions are present.
    featureServices.GetOptionFeature(Path(CbrIds::kOperations)).SetValue(ValueId(CbrIds::kOperationsValue));
}

ValueId CbrDataSource::GetApplicationValue(const CKString& applicationName) {
    const FeatureId feature(CbrIds::kCreatorNamePdl);
    // An empty name goes straight to the unknown-application value without a lookup. A name counts
    // only if the creator-name-pdl vocabulary already holds it, which
    // CbrContext::DeclareApplicationValues can arrange for names found in restriction entries.
    if (!applicationName.IsEmpty() && ValueId::DoesValueIdExist(feature, applicationName)) {
        return ValueId::GetValueIdForStringValue(feature, applicationName);
    }
    return ValueId(CbrIds::kUnknownApplication);
}

ValueId CbrDataSource::GetCurrentApplication() const {
    // An override replaces the process name even when it is empty, and an empty override resolves
    // to the unknown-application value.
    return GetApplicationValue(m_application ? *m_application : CurrentProcess::GetApplicationName());
}

CKString CbrDataSource::GetCurrentUserName() const {
    // An override, including an empty one, wins over the system's answer.
    if (m_userName) return *m_userName;
    // Only the platform's exception type is caught here; any other exception reaches the caller.
    try {
        return User::GetUserName();
    } catch (const KavonException&) {
        return CKString();  // no user: entries that name one do not apply
    }
}

std::tm CbrDataSource::GetCurrentLocalTime() const {
    // Without an override the clock is read on every call, so two calls can give different times.
    return (m_localTime ? *m_localTime : KDateTime::Now()).ToTm();
}

CbrJobContext CbrDataSource::GetJobContext() const {
    CbrJobContext job;
    job.userName = GetCurrentUserName();
    job.application = GetCurrentApplication();
    job.localTime = GetCurrentLocalTime();
    // Each field is read once, so the returned context is a snapshot that later overrides do not
    // change.
    job.deviceTimeDelta = m_deviceTimeDelta;
    return job;
}

// Only stores the flags; the settings reflect them at the next UpdateCurrentSettings.
void CbrDataSource::SetRestrictionState(bool restrictionsPresent, bool userRestricted, bool timeRestricted) noexcept {
    m_restrictionsPresent = restrictionsPresent;
    m_userRestricted = userRestricted;
    m_timeRestricted = timeRestricted;
}

}  // namespace pdcore
