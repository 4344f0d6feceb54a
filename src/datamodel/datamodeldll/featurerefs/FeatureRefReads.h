#pragma once

// Shared steps of the typed reads of the feature references (for their .cpp files only).

#include <optional>

#include "pdcore/datamodel/attributes/ListValues.h"
#include "pdcore/datamodel/datamodeldll/settings/Settings.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore::featurerefs {

// Takes a ValueClass value, or the first item of a list of such values, out of a stored value.
// specified: the value's flag (for a list item, the list's and the item's together). An empty
// list gives nothing (false); a value of another class throws ExceptionFeatureIsOfADifferentType
// naming `function`.
template <typename ValueClass, typename Take>
bool TakeValue(const AttributeValue& value, const char* function, const SettingIdWithContext& path, Take&& take,
               bool& specified) {
    if (const auto* typed = dynamic_cast<const ValueClass*>(&value)) {
        take(*typed);
        specified = value.IsSpecified();
        return true;
    }
    if (value.GetAttributeValueType() == AVTE_LISTOFVALUES) {
        const auto& list = static_cast<const ListOfValues&>(value);
        if (list.IsEmpty()) return false;
        const AttributeValue& first = list.GetAttributeValueByIndex(0);
        if (const auto* typed = dynamic_cast<const ValueClass*>(&first)) {
            take(*typed);
            specified = list.IsSpecified() && first.IsSpecified();
            return true;
        }
    }
    PDCORE_THROW_FROM(
        ExceptionFeatureIsOfADifferentType, function,
        KavonUtilities::SafeFormatString("%s holds %s", path.GetDumpDisplayString().c_str(),
                                         GetAttributeValueEnumDebugString(value.GetAttributeValueType())));
}

// The typed read of the current value: the store's own read, except that a stored list of such
// values yields its first item (an empty list counts as nothing stored).
template <typename ValueClass, typename StoreRead, typename Take>
Settings::ReadResultEnum ReadStoredValue(const Settings& settings, const FeatureIdWithContext& path,
                                         const char* function, StoreRead&& storeRead, Take&& take) {
    const AttributeValue* stored = path.IsRoot() ? nullptr : settings.GetAttributeValue(path);
    if (stored == nullptr || stored->GetAttributeValueType() != AVTE_LISTOFVALUES) return storeRead();
    bool specified = false;
    if (!TakeValue<ValueClass>(*stored, function, path, take, specified)) return Settings::READ_NOT_STORED;
    return specified && settings.IsSpecified(path) ? Settings::READ_SPECIFIED : Settings::READ_UNSPECIFIED;
}

// The default read of a stored default: nothing when none was found (or it is an empty list),
// else whether it is specified.
template <typename ValueClass, typename Take>
std::optional<bool> TakeDefaultValue(const AttributeValue* found, const char* function,
                                     const FeatureIdWithContext& path, Take&& take) {
    if (found == nullptr) return std::nullopt;
    bool specified = false;
    if (!TakeValue<ValueClass>(*found, function, path, take, specified)) return std::nullopt;
    return specified;
}

}  // namespace pdcore::featurerefs
