/*
 * Creates the manager's special-pages services from its feature reference components on first
 * request and returns that same instance afterwards.
 */
#include "pdcore/datamodel/datamodeldll/datamodelmanager/DataModelManager.h"
#include "pdcore/datamodel/specialpages/SpecialPagesServices.h"

namespace pdcore {

SpecialPagesServices& DataModelManager::GetSpecialPagesServices() {
    if (!m_specialPagesServices)
        m_specialPagesServices = std::make_unique<SpecialPagesServices>(GetFeatureRefComponents());
    return *m_specialPagesServices;
}

}  // namespace pdcore
