/*
 * Creates the manager's CBR services on first use and forwards CBR XML import requests to them.
 */
#include "pdcore/datamodel/cbrs/CbrServices.h"
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"

namespace pdcore {

CbrServices& DataModelManager::GetCbrServices() {
    // The services are built once, so m_noConstraintsOrNotifications is read only on this first
    // call.
    if (!m_cbrServices) {
        // Without constraints the entries are still built and described, but force nothing.
        IConstraintsIntegratorMkII* integrator = m_noConstraintsOrNotifications ? nullptr : &GetConstraintsIntegrator();
        m_cbrServices = std::make_unique<CbrServices>(m_cbrDataSource, integrator, *this, GetFeaturePoliciesRef(),
                                                      *this, m_productStringLoader);
    }
    return *m_cbrServices;
}

void DataModelManager::ImportCBRs(const ByteBuffer& document, int action) {
    // Calling this before any other CBR access creates the services here.
    GetCbrServices().ImportCbrXmlData(document, action);
}

}  // namespace pdcore
