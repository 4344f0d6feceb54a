/*
 * Shared support for the page-size tests: a fixture that isolates the registry and the paper
 * preference, a fake page-size environment, Dimension unit helpers and a helper that lists entry
 * values. PageSizeTest::SetUp points PDCORE_REGISTRY_DB at a database in a new temporary folder
 * and forces the metric preference. TearDown restores the earlier variable, clears the preference
 * override and deletes the folder, so tests cannot see each other's registry.
 * FakePageSizeEnvironment answers IPageSizeEnvironment from public fields that tests set directly,
 * and it has a flag that makes every registry call throw.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pdcore/datamodel/pagesizes/PageSizeDictionary.h"
#include "pdcore/datamodel/pagesizes/PageSizeEnvironment.h"
#include "pdcore/platform/system/OperatingSystem.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/StringTable.h"

namespace pdcore::test {

// Every test gets a registry database of its own in a fresh folder, and a fixed paper preference.
class PageSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed to it. A null
        // result stops the test before any environment variable is changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "pdcore-pagesizes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // The earlier database path, if there is one, is kept so that TearDown can restore it
        // rather than simply unset the variable.
        if (const char* old = std::getenv("PDCORE_REGISTRY_DB")) m_oldDatabase = old;
        setenv("PDCORE_REGISTRY_DB", (m_folder + "/registry.db").c_str(), 1);
        // Every test starts from the metric preference; a test that wants English sizes calls
        // UseEnglishPaperSizes(true) itself.
        UseEnglishPaperSizes(false);
    }

    void TearDown() override {
        // Passing nullopt removes the override, so later code goes back to the system preference.
        OperatingSystem::SetUseEnglishPaperSizesOverride(std::nullopt);
        if (m_oldDatabase) {
            setenv("PDCORE_REGISTRY_DB", m_oldDatabase->c_str(), 1);
        } else {
            unsetenv("PDCORE_REGISTRY_DB");
        }
        // Removal errors are ignored so that cleanup cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static void UseEnglishPaperSizes(bool english) { OperatingSystem::SetUseEnglishPaperSizesOverride(english); }

    // Product strings with display names for a few sizes and for "Custom".
    static ProductStringLoader MakeProductStrings() {
        // Each line under [values] is tab separated. The third field becomes the display string,
        // as PageSizeTableTest shows for 6430 and 6436.
        return ProductStringLoader(
            StringTable::Parse("[values]\n"
                               "6430\tLetter\tLetter (8.5 x 11 in)\n"
                               "6436\tA4\tA4 (210 x 297 mm)\n"
                               "6730\tCustom\tCustom Size\n",
                               "test strings"));
    }

private:
    std::string m_folder;
    std::optional<std::string> m_oldDatabase;
};

// An environment with fixed answers, and a registry that can be made to fail.
class FakePageSizeEnvironment final : public IPageSizeEnvironment {
public:
    bool english = false;
    // This text is returned for the millimetre text resource; tests replace it to see which
    // layouts are accepted.
    CKString millimetreLayout = "%s x %s mm";
    bool failRegistry = false;
    std::vector<UserCustomPaperSizeRecord> customSizes;
    // Each key is stored as the key path and value name joined by a backslash.
    std::vector<std::pair<CKString, long>> values;  // "key\\name" -> value

    bool UseEnglishPaperSizes() const override { return english; }
    CKString GetResourceString(unsigned id) const override {
        return id == PageSizeIds::kMillimetreSizeTextResource ? millimetreLayout : CKString();
    }
    CKString GetProductStringForValue(int) const override { return CKString(); }
    // An absent key returns defaultValue. When failRegistry is set, the call throws before it
    // looks anything up.
    long GetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long defaultValue) override {
        CheckRegistry();
        for (const auto& [name, value] : values) {
            if (name == keyPath + "\\" + valueName) return value;
        }
        return defaultValue;
    }
    // An existing key is overwritten in place and a new one is appended, so each joined key
    // appears at most once.
    void SetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long value) override {
        CheckRegistry();
        for (auto& [name, stored] : values) {
            if (name == keyPath + "\\" + valueName) {
                stored = value;
                return;
            }
        }
        values.emplace_back(keyPath + "\\" + valueName, value);
    }
    std::vector<UserCustomPaperSizeRecord> GetUserCustomPaperSizes(const CKString&) override {
        CheckRegistry();
        return customSizes;
    }

private:
    void CheckRegistry() const {
        // Every registry method calls this first, so setting failRegistry makes each of them throw
        // ExceptionRegistryFailure.
        if (failRegistry) PDCORE_THROW(ExceptionRegistryFailure, "the registry is unavailable");
    }
};

// These helpers build a Dimension in the named unit without converting it; Um matches the
// micrometre storage of built-in sizes.
inline Dimension Mm(double value) {
    return Dimension(value, Dimension::UNITS_MILLIMETERS);
}
inline Dimension In(double value) {
    return Dimension(value, Dimension::UNITS_INCHES);
}
inline Dimension Um(double value) {
    return Dimension(value, Dimension::UNITS_MICROMETERS);
}

// The value enumerations of entries, in their order.
inline std::vector<int> ValuesOf(const std::vector<const PageSizeDictionaryEntry*>& entries) {
    // The entries' order is kept, so tests can compare the dictionary's ordering against a list.
    std::vector<int> values;
    for (const PageSizeDictionaryEntry* entry : entries) values.push_back(entry->GetValueEnum());
    return values;
}

}  // namespace pdcore::test
