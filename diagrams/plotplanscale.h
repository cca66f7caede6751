// The plot plan's units and scale: the unit codes and names (also the stored form of a unit),
// the factor between two units, and PlotPlanScale, which relates the diagram's pixels to the
// display unit, the real-world unit and the project's native unit. Plain values, no window.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Unit codes; 0, 1 and any other value are no length unit.
using PlotPlanUnit = std::int32_t;
constexpr PlotPlanUnit kPlotPlanNoUnit = 0;
constexpr PlotPlanUnit kPlotPlanPixels = 1;
constexpr PlotPlanUnit kPlotPlanMiles = 2;
constexpr PlotPlanUnit kPlotPlanFeet = 3;
constexpr PlotPlanUnit kPlotPlanInches = 4;
constexpr PlotPlanUnit kPlotPlanKilometers = 5;
constexpr PlotPlanUnit kPlotPlanMeters = 6;
constexpr PlotPlanUnit kPlotPlanCentimeters = 7;
constexpr PlotPlanUnit kPlotPlanMillimeters = 8;

// The smallest buffer GetPlotPlanUnitName writes into.
constexpr int kPlotPlanUnitNameCapacity = 16;

struct RealPoint
{
    double x = 0.0;
    double y = 0.0;
};

// A length in unit `from`, multiplied by this, is the length in unit `to`. The factors are the
// rounded decimals the stored projects were made with (feet to metres 0.305), so a conversion
// within one unit may differ from 1 slightly.
double UnitConversionFactor(PlotPlanUnit from, PlotPlanUnit to);
// The code of a unit name (exact, case-sensitive); 0 for none, an empty or an unknown name.
PlotPlanUnit ParsePlotPlanUnit(const char* name);
// Writes the name of codes 1 to 8 with its terminating null; nothing for other codes, a missing
// buffer or a capacity below kPlotPlanUnitNameCapacity.
void GetPlotPlanUnitName(PlotPlanUnit code, char* buffer, int capacity);
bool IsPlotPlanLengthUnit(PlotPlanUnit code);
// The nearer integer, an exact half going to the lower one; held at the limits of an int.
int RoundToNearestInt(double value);

class PlotPlanScale
{
public:
    // 10 metres to 1 centimetre, native unit metres, magnification 1, the screen's resolution.
    PlotPlanScale();

    int IsValid() const { return m_valid; }

    // Each setter keeps the current pair as the previous one and answers the new validity. With
    // adjust, the magnification changes so that the picture keeps its size on the screen.
    int SetRealWorldReference(PlotPlanUnit unit, double value, int adjust);
    int SetDisplayReference(PlotPlanUnit unit, double value, int adjust);
    void GetRealWorldReference(PlotPlanUnit& unit, double& value) const;
    void GetDisplayReference(PlotPlanUnit& unit, double& value) const;
    // 10 feet to 1 inch, without adjusting.
    int SetDefaultReferences();

    void SetNativeUnits(PlotPlanUnit unit) { m_nativeUnit = unit; }
    PlotPlanUnit GetNativeUnits() const { return m_nativeUnit; }

    double GetMagnification() const { return m_magnification; }
    void SetMagnification(double magnification) { m_magnification = magnification; }
    void ResetMagnification() { m_magnification = 1.0; }

    int GetPixelsPerInchX() const { return m_pixelsPerInchX; }
    int GetPixelsPerInchY() const { return m_pixelsPerInchY; }

    void RealWorldToDisplay(double x, double y, double& outX, double& outY) const;
    void RealWorldToDisplay(const RealPoint& in, RealPoint& out) const;
    void DisplayToRealWorld(double x, double y, double& outX, double& outY) const;
    void DisplayToRealWorld(const RealPoint& in, RealPoint& out) const;
    void PixelsToDisplay(int x, int y, double& outX, double& outY) const;
    void PixelsToDisplay(const POINT& in, RealPoint& out) const;
    void DisplayToPixels(double x, double y, int& outX, int& outY) const;
    void DisplayToPixels(const RealPoint& in, POINT& out) const;

    void PixelsToRealWorld(int x, int y, double& outX, double& outY) const;
    void PixelsToRealWorld(const POINT& in, RealPoint& out) const;
    int PixelsToRealWorld(int count, const POINT* in, RealPoint* out) const;
    void RealWorldToPixels(double x, double y, int& outX, int& outY) const;
    void RealWorldToPixels(const RealPoint& in, POINT& out) const;
    int RealWorldToPixels(int count, const RealPoint* in, POINT* out) const;
    // The pixel coordinates before rounding, for callers that must check their range first.
    void RealWorldToUnroundedPixels(const RealPoint& in, RealPoint& out) const;
    void NativeToRealWorld(double x, double y, double& outX, double& outY) const;
    void NativeToRealWorld(const RealPoint& in, RealPoint& out) const;
    int NativeToRealWorld(int count, const RealPoint* in, RealPoint* out) const;
    void RealWorldToNative(double x, double y, double& outX, double& outY) const;
    void RealWorldToNative(const RealPoint& in, RealPoint& out) const;
    int RealWorldToNative(int count, const RealPoint* in, RealPoint* out) const;

private:
    int ComputeValidity();
    void DisplayToUnroundedPixels(double x, double y, double& outX, double& outY) const;

    int m_valid = 1;
    PlotPlanUnit m_previousRealWorldUnit;
    double m_previousRealWorldValue;
    PlotPlanUnit m_previousDisplayUnit;
    double m_previousDisplayValue;
    PlotPlanUnit m_realWorldUnit;
    double m_realWorldValue;
    PlotPlanUnit m_displayUnit;
    double m_displayValue;
    PlotPlanUnit m_nativeUnit;
    int m_pixelsPerInchX;
    int m_pixelsPerInchY;
    double m_magnification = 1.0;
};
