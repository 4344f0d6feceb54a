/*
 * Tests the feature change debugger, an observer that logs one debug line per change, with the new
 * value read through a reader function it is given. The fixture raises logging to debug and
 * collects only lines that start with the debugger's prefix. The tests check the line text, what
 * the reader is asked and the execution-context depth during the read. They also check that
 * nothing is read below debug level, that a throwing reader becomes a log line, and the static
 * formatting helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotificationTestSupport.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeDebugger.h"
#include "pdcore/datamodel/datamodeldll/notifications/FeatureChangeObserverManager.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"

using namespace pdcore;
using namespace pdcore::DataModelIds;
using namespace pdcore::testing;

namespace {

// Captures debug lines for the test's lifetime and restores the log afterwards.
class FeatureChangeDebuggerTest : public ::testing::Test {
protected:
    // The current level is saved before it is changed, and SetSink returns the sink it replaces,
    // so the destructor can restore both.
    FeatureChangeDebuggerTest() : m_level(Logger::GetLevel()) {
        Logger::SetLevel(LogLevel::Debug);
        m_previousSink = Logger::SetSink([this](LogLevel level, const std::string& line) {
            // Calling rfind at position 0 tests for the prefix, so other debug output is ignored.
            if (level == LogLevel::Debug && line.rfind("FeatureChangeDebugger: ", 0) == 0) lines.push_back(line);
        });
    }
    ~FeatureChangeDebuggerTest() override {
        Logger::SetSink(m_previousSink);
        Logger::SetLevel(m_level);
    }

    std::vector<std::string> lines;
    // Records what each reader call was asked, as instance name and setting dump.
    std::vector<std::string> reads;

private:
    LogLevel m_level;
    Logger::Sink m_previousSink;
};

}  // namespace

TEST_F(FeatureChangeDebuggerTest, WritesOneLinePerChangeWithTheNewValue) {
    const std::size_t depthOutside = ExecutionContextStack::Current().GetDepth();
    std::size_t depthInside = 0;
    // The reader answers "3" for copies and a different value for anything else, so each log line
    // can be tied to its change.
    FeatureChangeDebugger debugger([&](const SettingsInstanceId& instance, const SettingIdWithContext& setting) {
        reads.push_back(std::string(instance.GetEnumDebugDisplayString()) + " " + setting.GetDumpDisplayString().str());
        depthInside = ExecutionContextStack::Current().GetDepth();
        return CKString(setting.GetLeafAttributeId().IsEqual(Copies()) ? "3" : "two-sided-long-edge");
    });
    debugger.RegisterFeaturesToObserve();

    FeatureChangeObserverManager manager{CKString("DataModelFeatureChangeObserverManager")};
    EXPECT_FALSE(manager.HasObservers());  // registering is left to whoever installs it
    // Watches every change of the current settings; the two changes queued next go out together in
    // NotifyObservers.
    manager.RegisterObserver(debugger, SETTINGS_CURRENT, FeatureIdWithContext(AnyFeature()), FEAT_CHANGE_ANY, 0);
    manager.AddNotification(SETTINGS_CURRENT, FeatureIdWithContext(Copies()), FEAT_CHANGE_VALUE_CHANGED);
    manager.AddNotification(SETTINGS_CURRENT, FeatureIdWithContext(Sides()), FEAT_CHANGE_VALUE_CHANGED);
    manager.NotifyObservers();

    ASSERT_EQ(lines.size(), 2u);
    // Each line starts with the value read for its setting, in queue order.
    EXPECT_EQ(lines[0].rfind("FeatureChangeDebugger: Change to 3. ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("FeatureChangeDebugger: Change to two-sided-long-edge. ", 0), 0u) << lines[1];
    EXPECT_NE(lines[0].find("FEAT_CHANGE_VALUE_CHANGED"), std::string::npos) << lines[0];
    EXPECT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0], "SETTINGS_CURRENT " + FeatureIdWithContext(Copies()).GetDumpDisplayString().str());
    // The read runs one context deeper than the caller, and the depth is back to its old value
    // afterwards.
    EXPECT_EQ(depthInside, depthOutside + 1);
    EXPECT_EQ(ExecutionContextStack::Current().GetDepth(), depthOutside);
    manager.UnregisterObserver(debugger, SETTINGS_CURRENT, FeatureIdWithContext(AnyFeature()), FEAT_CHANGE_ANY, 0);
}

TEST_F(FeatureChangeDebuggerTest, ReadsNothingWhileDebugOutputIsOff) {
    FeatureChangeDebugger debugger([&](const SettingsInstanceId&, const SettingIdWithContext&) {
        reads.push_back("read");
        return CKString("x");
    });
    // Lowered after construction; below debug the debugger does not even call the reader.
    Logger::SetLevel(LogLevel::Warning);
    debugger.ProcessNotification(
        FeatureChangeNotification(SETTINGS_CURRENT, FeatureIdWithContext(Copies()), FEAT_CHANGE_VALUE_CHANGED), 0);
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(FeatureChangeDebuggerTest, AFailingReadIsReportedNotThrown) {
    FeatureChangeDebugger debugger([](const SettingsInstanceId&, const SettingIdWithContext&) -> CKString {
        // The reader throws instead of returning a value.
        PDCORE_THROW(ExceptionFeatureNotFound, "no such setting");
    });
    EXPECT_NO_THROW(debugger.ProcessNotification(
        FeatureChangeNotification(SETTINGS_DEFAULT, FeatureIdWithContext(Sides()), FEAT_CHANGE_STATE_CHANGED), 0));
    ASSERT_EQ(lines.size(), 1u);
    // The exception's message appears in the one logged line.
    EXPECT_NE(lines[0].find("no such setting"), std::string::npos) << lines[0];
}

TEST_F(FeatureChangeDebuggerTest, NeedsAValueReader) {
    // Braces: with parentheses the statement declares a function instead of constructing.
    EXPECT_THROW(FeatureChangeDebugger{FeatureChangeDebugger::ValueTextReader()}, ExceptionInvalidArgument);
}

TEST(FeatureChangeDebuggerFormatTest, ListItemsAndSizes) {
    // Each item is "(index)low - high, " with its trailing separator, so items concatenate without
    // a joiner; negative numbers keep their sign.
    EXPECT_EQ(FeatureChangeDebugger::FormatListItem(3, 1, 5).str(), "(3)1 - 5, ");
    EXPECT_EQ(FeatureChangeDebugger::FormatListItem(0, -2, 0).str(), "(0)-2 - 0, ");
    EXPECT_EQ((FeatureChangeDebugger::FormatListItem(1, 1, 2) + FeatureChangeDebugger::FormatListItem(2, 4, 9)).str(),
              "(1)1 - 2, (2)4 - 9, ");
    EXPECT_EQ(FeatureChangeDebugger::FormatSize("215900", "279400").str(), "215900 x 279400");
}
