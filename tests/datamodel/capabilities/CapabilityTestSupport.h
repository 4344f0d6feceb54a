#pragma once

#include <string>
#include <vector>

#include "pdcore/datamodel/datamodeldll/capabilities/CapabilitiesManager.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/observers/IObserver.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore::test {

// Features and values of the vocabulary the capability tests use.
inline constexpr std::int32_t kRoot = 2;
inline constexpr std::int32_t kCopies = 43;            // integer, "copies-supported" range
inline constexpr std::int32_t kSheetCollate = 45;      // option
inline constexpr std::int32_t kSides = 46;             // option, supported values as a list entry
inline constexpr std::int32_t kPageRanges = 60;        // list of ranges
inline constexpr std::int32_t kJobName = 78;           // text, "-length" and "-supported"
inline constexpr std::int32_t kResolution = 94;        // printer-resolution
inline constexpr std::int32_t kFinishings = 144;       // list of options
inline constexpr std::int32_t kMedia = 162;            // option, name length as its integer range
inline constexpr std::int32_t kMediaSize = 164;        // collection
inline constexpr std::int32_t kMediaOrderCount = 176;  // integer with a list of ranges
inline constexpr std::int32_t kPageOverrides = 199;    // list of collections
inline constexpr std::int32_t kMediaCol = 210;         // collection
inline constexpr std::int32_t kGutter = 312;           // dimension
inline constexpr std::int32_t kSimpleFold = 316;       // boolean
inline constexpr std::int32_t kOperations = 619;       // option, never validated

inline constexpr std::int32_t kCollated = 5410;  // a value of sheet-collate
inline constexpr std::int32_t kOneSided = 5420;
inline constexpr std::int32_t kTwoSidedLong = 5421;
inline constexpr std::int32_t kTwoSidedShort = 5422;

inline FeatureIdWithContext Path(std::initializer_list<std::int32_t> features) {
    FeatureIdWithContext path;
    for (std::int32_t feature : features) path.PushFeature(FeatureId(feature));
    return path;
}

// Records every feature change it receives, bundles flattened, as "<instance> <change> <path>".
class ChangeRecorder : public IObserver {
public:
    void ProcessNotification(const INotification& notification, unsigned int) override {
        if (const NotificationBundle* bundle = notification.GetAsBundle()) {
            for (const INotification& inner : *bundle) Record(inner);
        } else {
            Record(notification);
        }
    }

    std::vector<std::string> changes;

private:
    void Record(const INotification& notification) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
        if (change == nullptr) return;
        changes.push_back(std::to_string(static_cast<int>(change->GetSettingsInstanceId().GetEnum())) + " " +
                          std::to_string(static_cast<int>(change->GetFeatureChangeId().GetEnum())) + " " +
                          change->GetSettingIdWithContext().GetDumpDisplayString().str());
    }
};

}  // namespace pdcore::test
