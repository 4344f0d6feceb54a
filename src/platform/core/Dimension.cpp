/*
 * Converts and compares lengths by expressing each one in micrometres through a fixed factor per
 * unit. Values in the same unit compare exactly. Values in different units are converted and
 * compared with a relative tolerance, so == and < agree on which pairs count as equal.
 */
#include "pdcore/platform/core/Dimension.h"

#include <algorithm>
#include <cmath>

#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/KavonUtilities.h"

namespace pdcore {
namespace {

// Conversions go through micrometres; values this close count as equal so that a
// round trip through another unit does not break equality.
bool NearlyEqual(double a, double b) {
    // The tolerance is 1e-9 of the larger magnitude, but never below 1e-9 µm absolute. 2.54 cm and
    // 1 in both become 25400 µm up to rounding and compare equal.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

Dimension::Dimension(double value, UnitsEnum units) : m_value(value), m_units(units) {
    // Units outside 1 to 8 throw, so later conversions find a known factor.
    if (!IsValidUnits(units)) {
        PDCORE_THROW(ExceptionInvalidArgument, KavonUtilities::SafeFormatString("unknown dimension unit %d", units));
    }
}

double Dimension::MicrometersPerUnit(UnitsEnum units) {
    switch (units) {
        case UNITS_INCHES:
            return 25400.0;
        case UNITS_MILLIMETERS:
            return 1000.0;
        case UNITS_CENTIMETERS:
            return 10000.0;
        case UNITS_POINTS:
            return 25400.0 / 72.0;
        case UNITS_HUNDREDTHS_OF_INCH:
            return 254.0;
        case UNITS_THOUSANDTHS_OF_INCH:
            return 25.4;
        case UNITS_TENTHS_OF_MILLIMETER:
            return 100.0;
        case UNITS_MICROMETERS:
            return 1.0;
    }
    // Reached only for a value cast into the enum that matches none of the named units.
    PDCORE_THROW(ExceptionInvalidArgument, KavonUtilities::SafeFormatString("unknown dimension unit %d", units));
}

const char* Dimension::GetUnitsSymbol(UnitsEnum units) noexcept {
    switch (units) {
        case UNITS_INCHES:
            return "in";
        case UNITS_MILLIMETERS:
            return "mm";
        case UNITS_CENTIMETERS:
            return "cm";
        case UNITS_POINTS:
            return "pt";
        case UNITS_HUNDREDTHS_OF_INCH:
            return "1/100in";
        case UNITS_THOUSANDTHS_OF_INCH:
            return "1/1000in";
        case UNITS_TENTHS_OF_MILLIMETER:
            return "1/10mm";
        case UNITS_MICROMETERS:
            return "um";
    }
    return "?";
}

double Dimension::GetValueIn(UnitsEnum units) const {
    // A request in the same unit returns the stored value with no rounding; otherwise 2 in to mm
    // gives 2 × 25400 / 1000 = 50.8.
    if (units == m_units) return m_value;
    return m_value * MicrometersPerUnit(m_units) / MicrometersPerUnit(units);
}

CKString Dimension::GetAsString() const {
    // %g keeps six significant digits, so 1/3 in prints as "0.333333 in".
    return KavonUtilities::SafeFormatString("%g %s", m_value, GetUnitsSymbol(m_units));
}

bool operator==(const Dimension& a, const Dimension& b) {
    if (a.m_units == b.m_units) return a.m_value == b.m_value;
    return NearlyEqual(a.GetValueIn(Dimension::UNITS_MICROMETERS), b.GetValueIn(Dimension::UNITS_MICROMETERS));
}

bool operator<(const Dimension& a, const Dimension& b) {
    if (a.m_units == b.m_units) return a.m_value < b.m_value;
    const double x = a.GetValueIn(Dimension::UNITS_MICROMETERS);
    const double y = b.GetValueIn(Dimension::UNITS_MICROMETERS);
    // Values within the tolerance are not less in either direction. 72 pt and 1 in are both 25400
    // µm, so neither is less and == holds.
    return x < y && !NearlyEqual(x, y);
}

}  // namespace pdcore
