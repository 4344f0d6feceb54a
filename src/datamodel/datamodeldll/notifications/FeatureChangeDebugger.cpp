/*
 * Turns feature-change notifications into debug log lines. A notification is either a single
 * change or a bundle; each feature change found goes to WriteChange. WriteChange asks the injected
 * reader for the value's text and appends the change kind, the instance, the path and, once
 * delivered, the matched registration. While a notification is handled, a context sits on the
 * given execution-context stack; a scoped helper pushes it and pops it on every exit. The two
 * static formatters only build strings.
 */
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeDebugger.h"

#include <utility>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/observers/NotificationBundle.h"

namespace pdcore {

namespace {

// Keeps a context on the data model thread's stack while a notification is handled.
class ContextOnStack {
public:
    ContextOnStack(ExecutionContextStack& stack, const BasicExecutionContext& context) : m_stack(stack) {
        // Pushes on construction and pops on destruction, so the stack stays balanced even when
        // WriteChange throws.
        m_stack.Push(context);
    }
    ~ContextOnStack() { m_stack.Pop(); }
    ContextOnStack(const ContextOnStack&) = delete;
    ContextOnStack& operator=(const ContextOnStack&) = delete;

private:
    ExecutionContextStack& m_stack;
};

}  // namespace

FeatureChangeDebugger::FeatureChangeDebugger(ValueTextReader valueTextReader, ExecutionContextStack& contextStack)
    : m_valueTextReader(std::move(valueTextReader)), m_contextStack(contextStack) {
    // Checked once here, so WriteChange can call the reader without a test.
    if (!m_valueTextReader) {
        PDCORE_THROW_FROM(ExceptionInvalidArgument, "FeatureChangeDebugger::FeatureChangeDebugger",
                          "a value reader is required");
    }
}

FeatureChangeDebugger::~FeatureChangeDebugger() = default;

void FeatureChangeDebugger::ProcessNotification(const INotification& notification, unsigned int /*observerId*/) {
    // Checked before the context is pushed or the reader called, so with the debug level off a
    // notification costs only this test.
    if (!Logger::IsEnabled(LogLevel::Debug)) return;
    ContextOnStack context(m_contextStack,
                           BasicExecutionContext(0, __FILE__, "FeatureChangeDebugger::ProcessNotification", __LINE__,
                                                 false, "writing feature changes"));
    // Items that are not feature changes are skipped. A nested bundle is skipped as well, since
    // From answers null for a bundle, and is not searched.
    if (const NotificationBundle* bundle = notification.GetAsBundle()) {
        for (const INotification& contained : *bundle) {
            if (const FeatureChangeNotification* change = FeatureChangeNotification::From(contained)) {
                WriteChange(*change);
            }
        }
    } else if (const FeatureChangeNotification* change = FeatureChangeNotification::From(notification)) {
        WriteChange(*change);
    }
}

void FeatureChangeDebugger::WriteChange(const FeatureChangeNotification& change) const {
    CKString value;
    try {
        // Only a KavonException is caught; any other exception propagates, and the context is
        // still popped.
        value = m_valueTextReader(change.GetSettingsInstanceId(), change.GetSettingIdWithContext());
    } catch (const KavonException& failure) {
        // A diagnostic aid must not make the change it reports fail.
        value = KavonUtilities::SafeFormatString("<unreadable: %s>", failure.what());
    }
    // For example: "FeatureChangeDebugger: Change to 75. FEAT_CHANGE_VALUE_CHANGED in <instance>
    // of <path>", with " (registered for <path>)" appended when a registration is recorded.
    CKString line("FeatureChangeDebugger: ");
    line += KavonUtilities::SafeFormatString("Change to %s. ", value.c_str());
    line += KavonUtilities::SafeFormatString("%s in %s of %s", change.GetFeatureChangeId().GetEnumDebugDisplayString(),
                                             change.GetSettingsInstanceId().GetEnumDebugDisplayString(),
                                             change.GetSettingIdWithContext().GetDumpDisplayString().c_str());
    // The registered path exists only after the notification has been matched against a
    // registration.
    if (const SettingIdWithContext* registered = change.GetOriginallyRegisteredSetting()) {
        line += KavonUtilities::SafeFormatString(" (registered for %s)", registered->GetDumpDisplayString().c_str());
    }
    Logger::Write(LogLevel::Debug, line.GetAsMultiByte());
}

CKString FeatureChangeDebugger::FormatListItem(unsigned int index, int lower, int upper) {
    // For example, FormatListItem(2, 10, 20) gives "(2)10 - 20, ". The trailing ", " stays on the
    // last item when several are joined.
    return KavonUtilities::SafeFormatString("(%u)%d - %d, ", index, lower, upper);
}

CKString FeatureChangeDebugger::FormatSize(const CKString& width, const CKString& height) {
    // For example, "210" and "297" give "210 x 297".
    return width + " x " + height;
}

}  // namespace pdcore
