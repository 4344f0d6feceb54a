#pragma once

#include <optional>
#include <vector>

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A size the user defined, as the user's registry holds it. Fields that are missing or unreadable
// are empty; the dictionary decides what to do with such a record.
struct UserCustomPaperSizeRecord {
    CKString name;
    std::optional<long> widthInMicrometres;
    std::optional<long> lengthInMicrometres;
    std::optional<bool> isMetricUnits;
};

// What the page size dictionary needs from the system it runs on: the paper-size preference, text
// resources, localised value names and the user's registry values. The dictionary only talks to
// this interface; SystemPageSizeEnvironment binds it to the system layer.
class IPageSizeEnvironment {
public:
    virtual ~IPageSizeEnvironment() = default;

    // Whether the system prefers North American sizes and inches.
    virtual bool UseEnglishPaperSizes() const = 0;
    // A text resource by id; empty when there is none.
    virtual CKString GetResourceString(unsigned id) const = 0;
    // The product's display name of a value; empty when there is none or no product strings.
    virtual CKString GetProductStringForValue(int valueEnumeration) const = 0;

    // Long values of the user's registry hive, under a key path from the hive root.
    virtual long GetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long defaultValue) = 0;
    virtual void SetUserRegistryLong(const CKString& keyPath, const CKString& valueName, long value) = 0;
    // Every subkey of the key, read as a custom paper size; empty when the key does not exist.
    virtual std::vector<UserCustomPaperSizeRecord> GetUserCustomPaperSizes(const CKString& keyPath) = 0;
};

}  // namespace pdcore
