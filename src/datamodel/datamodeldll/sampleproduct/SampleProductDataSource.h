#pragma once

#include "pdcore/datamodel/datamodeldll/sampleproduct/ProductFileDataSource.h"

namespace pdcore {

// The sample product: a plausible office colour printer. What the device supports (copies 1 to
// 9999, duplex, collation, paper sizes and types, output bins, colour) and the driver's defaults
// come from its capabilities file (products/sample-office/capabilities.xml); the rules between
// features (envelope sizes force envelopes, envelopes and transparencies print one-sided, labels
// never go to stacker 2) are stated here while source data is integrated.
class SampleProductDataSource : public ProductFileDataSource {
public:
    static constexpr const char* kProductId = "sample-office";

    SampleProductDataSource();
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
};

}  // namespace pdcore
