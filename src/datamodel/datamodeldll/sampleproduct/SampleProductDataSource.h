#pragma once

#include "pdcore/platform/datasource/DataSource.h"

namespace pdcore {

// The embedded sample product: a plausible office colour printer. It states what the device
// supports (copies 1 to 9999, duplex, collation, paper sizes and types, output bins, colour),
// the driver's defaults for those features, and the rules between them (envelope sizes force
// envelopes, envelopes and transparencies print one-sided, labels never go to stacker 2) while
// source data is integrated.
class SampleProductDataSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
};

}  // namespace pdcore
