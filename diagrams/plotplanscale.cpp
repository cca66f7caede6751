/*
 * Converts points between screen pixels, the display unit, the real-world unit and the project's
 * native unit. Pixels reach the display unit through the screen resolution and the magnification;
 * the display unit reaches the real-world unit through the quotient of the two reference values;
 * the native unit reaches the real-world unit through the unit table alone. The setters change the
 * state that the const conversions read, so a result holds only until the scale is next changed.
 * The overloads for points and arrays lead down to the ones taking x and y.
 */
#include "diagrams/plotplanscale.h"

#include "platform/dc.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

enum class UnitFamily { None, Imperial, Metric };

struct UnitRow
{
    const char* name;
    UnitFamily family;
    double intoBase;   // a length in this unit times this is one in the family's base unit
    double outOfBase;  // a length in the base unit times this is one in this unit
};

// By code, 0 to 8. The factors are decimals as stored projects were made with, not 1/5280 or
// 1/12: changing them would move every item of an older project.
constexpr std::array<UnitRow, 9> kUnits = {{
    {"", UnitFamily::None, 1.0, 1.0},
    {"pixels", UnitFamily::None, 1.0, 1.0},
    {"miles", UnitFamily::Imperial, 5280.0, 0.00018939},
    {"feet", UnitFamily::Imperial, 1.0, 1.0},
    {"inches", UnitFamily::Imperial, 0.08333333, 12.0},
    {"kilometers", UnitFamily::Metric, 1000.0, 0.001},
    {"meters", UnitFamily::Metric, 1.0, 1.0},
    {"centimeters", UnitFamily::Metric, 0.01, 100.0},
    {"millimeters", UnitFamily::Metric, 0.001, 1000.0},
}};

// The two factors are not exact reciprocals: 100 feet become 30.5 meters, and these become
// 100.0705 feet again. Repeated conversion across the families therefore drifts.
constexpr double kFeetToMeters = 0.305;
constexpr double kMetersToFeet = 3.281;
// A reference length must exceed this to make a usable scale.
constexpr double kSmallestReference = 0.001;

constexpr double kDefaultRealWorldValue = 10.0;
constexpr double kDefaultDisplayValue = 1.0;
constexpr double kNewScaleRealWorldValue = 10.0;
constexpr double kNewScaleDisplayValue = 1.0;

// Converts count points in order; answers count (0 without arrays).
template <class In, class Out, class Convert>
int ConvertEach(int count, const In* in, Out* out, Convert convert)
{
    // A count of 0 answers 0 as well, so the result does not tell an empty list from missing
    // arrays.
    if (!in || !out || count < 0)
        return 0;
    for (int i = 0; i < count; ++i)
        convert(in[i], out[i]);
    return count;
}

void Multiply(double x, double y, double factor, double& outX, double& outY)
{
    // The inputs arrive by value, so a caller may pass the same point as input and output.
    outX = x * factor;
    outY = y * factor;
}

const UnitRow& RowOf(PlotPlanUnit code)
{
    // A code outside the table gets row 0, which has no family and factors of 1, so a stray value
    // cannot index past the array.
    return (code >= 0 && code < static_cast<PlotPlanUnit>(kUnits.size())) ? kUnits[static_cast<std::size_t>(code)]
                                                                           : kUnits[0];
}

} // namespace

double UnitConversionFactor(PlotPlanUnit from, PlotPlanUnit to)
{
    const UnitRow& source = RowOf(from);
    const UnitRow& target = RowOf(to);
    // The length goes into the base unit of its family, feet or meters, and from there into the
    // target: miles to inches is 5280 * 12 = 63360.
    const double product = source.intoBase * target.outOfBase;
    // Across families the base units differ, so one more factor bridges them: inches to
    // centimeters is 0.305 * 0.08333333 * 100, about 2.5417.
    if (source.family == UnitFamily::Imperial && target.family == UnitFamily::Metric)
        return kFeetToMeters * product;
    if (source.family == UnitFamily::Metric && target.family == UnitFamily::Imperial)
        return kMetersToFeet * product;
    return product;
}

