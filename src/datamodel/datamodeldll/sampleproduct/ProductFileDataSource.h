#pragma once

#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/datasource/DataSource.h"

namespace pdcore {

// A product described by the files of its folder in the data folder: while source data is
// integrated, its capabilities file (products/<id>/capabilities.xml) states the capabilities,
// the default settings and the supplemental defaults. A product without the file states nothing.
class ProductFileDataSource : public DataSource {
public:
    static constexpr const char* kCapabilitiesFile = "capabilities.xml";

    // An unsafe product id raises ExceptionInvalidArgument; the data folder is the library's
    // unless one is given.
    explicit ProductFileDataSource(CKString productId, CKString dataDirectory = CKString());

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;

    const CKString& GetProductId() const noexcept { return m_productId; }
    CKString GetCapabilitiesFilePath() const;

private:
    CKString m_productId;
    CKString m_dataDirectory;
};

}  // namespace pdcore
