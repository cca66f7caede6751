// The plot plan's units and scale: the stored unit names, the decimal factors older projects
// were drawn with, the scale's validity and magnification, and the chain of conversions between
// pixels, display, real-world and native lengths.
#include "diagrams/plotplanscale.h"

#include "platform/dc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Looks each ordered pair up on its own, because the two directions of a pair are not reciprocals.
// Feet to meters and back gives 0.305 x 3.281 = 1.000705, not 1. A lookup that derived one
// direction by dividing would break these stored decimals.
TEST(PlotPlanUnits, FactorsAreTheStoredDecimals)
{
    struct Case
    {
        PlotPlanUnit from, to;
        double factor;
    };
    // Pixels and the no-unit code still yield a nonzero factor (12.0 to inches, 1000.0 to
    // millimeters), so the factor alone does not tell a caller that a code is no length. Inches to
    // inches is 0.99999996 rather than 1, and that small loss shows up in the results of the later
    // tests.
    const Case cases[] = {
        {kPlotPlanFeet, kPlotPlanMeters, 0.305},
        {kPlotPlanMeters, kPlotPlanFeet, 3.281},
        {kPlotPlanMiles, kPlotPlanKilometers, 1.6104},
        {kPlotPlanKilometers, kPlotPlanMiles, 0.62138859},
        {kPlotPlanInches, kPlotPlanCentimeters, 2.541666565},
        {kPlotPlanPixels, kPlotPlanInches, 12.0},
        {kPlotPlanInches, kPlotPlanInches, 0.99999996},
        {kPlotPlanMiles, kPlotPlanMiles, 0.9999792},
        {kPlotPlanNoUnit, kPlotPlanMillimeters, 1000.0},
        {kPlotPlanMeters, kPlotPlanMeters, 1.0},
    };
    // The tolerance of 1e-10 is far below the 4e-8 between 0.99999996 and 1, so rounding a stored
    // factor to its exact value fails here.
    for (const Case& c : cases)
        EXPECT_NEAR(UnitConversionFactor(c.from, c.to), c.factor, 1e-10) << c.from << " to " << c.to;
}

TEST(PlotPlanUnits, NamesParseExactlyAndWriteOnlyIntoRoom)
{
    EXPECT_EQ(ParsePlotPlanUnit("feet"), kPlotPlanFeet);
    // Matching is by case and whole word, and unknown text gives the no-unit code instead of an
    // error.
    for (const char* name : {"Feet", "foot", "", "yards"})
        EXPECT_EQ(ParsePlotPlanUnit(name), kPlotPlanNoUnit) << name;
    EXPECT_EQ(ParsePlotPlanUnit(nullptr), kPlotPlanNoUnit);

    for (PlotPlanUnit code = kPlotPlanPixels; code <= kPlotPlanMillimeters; ++code) {
        // Starts empty so that a name left unwritten parses as no unit and fails the comparison
        // below.
        char name[kPlotPlanUnitNameCapacity] = "";
        GetPlotPlanUnitName(code, name, sizeof name);
        EXPECT_EQ(ParsePlotPlanUnit(name), code) << name;
    }
    char name[kPlotPlanUnitNameCapacity];
    GetPlotPlanUnitName(kPlotPlanMillimeters, name, sizeof name);
    EXPECT_STREQ(name, "millimeters");

    // Codes outside the named run leave the buffer alone, so a caller must fill it beforehand or
    // it keeps stale text.
    for (const PlotPlanUnit unnamed : {0, 9}) {
        std::strcpy(name, "untouched");
        GetPlotPlanUnitName(unnamed, name, sizeof name);
        EXPECT_STREQ(name, "untouched") << unnamed;
    }
    // "feet" needs only 5 bytes, yet 15 are refused: the room is judged by a fixed minimum, not by
    // the length of the name.
    char small[15];
    std::strcpy(small, "untouched");
    GetPlotPlanUnitName(kPlotPlanFeet, small, sizeof small);
    EXPECT_STREQ(small, "untouched");
    // Pixels have a name that parses, but they are not a length and cannot serve as a reference.
    EXPECT_FALSE(IsPlotPlanLengthUnit(kPlotPlanPixels));
    EXPECT_TRUE(IsPlotPlanLengthUnit(kPlotPlanMiles));
}

