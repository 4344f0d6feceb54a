/*
 * Turns each scalar attribute value into two texts: a compact sema form for output and a dump form
 * for diagnostics. Every dump form starts with the base AttributeValue dump text and appends the
 * held value after a colon; the sema form holds only the value. Lengths in the sema forms are
 * rounded to whole micrometres by the local helper, while the dump forms keep Dimension's own text
 * with its units.
 */
#include "pdcore/datamodel/attributes/ScalarValues.h"

#include <cmath>

#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {

using KavonUtilities::SafeFormatString;

namespace {

// Lengths are written as whole micrometres in the XML forms.
long Micrometres(const Dimension& dimension) {
    // std::lround rounds to the nearest whole number, with halves going away from zero, so 2.5 µm
    // is written as 3 and 2.4 µm as 2.
    return std::lround(dimension.GetValueIn(Dimension::UNITS_MICROMETERS));
}

}  // namespace

CKString IntegerValue::GetAsSemaString() const {
    // The cast makes the argument a long so it matches %ld, whatever width std::int32_t has on the
    // platform.
    return SafeFormatString("%ld", static_cast<long>(GetValue()));
}
CKString IntegerValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: %ld", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            static_cast<long>(GetValue()));
}

CKString DimensionValue::GetAsSemaString() const {
    // A 1.5 mm dimension gives "1500"; unlike the dump form, no unit is written.
    return SafeFormatString("%ld", Micrometres(GetValue()));
}
CKString DimensionValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: %s", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            GetValue().GetAsString().c_str());
}

CKString StringValue::GetAsSemaString() const {
    // The text itself, unquoted, while the dump form below wraps it in single quotes.
    return GetValue();
}
CKString StringValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: '%s'", AttributeValue::GetDumpDisplayString(verbose).c_str(), GetValue().c_str());
}

CKString BooleanValue::GetAsSemaString() const {
    return CKString(GetValue() ? "true" : "false");
}
CKString BooleanValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: %s", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            GetValue() ? "true" : "false");
}

CKString RangeOfIntegerValue::GetAsSemaString() const {
    // Bounds 1 and 10 give "1-10"; the dump form below writes the same pair as "(1, 10)".
    return SafeFormatString("%ld-%ld", static_cast<long>(GetValue().GetLowerBound()),
                            static_cast<long>(GetValue().GetUpperBound()));
}
CKString RangeOfIntegerValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: (%ld, %ld)", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            static_cast<long>(GetValue().GetLowerBound()),
                            static_cast<long>(GetValue().GetUpperBound()));
}

CKString RangeOfDimensionValue::GetAsSemaString() const {
    return SafeFormatString("%ld-%ld", Micrometres(GetValue().GetLowerBound()),
                            Micrometres(GetValue().GetUpperBound()));
}
CKString RangeOfDimensionValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: (%s, %s)", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            GetValue().GetLowerBound().GetAsString().c_str(),
                            GetValue().GetUpperBound().GetAsString().c_str());
}

CKString PageSizeValue::GetAsSemaString() const {
    // Page sizes get a default-constructed CKString here; only the dump form below shows width x
    // length.
    return CKString();
}
CKString PageSizeValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: %sx%s", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            GetValue().GetWidth().GetAsString().c_str(), GetValue().GetLength().GetAsString().c_str());
}

CKString ResolutionValue::GetAsSemaString() const {
    // Cross-feed, feed and units are written as three space-separated numbers, with the units
    // enumeration as its number; the dump form below shows only cross-feed x feed.
    return SafeFormatString("%ld %ld %ld", static_cast<long>(GetValue().GetCrossFeedValue()),
                            static_cast<long>(GetValue().GetFeedValue()), static_cast<long>(GetValue().GetUnits()));
}
CKString ResolutionValue::GetDumpDisplayString(bool verbose) const {
    return SafeFormatString("%s: %ldx%ld", AttributeValue::GetDumpDisplayString(verbose).c_str(),
                            static_cast<long>(GetValue().GetCrossFeedValue()),
                            static_cast<long>(GetValue().GetFeedValue()));
}

}  // namespace pdcore
