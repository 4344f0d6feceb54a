/*
 * Supplies restriction texts from the product's string table, falling back to built-in English,
 * fills their "%s" places by hand and turns times, values and features into display words.
 */
#include "pdcore/datamodel/cbrs/CbrTexts.h"

#include <map>

#include "pdcore/datamodel/attributes/FeatureId.h"
#include "pdcore/datamodel/attributes/ValueId.h"
#include "pdcore/datamodel/cbrs/CbrIds.h"
#include "pdcore/platform/core/KavonUtilities.h"
#include "pdcore/platform/system/ProductStringLoader.h"

namespace pdcore::CbrTexts {

namespace {

const char* Fallback(unsigned id) {
    // The map is a function-local static, built once on first use; an id it does not hold gives an
    // empty text.
    static const std::map<unsigned, const char*> texts = {
        {CbrIds::kTextEveryDay, "every day"},
        {CbrIds::kTextAllDay, "all day"},
        {CbrIds::kTextTimeSpan, "%s to %s"},
        {CbrIds::kTextDaysAndTimes, "%s, %s"},
        {CbrIds::kTextNotAllowed, "%s: %s is not allowed"},
        {CbrIds::kTextOnlyAllowed, "%s: only %s is allowed"},
        {CbrIds::kTextForApplications, "when printing from %s"},
        {CbrIds::kTextExceptApplications, "when printing from any application but %s"},
        {CbrIds::kTextForUser, "for %s"},
        {CbrIds::kTextRestrictedBy, "Restricted by your administrator: %s"},
        {CbrIds::kTextNoRestrictions, "No restrictions apply."},
        {CbrIds::kTextOr, "or"},
    };
    const auto found = texts.find(id);
    return found == texts.end() ? "" : found->second;
}

}  // namespace

CKString GetText(const ProductStringLoader& strings, unsigned id) {
    // An empty string from the table counts as missing, so the fallback is used instead.
    CKString text = strings.GetString(id);
    return text.IsEmpty() ? CKString(Fallback(id)) : text;
}

// For example, "%s: only %s is allowed" with {"F", "A"} gives "F: only A is allowed". Arguments
// beyond the places are dropped, and places beyond the arguments become empty.
CKString FillIn(const CKString& pattern, std::initializer_list<CKString> arguments) {
    const std::string& source = pattern.str();
    std::string result;
    result.reserve(source.size());
    auto next = arguments.begin();
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Any other "%x" pair and a '%' at the very end are copied as they stand.
        if (source[i] == '%' && i + 1 < source.size()) {
            if (source[i + 1] == 's') {
                if (next != arguments.end()) result += (next++)->str();
                ++i;
                continue;
            }
            if (source[i + 1] == '%') {
                result += '%';
                ++i;
                continue;
            }
        }
        result += source[i];
    }
    return CKString(std::move(result));
}

CKString Format(const ProductStringLoader& strings, unsigned id, std::initializer_list<CKString> arguments) {
    return FillIn(GetText(strings, id), arguments);
}

// For example, 30600 gives "08:30" and 30615 gives "08:30:15".
CKString GetDescriptionForTime(std::int32_t secondsSinceMidnight) {
    const std::int32_t hours = secondsSinceMidnight / 3600;
    const std::int32_t minutes = secondsSinceMidnight % 3600 / 60;
    const std::int32_t seconds = secondsSinceMidnight % 60;
    if (seconds != 0) return KavonUtilities::SafeFormatString("%02d:%02d:%02d", hours, minutes, seconds);
    return KavonUtilities::SafeFormatString("%02d:%02d", hours, minutes);
}

CKString GetValueText(const ProductStringLoader& strings, std::int32_t valueEnum) {
    CKString text = strings.GetStringForValue(valueEnum);
    if (!text.IsEmpty()) return text;
    // A value enum the model does not know gives an empty text, and no ValueId is constructed for
    // it.
    if (!ValueId::DoesValueIdExist(static_cast<DataModelIds::tagValueEnum>(valueEnum))) return CKString();
    return ValueId(valueEnum).GetValueName();
}

CKString GetFeatureText(const ProductStringLoader& strings, std::int32_t featureEnum) {
    CKString text = strings.GetStringForFeature(featureEnum);
    // Without a table text, the feature's leaf name is shown.
    return text.IsEmpty() ? FeatureId(featureEnum).GetFeatureLeafName() : text;
}

}  // namespace pdcore::CbrTexts
