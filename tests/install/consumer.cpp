// An outside program that uses nothing but the installed package: it builds a data model of the
// sample product, changes a setting through a feature reference and reads it back.
#include <pdcore/pdcore.h>

#include <cstdio>
#include <vector>

int main() {
    using namespace pdcore;
    const ProductStringLoader strings;
    DataModelManager manager(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    manager.PopulateFromSourceData(sources);

    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    manager.GetIntegerFeature(copies).SetValue(4);
    std::int32_t value = 0;
    if (manager.GetCurrentSettingsRef().GetIntegerValue(copies, value) != Settings::READ_SPECIFIED || value != 4) {
        std::fprintf(stderr, "consumer: copies read back as %d\n", static_cast<int>(value));
        return 1;
    }
    std::printf("consumer: pdcore %s, copies = %d\n", GetLibraryVersion(), static_cast<int>(value));
    return 0;
}
