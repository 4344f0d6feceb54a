// Builds a data model of the embedded sample product, sets two features and reads them back.
#include <pdcore/pdcore.h>

#include <iostream>
#include <vector>

int main() {
    using namespace pdcore;

    // One data model per print queue, filled from data sources. The sample product states what
    // its device supports and the driver's defaults; a driver adds the device it talks to.
    const ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    model.PopulateFromSourceData(sources);

    // Features are named by keyword; each is read and written through a reference of its kind.
    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    const FeatureIdWithContext sides{FeatureId(CKString("sides"))};
    model.GetIntegerFeature(copies).SetValue(3);
    model.GetOptionFeature(sides).SetValue(CKString("two-sided-long-edge"));

    std::int32_t count = 0;
    model.GetIntegerFeature(copies).GetValue(count);
    const ValueId side = model.GetOptionFeature(sides).GetValue();
    std::cout << "copies = " << count << ", sides = " << side.GetValueName() << '\n';
    return count == 3 && side.GetValueName() == CKString("two-sided-long-edge") ? 0 : 1;
}
