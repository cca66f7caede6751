#include "diagram/SKGLBLS.h"

#include "platform/dc.h"

#include <climits>
#include <cmath>
#include <cstring>

int sk_trunc(double value)
{
    if (!(value < static_cast<double>(INT_MAX)))
        return value != value ? 0 : INT_MAX;
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(value);
}

int sk_round(double value)
{
    // Clamp first: converting a double outside the int range is undefined.
    if (!(value < static_cast<double>(INT_MAX)))
        return value != value ? 0 : INT_MAX;
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (value > 0)
        return static_cast<int>(value + 0.5);
    // Negated before the conversion: just above INT_MIN, 0.5 - value truncates to 2^31, which
    // only its negation fits in an int.
    return static_cast<int>(-std::trunc(0.5 - value));
}

float sk_logpixels_x() { return static_cast<float>(platform::GetScreenDpi()); }
float sk_logpixels_y() { return static_cast<float>(platform::GetScreenDpi()); }

float sk_squaref(float value) { return value * value; }

char* sk_strdup(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void sk_next_line(const char* text, int length, int start, int& last, int& count, int& next)
{
    int i = start;
    while (i < length && text[i] != '\n')
        ++i;
    last = i - 1;
    count = i - start;
    next = i + 1;
    if (count > 0 && text[last] == '\r') {
        --last;
        --count;
    }
}
