#pragma once

#include <cstdint>
#include <optional>

#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/datamodeldll/mediahandler/MediaFeatures.h"
#include "pdcore/platform/datasource/DataSource.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

class FeatureServices;
class ICapabilitiesIntegrator;
class ProductStringLoader;

// Keeps the media weight as a choice ("vndr-media-weight-option") and as grams
// ("media-weight-metric") in step. A production weight is a value of the weight option made on
// demand for a number of grams; its display text comes from the product's string table.
class MediaWeightHandler : public DataSource, public IObserver {
public:
    static constexpr unsigned int kObserverId = 26010;
    // The display format of a production weight: one "%d" for the grams.
    static constexpr unsigned kProductionWeightFormatResource = 40789;
    // The weight of plain office paper, for a weight value that names no grams.
    static constexpr std::int32_t kFallbackGrams = 75;

    // The loader is not owned and must outlive the handler.
    explicit MediaWeightHandler(const ProductStringLoader& strings);
    ~MediaWeightHandler() override;
    MediaWeightHandler(const MediaWeightHandler&) = delete;
    MediaWeightHandler& operator=(const MediaWeightHandler&) = delete;

    // DataSource
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& featureServices) override;
    // Keeps following the current settings; the registrations end with the handler.
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    // IObserver
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    // Whether the product takes the weight as a number of grams.
    bool IsWeightNumeric() const noexcept { return m_weightIsNumeric; }

    // The production weight value of that many grams, made when missing.
    ValueId CreateProductionMediaWeightValueId(std::int32_t grams);
    // The grams a weight value stands for; kFallbackGrams when it names none.
    std::int32_t CreateProductionMediaWeightNumeric(const ValueId& weight) const;
    // The keyword of the production weight of that many grams.
    static CKString GetProductionWeightKeyword(std::int32_t grams);

private:
    // The grams of a production weight value; none for any other value.
    static std::optional<std::int32_t> ProductionGrams(const ValueId& weight);
    CKString FormatDisplayText(std::int32_t grams) const;
    void UpdateNumericFlag();
    void Synchronise(const FeatureIdWithContext& context, bool optionLeads);

    const ProductStringLoader& m_strings;
    const MediaFeatures& m_ids;
    FeatureServices* m_services = nullptr;
    ICapabilitiesIntegrator* m_capabilities = nullptr;
    DataModelObserverInterfaces* m_observers = nullptr;
    bool m_registeredForChanges = false;
    bool m_registeredForIntegration = false;
    bool m_weightIsNumeric = false;
};

}  // namespace pdcore
