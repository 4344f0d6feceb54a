// Groups three changes in one transaction and undoes them in one step.
#include <pdcore/pdcore.h>

#include <iostream>
#include <string>
#include <vector>

using namespace pdcore;

namespace {

struct Features {
    FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    FeatureIdWithContext sides{FeatureId(CKString("sides"))};
    FeatureIdWithContext mediaType{FeatureId(CKString("media-type"))};
};

std::string Show(DataModelManager& model, const Features& f) {
    std::int32_t copies = 0;
    model.GetIntegerFeature(f.copies).GetValue(copies);
    return std::to_string(copies) + " " + model.GetOptionFeature(f.sides).GetValue().GetValueName().str() + " " +
           model.GetOptionFeature(f.mediaType).GetValue().GetValueName().str();
}

}  // namespace

int main() {
    const ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    model.PopulateFromSourceData(sources);
    model.RecordTransactions();  // from here on, changes can be undone
    const Features f;

    const std::string before = Show(model, f);
    std::cout << "before:  " << before << '\n';
    {
        // Every write is a transaction of its own; a group transaction makes them one.
        const std::unique_ptr<TransactionRef> group = model.GetOpenGroupTransactionRef();
        model.GetIntegerFeature(f.copies).SetValue(5);
        model.GetOptionFeature(f.sides).SetValue(CKString("two-sided-short-edge"));
        model.GetOptionFeature(f.mediaType).SetValue(CKString("glossy"));
        group->Close(true);  // keep the changes
    }
    std::cout << "changed: " << Show(model, f) << '\n';

    model.UndoLastTransaction();  // all three at once
    const std::string after = Show(model, f);
    std::cout << "undone:  " << after << '\n';
    return after == before ? 0 : 1;
}
