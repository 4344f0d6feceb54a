// Listens for changes of one feature. Each write outside a mass set is delivered at once; the
// writes of a mass set arrive together, as one bundle, when it ends.
#include <pdcore/pdcore.h>

#include <iostream>
#include <vector>

using namespace pdcore;

class PrintChanges : public IObserver {
public:
    void ProcessNotification(const INotification& notification, unsigned int) override {
        std::cout << "delivery:";
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& one : *bundle) Print(one);
        } else {
            Print(notification);
        }
        std::cout << '\n';
        ++deliveries;
    }
    int deliveries = 0;

private:
    static void Print(const INotification& notification) {
        if (const FeatureChangeNotification* change = FeatureChangeNotification::From(notification)) {
            std::cout << ' ' << change->GetSettingIdWithContext().GetSetting().GetUniqueName() << " ("
                      << change->GetFeatureChangeId().GetEnumDebugDisplayString() << ')';
        }
    }
};

int main() {
    const ProductStringLoader strings;
    DataModelManager model(DataModelIds::DM_MODE_DOCUMENT, CKString(), strings, false, false);
    SampleProductDataSource sample;
    std::vector<DataSource*> sources{&sample};
    model.PopulateFromSourceData(sources);

    const FeatureIdWithContext sides{FeatureId(CKString("sides"))};
    const FeatureIdWithContext copies{FeatureId(CKString("copies"))};
    // Value changes of "sides" in the current settings; observers with lower ids are served first.
    PrintChanges observer;
    const unsigned int observerId = 1000;
    model.RegisterObserver(observer, DataModelIds::SETTINGS_CURRENT, sides, DataModelIds::FEAT_CHANGE_VALUE_CHANGED,
                           observerId);

    model.GetOptionFeature(sides).SetValue(CKString("two-sided-long-edge"));  // one delivery
    model.GetIntegerFeature(copies).SetValue(2);                              // not observed

    model.BeginMassSet();
    model.GetOptionFeature(sides).SetValue(CKString("two-sided-short-edge"));
    model.GetOptionFeature(sides).SetValue(CKString("one-sided"));
    model.EndMassSet();  // the second delivery

    model.UnregisterObserver(observer, DataModelIds::SETTINGS_CURRENT, sides, DataModelIds::FEAT_CHANGE_VALUE_CHANGED,
                             observerId);
    return observer.deliveries == 2 ? 0 : 1;
}
