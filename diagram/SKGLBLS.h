// Global helpers of the diagram framework: rounding, screen resolution, strings and line
// splitting of multi-line texts.
#pragma once

#include <memory>

// Nearest integer, halves away from zero; values beyond the int range are clamped.
int sk_round(double value);
// The integer part (towards zero), clamped as sk_round clamps; NaN gives 0.
int sk_trunc(double value);

// The screen's pixels per logical inch, asked anew at every call.
float sk_logpixels_x();
float sk_logpixels_y();

float sk_squaref(float value);

// A new zero-terminated copy of text (null for null), owned by the caller.
char* sk_strdup(const char* text);

// The line of text that begins at start: last is the index of its last character (a carriage
// return before the line feed is not part of it), count its length, next the start of the
// following line.
void sk_next_line(const char* text, int length, int start, int& last, int& count, int& next);
