#pragma once

#include <cstdint>
#include <optional>

#include "pdcore/datamodel/cbrs/CbrJobContext.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/system/KDateTime.h"

namespace pdcore {

// The data model's view of the job's context for restrictions: the current user, application
// and time, and the computed settings that restriction constraints are triggered by
// ("vndr-cbr-user-restricted", "vndr-cbr-time-restricted", "creator-name-pdl", "operations").
class CbrDataSource : public DataSource {
public:
    CbrDataSource() = default;

    // States what the computed settings can hold, so that validation keeps them.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    // Writes the computed settings; nothing while no restriction entries are held.
    void UpdateCurrentSettings(FeatureServices& featureServices) override;

    // The current application as a value of "creator-name-pdl": the program's name when the
    // vocabulary (or an imported restriction document) knows it, "unknown-application" otherwise.
    ValueId GetCurrentApplication() const;
    static ValueId GetApplicationValue(const CKString& applicationName);
    // The current user's login name; empty when the system does not know it.
    CKString GetCurrentUserName() const;
    std::tm GetCurrentLocalTime() const;
    // Everything above, with the device clock's difference.
    CbrJobContext GetJobContext() const;

    // Stand-ins for the platform's answers (a print server acting for another user, a tool that
    // asks "what if"); no value restores the platform's answer.
    void SetUserNameOverride(std::optional<CKString> userName) { m_userName = std::move(userName); }
    void SetApplicationNameOverride(std::optional<CKString> application) { m_application = std::move(application); }
    void SetLocalTimeOverride(std::optional<KDateTime> localTime) { m_localTime = localTime; }
    // The device clock's difference from the local clock in seconds, already rounded.
    void SetDeviceTimeDelta(std::int32_t seconds) noexcept { m_deviceTimeDelta = seconds; }
    std::int32_t GetDeviceTimeDelta() const noexcept { return m_deviceTimeDelta; }

    // What the restriction services found for the current job.
    void SetRestrictionState(bool restrictionsPresent, bool userRestricted, bool timeRestricted) noexcept;
    bool AreRestrictionsPresent() const noexcept { return m_restrictionsPresent; }
    bool IsUserRestricted() const noexcept { return m_userRestricted; }
    bool IsTimeRestricted() const noexcept { return m_timeRestricted; }

private:
    std::optional<CKString> m_userName;
    std::optional<CKString> m_application;
    std::optional<KDateTime> m_localTime;
    std::int32_t m_deviceTimeDelta = 0;
    bool m_restrictionsPresent = false;
    bool m_userRestricted = false;
    bool m_timeRestricted = false;
};

}  // namespace pdcore