// The results agree with ceil(value - 0.5): 2.5 gives 2 and -2.5 gives -3. std::round would turn
// 2.5 into 3, and rounding to even would turn -2.5 into -2.
TEST(PlotPlanUnits, RoundingSendsHalvesDown)
{
    const std::pair<double, int> cases[] = {{2.5, 2}, {2.51, 3}, {-0.3, 0}, {-2.5, -3}, {-2.7, -3}, {96.0677, 96}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToNearestInt(value), rounded) << value;
    // Values beyond an int are clamped to its limits, since a plain cast of them is undefined in
    // C++.
    EXPECT_EQ(RoundToNearestInt(1e30), INT32_MAX);
    EXPECT_EQ(RoundToNearestInt(-1e30), INT32_MIN);
}

class PlotPlanScaleTest : public ::testing::Test
{
protected:
    // Must run before a test builds its scale, because a scale takes the resolution over when it
    // is constructed.
    void SetUp() override { platform::SetScreenDpi(96); }
};

TEST_F(PlotPlanScaleTest, ValidityNeedsLengthUnitsAndLengthsAboveAThousandth)
{
    PlotPlanScale scale;
    EXPECT_EQ(scale.IsValid(), 1);
    PlotPlanUnit unit = 0;
    double value = 0.0;
    scale.GetRealWorldReference(unit, value);
    EXPECT_EQ(unit, kPlotPlanMeters);
    EXPECT_EQ(value, 10.0);
    scale.GetDisplayReference(unit, value);
    EXPECT_EQ(unit, kPlotPlanCentimeters);
    EXPECT_EQ(scale.GetPixelsPerInchX(), 96);

    // These references differ from those of a new scale, which starts with 10 meters and
    // centimeters.
    EXPECT_EQ(scale.SetDefaultReferences(), 1);
    scale.GetRealWorldReference(unit, value);
    EXPECT_EQ(unit, kPlotPlanFeet);
    EXPECT_EQ(value, 10.0);
    scale.GetDisplayReference(unit, value);
    EXPECT_EQ(unit, kPlotPlanInches);
    EXPECT_EQ(value, 1.0);

    // The limit is exclusive. The refused value is stored all the same, which is why the scale
    // turns invalid until a good one replaces it.
    EXPECT_EQ(scale.SetDisplayReference(kPlotPlanInches, 0.001, 0), 0);
    EXPECT_EQ(scale.IsValid(), 0);
    EXPECT_EQ(scale.SetDisplayReference(kPlotPlanInches, 0.0011, 0), 1);
    EXPECT_EQ(scale.SetRealWorldReference(kPlotPlanPixels, 10.0, 0), 0);
}

TEST_F(PlotPlanScaleTest, AdjustingKeepsThePictureTheSameSize)
{
    PlotPlanScale scale;
    scale.SetDefaultReferences();
    scale.SetMagnification(4.0);
    // The last argument 1 asks for the magnification to be adjusted: 4.0 x 10 / 20 = 2.0. Doubling
    // the display length afterwards doubles it again.
    scale.SetRealWorldReference(kPlotPlanFeet, 20.0, 1);
    EXPECT_DOUBLE_EQ(scale.GetMagnification(), 2.0);
    scale.SetDisplayReference(kPlotPlanInches, 2.0, 1);
    EXPECT_NEAR(scale.GetMagnification(), 4.0, 1e-6);   // inches to inches is 0.99999996

    PlotPlanScale metric;
    metric.SetDefaultReferences();
    // 10 feet x 0.305 are 3.05 meters, the same length in another unit, so the magnification stays
    // 1.
    metric.SetRealWorldReference(kPlotPlanMeters, 3.05, 1);
    EXPECT_NEAR(metric.GetMagnification(), 1.0, 1e-12);

    metric.SetRealWorldReference(kPlotPlanMeters, 0.0, 1);   // no length: nothing to keep
    EXPECT_NEAR(metric.GetMagnification(), 1.0, 1e-12);
    EXPECT_EQ(metric.IsValid(), 0);
}