PlotPlanUnit ParsePlotPlanUnit(const char* name)
{
    if (!name || !*name)
        return kPlotPlanNoUnit;
    // Starts at pixels, so a match always yields a named unit. "pixels" is accepted here although
    // IsPlotPlanLengthUnit refuses it.
    for (PlotPlanUnit code = kPlotPlanPixels; code <= kPlotPlanMillimeters; ++code)
        if (std::strcmp(name, RowOf(code).name) == 0)
            return code;
    return kPlotPlanNoUnit;
}

void GetPlotPlanUnitName(PlotPlanUnit code, char* buffer, int capacity)
{
    if (!buffer || capacity < kPlotPlanUnitNameCapacity)
        return;
    if (code < kPlotPlanPixels || code > kPlotPlanMillimeters)
        return;
    // The longest names have 11 characters, 12 bytes with the null, so they fit the capacity
    // checked above. A longer name in the table would need that constant raised.
    const char* name = RowOf(code).name;
    std::memcpy(buffer, name, std::strlen(name) + 1);
}

bool IsPlotPlanLengthUnit(PlotPlanUnit code)
{
    // Relies on the length units having consecutive codes from miles to millimeters.
    return code >= kPlotPlanMiles && code <= kPlotPlanMillimeters;
}

int RoundToNearestInt(double value)
{
    // NaN would fail both limit tests below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double below = std::floor(value);
    const double above = std::ceil(value);
    // On a tie the floor wins: 2.5 gives 2 and -2.5 gives -3. For an infinity the differences are
    // NaN, the comparison fails, and the infinite ceiling goes on to the limits below.
    const double nearer = (value - below <= above - value) ? below : above;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // The limits are tested before the cast, because casting a double outside the range of int is
    // undefined.
    if (nearer <= kLowest)
        return std::numeric_limits<int>::min();
    if (nearer >= kHighest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(nearer);
}

// The previous pairs start equal to the current ones, and these pass ComputeValidity, which agrees
// with m_valid starting at 1.
PlotPlanScale::PlotPlanScale()
    : m_previousRealWorldUnit(kPlotPlanMeters), m_previousRealWorldValue(kNewScaleRealWorldValue),
      m_previousDisplayUnit(kPlotPlanCentimeters), m_previousDisplayValue(kNewScaleDisplayValue),
      m_realWorldUnit(kPlotPlanMeters), m_realWorldValue(kNewScaleRealWorldValue),
      m_displayUnit(kPlotPlanCentimeters), m_displayValue(kNewScaleDisplayValue), m_nativeUnit(kPlotPlanMeters),
      m_pixelsPerInchX(platform::GetScreenDpi()), m_pixelsPerInchY(platform::GetScreenDpi())
{
}

int PlotPlanScale::ComputeValidity()
{
    // The setters store a pair even when it fails here; only the flag tells. A NaN value fails the
    // comparison and so counts as invalid.
    m_valid = (IsPlotPlanLengthUnit(m_realWorldUnit) && m_realWorldValue > kSmallestReference &&
               IsPlotPlanLengthUnit(m_displayUnit) && m_displayValue > kSmallestReference)
                  ? 1
                  : 0;
    return m_valid;
}

namespace {

// How much longer the previous reference was than the new one, in the new unit; 0 when that
// is no usable number (a zero length), so that the magnification is left alone.
double ReferenceRatio(PlotPlanUnit previousUnit, double previousValue, PlotPlanUnit unit, double value)
{
    // Going from 10 meters to 20 meters gives 0.5. A new value of 0 gives an infinity or NaN, and
    // the answer is 0.
    const double ratio = (previousValue / value) * UnitConversionFactor(previousUnit, unit);
    return (std::isfinite(ratio) && ratio > 0.0) ? ratio : 0.0;
}

} // namespace

int PlotPlanScale::SetRealWorldReference(PlotPlanUnit unit, double value, int adjust)
{
    // The old pair must be saved before it is overwritten, since the ratio below is taken from it.
    m_previousRealWorldUnit = m_realWorldUnit;
    m_previousRealWorldValue = m_realWorldValue;
    m_realWorldUnit = unit;
    m_realWorldValue = value;
    // Pixels per real-world length vary with display value / (real-world value * magnification).
    // Doubling the real-world value gives the ratio 0.5, and halving the magnification with it
    // leaves the product unchanged.
    if (adjust) {
        if (const double ratio = ReferenceRatio(m_previousRealWorldUnit, m_previousRealWorldValue, unit, value))
            m_magnification *= ratio;
    }
    return ComputeValidity();
}

int PlotPlanScale::SetDisplayReference(PlotPlanUnit unit, double value, int adjust)
{
    m_previousDisplayUnit = m_displayUnit;
    m_previousDisplayValue = m_displayValue;
    m_displayUnit = unit;
    m_displayValue = value;
    // The display value stands above the fraction line, so the ratio divides here: from 1 to 2
    // centimeters it is 0.5, and a magnification of 1 becomes 2.
    if (adjust) {
        if (const double ratio = ReferenceRatio(m_previousDisplayUnit, m_previousDisplayValue, unit, value))
            m_magnification /= ratio;
    }
    return ComputeValidity();
}

void PlotPlanScale::GetRealWorldReference(PlotPlanUnit& unit, double& value) const
{
    unit = m_realWorldUnit;
    value = m_realWorldValue;
}

void PlotPlanScale::GetDisplayReference(PlotPlanUnit& unit, double& value) const
{
    unit = m_displayUnit;
    value = m_displayValue;
}

int PlotPlanScale::SetDefaultReferences()
{
    // The first answer can be dropped, because the second call judges both pairs together.
    SetRealWorldReference(kPlotPlanFeet, kDefaultRealWorldValue, 0);
    return SetDisplayReference(kPlotPlanInches, kDefaultDisplayValue, 0);
}

void PlotPlanScale::RealWorldToDisplay(double x, double y, double& outX, double& outY) const
{
    // Each value is already in its own unit, so the quotient alone suffices: at 10 meters to 1
    // centimeter, 25 meters give 2.5.
    Multiply(x, y, m_displayValue / m_realWorldValue, outX, outY);
}

void PlotPlanScale::RealWorldToDisplay(const RealPoint& in, RealPoint& out) const
{
    RealWorldToDisplay(in.x, in.y, out.x, out.y);
}

void PlotPlanScale::DisplayToRealWorld(double x, double y, double& outX, double& outY) const
{
    Multiply(x, y, m_realWorldValue / m_displayValue, outX, outY);
}

void PlotPlanScale::DisplayToRealWorld(const RealPoint& in, RealPoint& out) const
{
    DisplayToRealWorld(in.x, in.y, out.x, out.y);
}

void PlotPlanScale::PixelsToDisplay(int x, int y, double& outX, double& outY) const
{
    // The magnification multiplies here, so a larger one makes a pixel stand for more and the
    // picture smaller. At 96 pixels per inch and magnification 1, 96 pixels are one inch, about
    // 2.5417 centimeters.
    const double inchesToDisplay = UnitConversionFactor(kPlotPlanInches, m_displayUnit);
    outX = (static_cast<double>(x) / m_pixelsPerInchX) * inchesToDisplay * m_magnification;
    outY = (static_cast<double>(y) / m_pixelsPerInchY) * inchesToDisplay * m_magnification;
}

void PlotPlanScale::PixelsToDisplay(const POINT& in, RealPoint& out) const
{
    PixelsToDisplay(in.x, in.y, out.x, out.y);
}

void PlotPlanScale::DisplayToUnroundedPixels(double x, double y, double& outX, double& outY) const
{
    // The factor is looked up in the other direction, not inverted, so 96 pixels taken to
    // centimeters and back come to about 96.07 before rounding.
    const double displayToInches = UnitConversionFactor(m_displayUnit, kPlotPlanInches);
    outX = (m_pixelsPerInchX * (x * displayToInches)) / m_magnification;
    outY = (m_pixelsPerInchY * (y * displayToInches)) / m_magnification;
}

void PlotPlanScale::DisplayToPixels(double x, double y, int& outX, int& outY) const
{
    double pixelsX = 0.0;
    double pixelsY = 0.0;
    DisplayToUnroundedPixels(x, y, pixelsX, pixelsY);
    outX = RoundToNearestInt(pixelsX);
    outY = RoundToNearestInt(pixelsY);
}

void PlotPlanScale::DisplayToPixels(const RealPoint& in, POINT& out) const
{
    // The int overload cannot write straight into the point, whose members are LONG.
    int x = 0;
    int y = 0;
    DisplayToPixels(in.x, in.y, x, y);
    out.x = x;
    out.y = y;
}

void PlotPlanScale::PixelsToRealWorld(int x, int y, double& outX, double& outY) const
{
    double displayX = 0.0;
    double displayY = 0.0;
    PixelsToDisplay(x, y, displayX, displayY);
    DisplayToRealWorld(displayX, displayY, outX, outY);
}

void PlotPlanScale::PixelsToRealWorld(const POINT& in, RealPoint& out) const
{
    PixelsToRealWorld(in.x, in.y, out.x, out.y);
}

int PlotPlanScale::PixelsToRealWorld(int count, const POINT* in, RealPoint* out) const
{
    return ConvertEach(count, in, out, [this](const POINT& from, RealPoint& to) { PixelsToRealWorld(from, to); });
}

void PlotPlanScale::RealWorldToPixels(double x, double y, int& outX, int& outY) const
{
    // The intermediate values stay doubles, so rounding happens once, at the end.
    double displayX = 0.0;
    double displayY = 0.0;
    RealWorldToDisplay(x, y, displayX, displayY);
    DisplayToPixels(displayX, displayY, outX, outY);
}

void PlotPlanScale::RealWorldToPixels(const RealPoint& in, POINT& out) const
{
    int x = 0;
    int y = 0;
    RealWorldToPixels(in.x, in.y, x, y);
    out.x = x;
    out.y = y;
}

int PlotPlanScale::RealWorldToPixels(int count, const RealPoint* in, POINT* out) const
{
    return ConvertEach(count, in, out, [this](const RealPoint& from, POINT& to) { RealWorldToPixels(from, to); });
}

void PlotPlanScale::RealWorldToUnroundedPixels(const RealPoint& in, RealPoint& out) const
{
    // Takes the path of RealWorldToPixels but leaves out RoundToNearestInt, whose limits would
    // hide how far a point lies outside.
    RealPoint display;
    RealWorldToDisplay(in, display);
    DisplayToUnroundedPixels(display.x, display.y, out.x, out.y);
}

void PlotPlanScale::NativeToRealWorld(double x, double y, double& outX, double& outY) const
{
    // Only the two units matter here: the reference values and the magnification play no part.
    Multiply(x, y, UnitConversionFactor(m_nativeUnit, m_realWorldUnit), outX, outY);
}

void PlotPlanScale::NativeToRealWorld(const RealPoint& in, RealPoint& out) const
{
    NativeToRealWorld(in.x, in.y, out.x, out.y);
}

int PlotPlanScale::NativeToRealWorld(int count, const RealPoint* in, RealPoint* out) const
{
    return ConvertEach(count, in, out, [this](const RealPoint& from, RealPoint& to) { NativeToRealWorld(from, to); });
}

void PlotPlanScale::RealWorldToNative(double x, double y, double& outX, double& outY) const
{
    Multiply(x, y, UnitConversionFactor(m_realWorldUnit, m_nativeUnit), outX, outY);
}

void PlotPlanScale::RealWorldToNative(const RealPoint& in, RealPoint& out) const
{
    RealWorldToNative(in.x, in.y, out.x, out.y);
}

int PlotPlanScale::RealWorldToNative(int count, const RealPoint* in, RealPoint* out) const
{
    return ConvertEach(count, in, out, [this](const RealPoint& from, RealPoint& to) { RealWorldToNative(from, to); });
}
