/*
 * Reads a product's data from its folder in the data folder. The constructor checks the product id
 * and falls back to the library's data folder when none is given. IntegrateSourceData resolves
 * products/<id>/capabilities.xml and, only when it is a regular file, imports it through the
 * integrator's driver DCDL translator.
 */
#include "pdcore/datamodel/datamodeldll/sampleproduct/ProductFileDataSource.h"

#include "pdcore/datamodel/datamodeldll/datamodelmanager/SourceDataIntegratorInterfaces.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/DataFiles.h"

namespace pdcore {

ProductFileDataSource::ProductFileDataSource(CKString productId, CKString dataDirectory)
    : m_productId(std::move(productId)), m_dataDirectory(std::move(dataDirectory)) {
    // The id is checked here, before GetCapabilitiesFilePath joins it into a path.
    DataFiles::ValidatePathComponent(m_productId, "product id");
    if (m_dataDirectory.IsEmpty()) m_dataDirectory = DataFiles::GetDataDirectory();
}

CKString ProductFileDataSource::GetCapabilitiesFilePath() const {
    return DataFiles::ResolvePath(m_dataDirectory, CKString("products/") + m_productId + "/" + kCapabilitiesFile);
}

void ProductFileDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) {
    const CKString path = GetCapabilitiesFilePath();
    // A missing file is not an error: it is logged at debug level and nothing is imported.
    if (!DataFiles::IsRegularFile(path)) {
        PDCORE_LOG_DEBUG("Product '%s' has no capabilities file ('%s')", m_productId.c_str(), path.c_str());
        return;
    }
    // Sets an execution context naming the file for the import below.
    PDCORE_EXECUTION_CONTEXT(KavonUtilities::SafeFormatString("reading the capabilities file '%s'", path.c_str()));
    integrator.GetDcdlTranslator(DcdlTranslator::EDCDL_DRIVER)->ImportFile(path, DcdlTranslator::E_ACTION_REPLACE);
}

}  // namespace pdcore
