#pragma once

#include "pdcore/platform/datasource/DataSource.h"

namespace pdcore {

// The embedded sample product: a plausible office colour printer. It states what the device
// supports (copies 1 to 9999, duplex, collation, paper sizes and types, output bins, colour)
// and the driver's defaults for those features while source data is integrated.
class SampleProductDataSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
};

}  // namespace pdcore
