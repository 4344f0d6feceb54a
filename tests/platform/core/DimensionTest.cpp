/*
 * Tests Dimension, a length held with a unit that can be compared and converted across units. Also
 * tests Number::Parse, which turns text into an optional number. Equality is checked on one inch
 * expressed in four units, and a length is round-tripped through points. A value outside the
 * enumerated units must throw ExceptionInvalidArgument.
 */
#include <gtest/gtest.h>

#include "pdcore/platform/core/Dimension.h"
#include "pdcore/platform/core/KavonException.h"
#include "pdcore/platform/core/Number.h"

using pdcore::Dimension;

TEST(DimensionTest, UnitEightIsTheMicrometre) {
    EXPECT_EQ(static_cast<int>(Dimension::UNITS_MICROMETERS), 8);
    EXPECT_DOUBLE_EQ(Dimension(1, Dimension::UNITS_MILLIMETERS).GetValueIn(Dimension::UNITS_MICROMETERS), 1000.0);
}

TEST(DimensionTest, EqualityAndOrderingWorkAcrossUnits) {
    const Dimension inch(1, Dimension::UNITS_INCHES);
    EXPECT_EQ(inch, Dimension(25400, Dimension::UNITS_MICROMETERS));
    EXPECT_EQ(inch, Dimension(72, Dimension::UNITS_POINTS));
    EXPECT_EQ(inch, Dimension(2.54, Dimension::UNITS_CENTIMETERS));
    EXPECT_LT(Dimension(25, Dimension::UNITS_MILLIMETERS), inch);
    // Neither side is less than the other, so 25.4 mm and one inch order as equal.
    EXPECT_FALSE(inch < Dimension(25.4, Dimension::UNITS_MILLIMETERS));
    EXPECT_FALSE(Dimension(25.4, Dimension::UNITS_MILLIMETERS) < inch);
}

TEST(DimensionTest, ConversionRoundTrips) {
    const Dimension letterWidth(215900, Dimension::UNITS_MICROMETERS);
    EXPECT_DOUBLE_EQ(letterWidth.GetValueIn(Dimension::UNITS_INCHES), 8.5);
    // 215900 µm is 8.5 in × 25400 µm per inch, which is 612 points. Converting to points and back
    // must give a value equal to the start.
    EXPECT_EQ(letterWidth.ConvertTo(Dimension::UNITS_POINTS).ConvertTo(Dimension::UNITS_MICROMETERS), letterWidth);
}

TEST(DimensionTest, UnknownUnitIsRejected) {
    EXPECT_THROW(Dimension(1, static_cast<Dimension::UnitsEnum>(99)), pdcore::ExceptionInvalidArgument);
}

TEST(NumberTest, ParsesWholeAndFractionalText) {
    // Surrounding spaces are accepted.
    EXPECT_EQ(pdcore::Number::Parse(" 42 ")->GetAsLong(), 42);
    EXPECT_TRUE(pdcore::Number::Parse("-7")->IsInteger());
    EXPECT_DOUBLE_EQ(pdcore::Number::Parse("2.5")->GetAsDouble(), 2.5);
    // Trailing non-digits and empty text give no value rather than a partial result.
    EXPECT_FALSE(pdcore::Number::Parse("12abc").has_value());
    EXPECT_FALSE(pdcore::Number::Parse("").has_value());
}
