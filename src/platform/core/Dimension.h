/*
 * Declares a length paired with its unit, with conversion between units, formatting and a full set
 * of comparisons derived from == and <.
 */
#pragma once

#include "pdcore/platform/core/CKString.h"

namespace pdcore {

// A length with its unit. Comparison works across units.
class Dimension {
public:
    // Unit numbers are stored in attribute-bytes lists; never renumber them.
    enum UnitsEnum : int {
        // IsValidUnits checks the range 1 to 8, and both unit switches list every value, so a new
        // unit needs all three updated.
        UNITS_INCHES = 1,
        UNITS_MILLIMETERS = 2,
        UNITS_CENTIMETERS = 3,
        UNITS_POINTS = 4,  // 1/72 inch
        UNITS_HUNDREDTHS_OF_INCH = 5,
        UNITS_THOUSANDTHS_OF_INCH = 6,
        UNITS_TENTHS_OF_MILLIMETER = 7,
        UNITS_MICROMETERS = 8,
    };

    Dimension() = default;
    Dimension(double value, UnitsEnum units);

    double GetValue() const noexcept { return m_value; }
    UnitsEnum GetUnits() const noexcept { return m_units; }
    double GetValueIn(UnitsEnum units) const;
    // Converting to an unknown unit throws from MicrometersPerUnit before the constructor runs.
    Dimension ConvertTo(UnitsEnum units) const { return Dimension(GetValueIn(units), units); }
    // "12.5 mm" and the like.
    CKString GetAsString() const;

    // Takes an int, so a raw stored number can be checked before it is cast to UnitsEnum.
    static bool IsValidUnits(int units) noexcept { return units >= UNITS_INCHES && units <= UNITS_MICROMETERS; }
    static double MicrometersPerUnit(UnitsEnum units);
    static const char* GetUnitsSymbol(UnitsEnum units) noexcept;

    friend bool operator==(const Dimension& a, const Dimension& b);
    friend bool operator<(const Dimension& a, const Dimension& b);
    friend bool operator!=(const Dimension& a, const Dimension& b) { return !(a == b); }
    friend bool operator>(const Dimension& a, const Dimension& b) { return b < a; }
    // Because of the tolerance, two values within it satisfy both <= and >=.
    friend bool operator<=(const Dimension& a, const Dimension& b) { return !(b < a); }
    friend bool operator>=(const Dimension& a, const Dimension& b) { return !(a < b); }

private:
    double m_value = 0.0;
    // A default Dimension is therefore 0 µm.
    UnitsEnum m_units = UNITS_MICROMETERS;
};

}  // namespace pdcore
