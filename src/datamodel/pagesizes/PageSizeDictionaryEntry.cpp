// Needs no more than the platform core: leave the system bindings out.
#define PDCORE_PAGESIZES_CORE_ONLY

#include "pdcore/datamodel/pagesizes/PageSizeDictionaryEntry.h"

#include <algorithm>
#include <cmath>

#include "pdcore/datamodel/pagesizes/PageSizeEnvironment.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

constexpr const char* kDefaultMillimetreLayout = "%s x %s mm";

// A length with at most `decimals` decimals, rounded half up and without trailing zeros:
// "210", "215.9", "104.775".
CKString FormatLength(double value, int decimals) {
    // A length that is no number shows as "?"; one too long to count in steps of the last
    // decimal shows in exponent form ("1e+300").
    if (!std::isfinite(value)) return CKString("?");
    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(value) * scale >= 9.0e18) return KavonUtilities::SafeFormatString("%g", value);
    const auto scaled = static_cast<long long>(std::floor(std::fabs(value) * scale + 0.499999));
    const auto unit = static_cast<long long>(scale);
    std::string text =
        KavonUtilities::SafeFormatString("%s%lld", negative && scaled != 0 ? "-" : "", scaled / unit).str();
    long long fraction = scaled % unit;
    if (fraction != 0) {
        std::string digits = KavonUtilities::SafeFormatString("%0*lld", decimals, fraction).str();
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return CKString(text);
}

// Fills the two "%s" of a layout that comes from a text resource. The layout is data, so it never
// reaches a printf-style formatter: "%%" is a percent sign, every other "%" stays as it is.
// A layout without exactly two "%s" is not used.
bool FillLayout(const std::string& layout, const CKString& first, const CKString& second, CKString& result) {
    const CKString* fills[] = {&first, &second};
    std::size_t used = 0;
    std::string text;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] == '%' && i + 1 < layout.size()) {
            if (layout[i + 1] == 's') {
                if (used == 2) return false;
                text += fills[used++]->str();
                ++i;
                continue;
            }
            if (layout[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
        }
        text += layout[i];
    }
    if (used != 2) return false;
    result = CKString(text);
    return true;
}

}  // namespace

bool PageSizeDictionaryEntry::IsShownInInches(const ValueId& units, const IPageSizeEnvironment& environment) {
    if (units.GetValueEnum() == PageSizeIds::kUnitsInches) return true;
    if (units.GetValueEnum() == PageSizeIds::kUnitsMillimeters) return false;
    return environment.UseEnglishPaperSizes();
}

CKString PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(const Dimension& width, const Dimension& length,
                                                                  const ValueId& units,
                                                                  const IPageSizeEnvironment& environment) {
    const Dimension& shorter = length < width ? length : width;
    const Dimension& longer = length < width ? width : length;
    if (IsShownInInches(units, environment)) {
        return FormatLength(shorter.GetValueIn(Dimension::UNITS_INCHES), 3) + " x " +
               FormatLength(longer.GetValueIn(Dimension::UNITS_INCHES), 3) + " in";
    }
    const CKString first = FormatLength(shorter.GetValueIn(Dimension::UNITS_MILLIMETERS), 5);
    const CKString second = FormatLength(longer.GetValueIn(Dimension::UNITS_MILLIMETERS), 5);
    CKString text;
    if (FillLayout(environment.GetResourceString(PageSizeIds::kMillimetreSizeTextResource).str(), first, second,
                   text)) {
        return text;
    }
    FillLayout(kDefaultMillimetreLayout, first, second, text);
    return text;
}

}  // namespace pdcore
