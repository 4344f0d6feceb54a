#pragma once

// Header-only on purpose: the page size dictionary itself needs no more than the platform core, and
// only code that binds it to the running system (and so links the system layer) compiles this. The
// dictionary's own sources never see it, so that no call of theirs can be bound to it.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "pdcore/datamodel/pagesizes/PageSizeDictionaryEntry.h"
#include "pdcore/datamodel/pagesizes/PageSizeEnvironment.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Logger.h"
#include "pdcore/platform/system/OperatingSystem.h"
#include "pdcore/platform/system/ProductStringLoader.h"
#include "pdcore/platform/system/RegistryKey.h"
#include "pdcore/platform/system/TextResourceLoader.h"

namespace pdcore {

// The page size environment of the running system: the operating system's paper preference, the
// library's text resources, an optional product string loader (not owned; may be null) and the
// calling user's registry hive.
class SystemPageSizeEnvironment final : public IPageSizeEnvironment {
public:
    explicit SystemPageSizeEnvironment(const ProductStringLoader* productStrings = nullptr)
        : m_productStrings(productStrings) {}

    bool UseEnglishPaperSizes() const override { return OperatingSystem::UseEnglishPaperSizes(); }

    CKString GetResourceString(unsigned id) const override {
        try {
            return TextResourceLoader::LoadResourceString(id);
        } catch (const KavonException& failure) {
            // Without the text file the caller falls back to its built-in text.
            PDCORE_LOG_WARNING("No text resource %u: %s", id, failure.GetMessage().c_str());
            return CKString();
        }
    }

    CKString GetProductStringForValue(int valueEnumeration) const override {
        return m_productStrings != nullptr ? m_productStrings->GetStringForValue(valueEnumeration) : CKString();
    }

    long GetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long defaultValue) override {
        const auto key = RegistryKey::GetUserRoot().TryOpen(keyPath);
        if (!key || key->GetValueType(valueName) != RegistryKey::ValueType::Long) return defaultValue;
        return key->GetLongValue(valueName, defaultValue);
    }

    void SetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long value) override {
        RegistryKey::GetUserRoot().Create(keyPath).SetLongValue(valueName, value);
    }

    std::vector<UserCustomPaperSizeRecord> GetUserCustomPaperSizes(const CKString& keyPath) override {
        std::vector<UserCustomPaperSizeRecord> sizes;
        const auto key = RegistryKey::GetUserRoot().TryOpen(keyPath);
        if (!key) return sizes;
        for (const CKString& name : key->EnumerateSubkeys()) {
            const auto size = key->TryOpen(name);
            if (!size) continue;  // deleted meanwhile
            UserCustomPaperSizeRecord record;
            record.name = name;
            record.widthInMicrometres = ReadNumber(*size, "WidthInThousandthsOfAMillimeter");
            record.lengthInMicrometres = ReadNumber(*size, "LengthInThousandthsOfAMillimeter");
            if (const auto metric = ReadNumber(*size, "IsMetricUnits")) record.isMetricUnits = *metric != 0;
            sizes.push_back(std::move(record));
        }
        return sizes;
    }

private:
    // A number stored as a long, or as the decimal text of one; anything else counts as missing.
    static std::optional<long> ReadNumber(const RegistryKey& key, const CKString& valueName) {
        const auto type = key.GetValueType(valueName);
        if (type == RegistryKey::ValueType::Long) return key.GetLongValue(valueName);
        if (type == RegistryKey::ValueType::String) {
            const std::string text = key.GetStringValue(valueName).GetAsMultiByte();
            long number = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
        }
        return std::nullopt;
    }

    const ProductStringLoader* m_productStrings;
};

inline CKString PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(const Dimension& width,
                                                                         const Dimension& length,
                                                                         const ValueId& units) {
    return GetPageSizeStringFromDimensions(width, length, units, SystemPageSizeEnvironment());
}

}  // namespace pdcore
