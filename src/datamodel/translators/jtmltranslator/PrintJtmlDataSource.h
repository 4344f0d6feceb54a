#pragma once

#include <cstdint>
#include <vector>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class ICapabilitiesIntegrator;
class ListOfFeaturesRef;

// Keeps "vndr-print-jtml" (whether a job ticket goes with each job) in step with the
// capabilities: a product whose job level lists the feature as supported prints a ticket by
// default, one that drops it from the list does not; a product that says nothing leaves the
// feature alone.
class PrintJtmlDataSource : public DataSource, public IObserver {
public:
    enum PrintJtmlValueEnum : std::int32_t { PXVE_UNSPECIFIED = 1, PXVE_TRUE = 2, PXVE_FALSE = 3 };

    PrintJtmlDataSource();
    ~PrintJtmlDataSource() override;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integratorInterfaces) override;
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& featureServices) override;
    bool ExportSettings(AttributeBytesNameSpacesId& nameSpacesId, AttributeBytesRawList& rawList) override;
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;
    void Dump() const override {}

    PrintJtmlValueEnum GetPrintJtmlDefaultValue() const noexcept { return m_value; }
    static const char* GetDebugDisplayString(PrintJtmlValueEnum value) noexcept;

    static constexpr unsigned int kObserverId = 26040;

private:
    void SetPrintJtmlDefaultValue(PrintJtmlValueEnum value, ListOfFeaturesRef& settings);
    void ProcessPrintJtmlDefaultValueNotification();
    void ProcessJobLevelSupportedListNotification();
    void ProcessPrintJtmlFeatureListNotification();
    void ProcessPrintJtmlFeatureList(const std::vector<FeatureId>& before, const std::vector<FeatureId>& after);
    // The job level's (or the feature's own) list of supported features, when stated.
    bool ReadSupportedFeatures(const FeatureId& level, std::vector<FeatureId>& features) const;

    PrintJtmlValueEnum m_value = PXVE_UNSPECIFIED;
    const ICapabilitiesIntegrator* m_capabilities = nullptr;
    std::vector<FeatureId> m_jobLevelFeatures;
    std::vector<FeatureId> m_printJtmlFeatures;
};

}  // namespace pdcore
