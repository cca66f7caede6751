// Plain math helpers of the diagram framework: absolute values, float minimum and maximum,
// the library functions under the framework's names, and a cubic solver used by spline code.
#pragma once

int sk_abs(int value);
int sk_iabs(int value);
double sk_fabs(double value);
double sk_sin(double radians);
double sk_cos(double radians);
double sk_atan(double value);
double sk_sqrt(double value);

float sk_fmax(float a, float b);
float sk_fmin(float a, float b);
float sk_fmax4(float a, float b, float c, float d);
float sk_fmin4(float a, float b, float c, float d);

// a*x^3 + b*x^2 + c*x + d in double precision.
double sk_cubic_value(double a, double b, double c, double d, double x);

// A root of the cubic between x0 and x1 by false position. Answers 1 and writes the root when
// |P(root)| <= tolerance within (iterations - 1) steps; answers 0 when the ends do not straddle
// a sign change or no root was reached.
int sk_cubic_root(double a, double b, double c, double d, double tolerance, double x0, double x1,
                  double* root, int iterations);

