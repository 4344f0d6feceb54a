#pragma once

#include <functional>

#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeNotification.h"
#include "pdcore/platform/core/CKString.h"
#include "pdcore/platform/core/ExecutionContext.h"
#include "pdcore/platform/observers/IObserver.h"

namespace pdcore {

// An observer that writes one debug log line per feature change it receives:
// "FeatureChangeDebugger: Change to <new value>. " followed by the path, the instance and the
// kind of change. It reads nothing itself: the new value's text comes from the value reader it is
// given, which the data model's feature services supply (they format list items with
// FormatListItem and sizes with FormatSize). The data model registers it through
// RegisterFeatureChangeDebugger; it registers nothing on its own.
class FeatureChangeDebugger : public IObserver {
public:
    // Yields the text of the value that `setting` now has in `instance`.
    using ValueTextReader =
        std::function<CKString(const SettingsInstanceId& instance, const SettingIdWithContext& setting)>;

    // Throws ExceptionInvalidArgument for an empty reader. The execution-context stack is that of
    // the thread that owns the data model; each notification is handled inside a context on it.
    explicit FeatureChangeDebugger(ValueTextReader valueTextReader,
                                   ExecutionContextStack& contextStack = ExecutionContextStack::Current());
    ~FeatureChangeDebugger() override;

    // Registers nothing: whoever installs the debugger decides what it observes.
    void RegisterFeaturesToObserve() {}

    // Writes a line for the change, or for each change of a bundle. Writes nothing, and reads no
    // value, while the debug level of the log is off.
    void ProcessNotification(const INotification& notification, unsigned int observerId) override;

    // One item of a list of ranges: "(index)lower - upper, ".
    static CKString FormatListItem(unsigned int index, int lower, int upper);
    // A size: "width x height".
    static CKString FormatSize(const CKString& width, const CKString& height);

private:
    void WriteChange(const FeatureChangeNotification& change) const;

    ValueTextReader m_valueTextReader;
    ExecutionContextStack& m_contextStack;
};

}  // namespace pdcore