TEST_F(PlotPlanScaleTest, PixelsDisplayRealWorldAndNativeChain)
{
    PlotPlanScale scale;
    scale.SetDisplayReference(kPlotPlanInches, 1.0, 0);
    double x = 0.0;
    double y = 0.0;
    // 96 pixels / 96 per inch x 0.99999996, the inch-to-inch factor.
    scale.PixelsToDisplay(96, 0, x, y);
    EXPECT_NEAR(x, 0.99999996, 1e-12);
    int px = 0;
    int py = 0;
    scale.DisplayToPixels(1.0, 0.5, px, py);
    EXPECT_EQ(px, 96);
    EXPECT_EQ(py, 48);

    scale.SetDefaultReferences();
    scale.SetNativeUnits(kPlotPlanMeters);
    RealPoint realWorld;
    scale.PixelsToRealWorld(POINT{96, 0}, realWorld);
    EXPECT_NEAR(realWorld.x, 9.9999996, 1e-9);
    RealPoint native;
    // 9.9999996 feet x 0.305 are about 3.0499999 meters.
    scale.RealWorldToNative(realWorld, native);
    EXPECT_NEAR(native.x, 3.0499999, 1e-7);

    // The way back multiplies by 3.281: 3.05 gives 10.00705 feet, 1.000705 inches and about
    // 96.0677 pixels. Only the rounding to whole pixels hides the drift of 0.07 percent.
    scale.NativeToRealWorld(RealPoint{3.05, 0.0}, realWorld);
    EXPECT_NEAR(realWorld.x, 10.00705, 1e-9);
    RealPoint display;
    scale.RealWorldToDisplay(realWorld, display);
    EXPECT_NEAR(display.x, 1.000705, 1e-9);
    RealPoint unrounded;
    scale.RealWorldToUnroundedPixels(realWorld, unrounded);
    EXPECT_NEAR(unrounded.x, 96.0677, 1e-4);
    POINT pixels;
    scale.RealWorldToPixels(realWorld, pixels);
    EXPECT_EQ(pixels.x, 96);

    const RealPoint many[] = {{3.05, 0.0}, {0.0, 6.1}};
    RealPoint converted[2];
    // The array forms answer the number of points converted, and 0 for a null source. 6.1 meters
    // are 20.0141 feet, or 192.1 pixels.
    EXPECT_EQ(scale.NativeToRealWorld(2, many, converted), 2);
    POINT drawn[2];
    EXPECT_EQ(scale.RealWorldToPixels(2, converted, drawn), 2);
    EXPECT_EQ(drawn[1].y, 192);
    EXPECT_EQ(scale.RealWorldToPixels(2, nullptr, drawn), 0);
}

TEST_F(PlotPlanScaleTest, MagnificationEnlargesWhatThePixelsShow)
{
    PlotPlanScale scale;
    scale.SetDefaultReferences();
    scale.SetMagnification(2.0);
    double x = 0.0;
    double y = 0.0;
    // 0.99999996 inches x 10 feet x 2 = 19.9999992, so a larger magnification makes the same
    // pixels cover more real length.
    scale.PixelsToRealWorld(96, 48, x, y);
    EXPECT_NEAR(x, 19.9999992, 1e-7);
    EXPECT_NEAR(y, 9.9999996, 1e-7);
    int px = 0;
    int py = 0;
    scale.RealWorldToPixels(20.0, 10.0, px, py);
    EXPECT_EQ(px, 96);
    EXPECT_EQ(py, 48);
    scale.ResetMagnification();
    EXPECT_EQ(scale.GetMagnification(), 1.0);
}

TEST_F(PlotPlanScaleTest, ResolutionComesFromTheScreenSetting)
{
    platform::SetScreenDpi(120);
    PlotPlanScale scale;
    // Set back before the checks, which shows that the scale keeps its own copy of the resolution.
    platform::SetScreenDpi(96);
    EXPECT_EQ(scale.GetPixelsPerInchX(), 120);
    EXPECT_EQ(scale.GetPixelsPerInchY(), 120);
    scale.SetDisplayReference(kPlotPlanInches, 1.0, 0);
    int px = 0;
    int py = 0;
    scale.DisplayToPixels(1.0, 1.0, px, py);
    EXPECT_EQ(px, 120);
}

} // namespace
