#pragma once

#include <cstdint>
#include <memory>

#include "pdcore/constraintengine/ConstraintMessages.h"
#include "pdcore/datamodel/cbrs/CbrConstraintServices.h"
#include "pdcore/datamodel/cbrs/CbrList.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"

namespace pdcore {

class ByteBuffer;
class CbrDataSource;
class CbrTranslator;
class DataModelObserverInterfaces;
class FeaturePolicies;
class DataModelFeatureServices;
class IAttributeFilterCreator;
class IConstraintsIntegratorMkII;
class ProductStringLoader;

// The restrictions of one data model: the restriction settings (a store of their own), the
// entries built from them for the current job, the constraints they enter, and the texts that
// explain them.
class CbrServices : public IConstraintMsgGenerator {
public:
    // The integrator may be absent: the entries are then built and described but constrain
    // nothing.
    CbrServices(CbrDataSource& dataSource, IConstraintsIntegratorMkII* integrator,
                const IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                DataModelObserverInterfaces& observers, const ProductStringLoader& strings);
    ~CbrServices() override;
    CbrServices(const CbrServices&) = delete;
    CbrServices& operator=(const CbrServices&) = delete;

    CbrList& GetCbrList() noexcept { return m_list; }
    const CbrList& GetCbrList() const noexcept { return m_list; }
    CbrConstraintServices& GetCbrConstraintServices() noexcept { return *m_constraintServices; }
    Settings& GetCbrSpecificSettings() noexcept { return *m_settings; }
    FeatureChangeObserverManager& GetCbrFeatureChangeObserverManager() noexcept { return m_observerManager; }
    CbrDataSource& GetCbrDataSource() noexcept { return m_dataSource; }

    // Imports a restriction document into the restriction settings (action: how list items are
    // taken, 1 replace, 2 add, 3 merge) and builds the entries from them. A document that cannot
    // be read changes nothing; another action is an ExceptionInvalidArgument.
    void ImportCbrXmlData(const ByteBuffer& document, int action);
    // A translator of the restriction document over the given store.
    std::unique_ptr<CbrTranslator> CreateCbrTranslator(Settings& settings) const;

    // Rebuilds the entries from the restriction settings for the current job, tells the data
    // source what they restrict and enters their constraints. Answers the number entered.
    std::size_t BuildFromSettings();
    // After the model is populated: brings the computed settings up to date and has the
    // constraints of the entries act on the current settings.
    void ApplyToCurrentSettings(DataModelFeatureServices& featureServices);

    // IConstraintMsgGenerator: the restriction-button text of an entry.
    CKString GenerateMessage(const IConstraintMsgRequest& request) const override;
    void Reset() override {}
    void Dump() const override {}

    // One line per entry, saying whether it applies now; a line saying so when there is none.
    CKString GetCbrReportForUi() const;
    // The messages of the entries that restrict the feature now, one per line.
    CKString GetCbrDescriptionForSingleFeature(const FeatureId& feature) const;
    CKString GetRestrictedValuesDescription(const CbrInstance& instance) const;
    CKString GetApplicationContextDescription(const CbrContext& context) const;
    CKString GetDateTimeContextDescription(const CbrContext& context) const;
    // The whole message of an entry.
    CKString GetInstanceDescription(const CbrInstance& instance) const;

    // A device clock difference within 210 seconds of whole hours becomes those hours (time
    // zones differ by hours; the rest is drift); others stay as they are.
    static std::int32_t GetRoundedDeviceTimeDelta(std::int32_t seconds) noexcept;

private:
    const IAttributeFilterCreator& m_filterCreator;
    CbrDataSource& m_dataSource;
    const ProductStringLoader& m_strings;
    FeatureChangeObserverManager m_observerManager;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<CbrConstraintServices> m_constraintServices;
    CbrList m_list;
};

}  // namespace pdcore
