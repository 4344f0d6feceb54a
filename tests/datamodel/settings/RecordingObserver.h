/*
 * Test observer that counts each delivery and records each feature change it sees as the numeric
 * change id plus the path's dump string. A bundle is flattened so each inner notification is
 * recorded, and notifications of other types are skipped.
 */
#pragma once

#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore::test {

// Records every feature change it receives, bundles flattened, as "<change> <path>".
class RecordingObserver : public IObserver {
public:
    void ProcessNotification(const INotification& notification, unsigned int) override {
        // Counts calls, not notifications, so a whole bundle adds one.
        ++deliveries;
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& inner : *bundle) Record(inner);
        } else {
            Record(notification);
        }
    }

    std::vector<std::string> changes;
    int deliveries = 0;

private:
    void Record(const INotification& notification) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
        if (change == nullptr) return;
        changes.push_back(std::to_string(static_cast<int>(change->GetFeatureChangeId().GetEnum())) + " " +
                          change->GetSettingIdWithContext().GetDumpDisplayString().str());
    }
};

}  // namespace pdcore::test
