/*
 * Wraps the standard math functions, supplies small comparisons, and finds a root of a cubic by
 * repeatedly cutting a bracket with a straight line.
 */
#include "diagram/Skmath.h"

#include <cmath>

int sk_abs(int value) { return value < 0 ? -value : value; }
int sk_iabs(int value) { return value >= 0 ? value : -value; }
double sk_fabs(double value) { return std::fabs(value); }
double sk_sin(double radians) { return std::sin(radians); }
double sk_cos(double radians) { return std::cos(radians); }
double sk_atan(double value) { return std::atan(value); }
double sk_sqrt(double value) { return std::sqrt(value); }

float sk_fmax(float a, float b) { return a > b ? a : b; }
float sk_fmin(float a, float b) { return a < b ? a : b; }
float sk_fmax4(float a, float b, float c, float d) { return sk_fmax(sk_fmax(a, b), sk_fmax(c, d)); }
float sk_fmin4(float a, float b, float c, float d) { return sk_fmin(sk_fmin(a, b), sk_fmin(c, d)); }

double sk_cubic_value(double a, double b, double c, double d, double x)
{
    const double x2 = x * x;
    return a * (x2 * x) + b * x2 + c * x + d;
}

int sk_cubic_root(double a, double b, double c, double d, double tolerance, double x0, double x1,
                  double* root, int iterations)
{
    const double p0 = sk_cubic_value(a, b, c, d, x0);
    const double p1 = sk_cubic_value(a, b, c, d, x1);
    // An end that is itself a root makes the product 0 and is turned down too.
    if (p0 * p1 >= 0)
        return 0;
    // xn keeps the end with a negative value and xp the one with a positive value, whichever of x0
    // and x1 is larger.
    double xn = p0 < 0 ? x0 : x1;
    double pn = p0 < 0 ? p0 : p1;
    double xp = p0 < 0 ? x1 : x0;
    double pp = p0 < 0 ? p1 : p0;
    for (int i = 1; i < iterations; ++i) {
        if (pp - pn == 0)
            return 0;
        // Where the chord crosses zero: x^3 - 8 between 0 and 3 has end values -8 and 19, so u =
        // 24 / 27, about 0.89; the value there is negative, so u becomes the new xn.
        const double u = (xn * pp - xp * pn) / (pp - pn);
        const double v = sk_cubic_value(a, b, c, d, u);
        if (std::fabs(v) <= tolerance) {
            if (root)
                *root = u;
            return 1;
        }
        if (pn * v < 0) {
            xp = u;
            pp = v;
        } else {
            xn = u;
            pn = v;
        }
    }
    return 0;
}
