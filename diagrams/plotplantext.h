// The text forms of plot-plan values on project objects:
//   real number  as "%f" prints it: six decimals, '.', a leading '-' when negative
//   pair         "x,y"                     e.g. 12.500000,-3.000000
//   vertex list  "n;" then "x,y;" per vertex, e.g. 2;1.500000,2.500000;3.000000,4.000000;
//   flag         exactly "True" or "False"
// Formatting and reading use '.' whatever the user's locale. A token runs to the nearer ',' or
// ';' and may be at most 63 characters long. A real token is read from its longest beginning
// made of blanks, sign, digits, point and exponent, so other text reads as 0 (never "nan", "inf"
// or a hexadecimal number).
#pragma once

#include "diagrams/plotplanscale.h"

#include <cstddef>
#include <string>
#include <vector>

// One token read from text at position at.
struct PlotPlanToken
{
    char separator = 0;     // ',' or ';' that ended it; 0 when the text ended it
    std::size_t next = 0;   // where reading goes on: after the separator
};

// A real number token; fails for an empty or over-long token, or one whose number is too large
// to hold.
bool ParseRealToken(const char* text, std::size_t at, double& value, PlotPlanToken& token);
// A decimal integer token; without a separator after it, the rest of the text may be at most 10
// characters long.
bool ParseIntToken(const char* text, std::size_t at, int& value, PlotPlanToken& token);
// "x,y"; anything after the second number is ignored.
bool ParseRealPair(const char* text, double& x, double& y);
std::string FormatRealPair(double x, double y);
// Exactly the count of vertices, each with its ';', and no more than capacity of them.
bool ParseVertexList(const char* text, int capacity, std::vector<RealPoint>& vertices);
// The list within capacity characters (text stays shorter than capacity); fails for no
// vertices or when not every piece fits.
bool FormatVertexList(int count, const RealPoint* vertices, std::size_t capacity, std::string& text);
// A flag is on only for the exact text "True".
bool ParsePlotPlanFlag(const char* text);
const char* FormatPlotPlanFlag(bool on);
