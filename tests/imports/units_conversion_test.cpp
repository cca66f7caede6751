// Unit conversion: known values of each quantity both ways, the offsets of temperatures and gauge
// pressures, and the refusals that keep a wrong unit from turning into a wrong number.
#include "imports/units/conversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(UnitsConversion, ConvertsKnownValuesBothWays)
{
    struct Case
    {
        double value;
        const char* from;
        const char* to;
        double expected;
    };
    // The last row shows that case and outer blanks in a unit name do not matter. Its way back
    // uses " m3/h " as the target too.
    const Case cases[] = {
        {1.0, "FT", "M", 0.3048},         {25.4, "MM", "IN", 1.0},        {1.0, "M2", "FT2", 10.763910417},
        {1.0, "GAL", "L", 3.785411784},   {1.0, "LB", "KG", 0.45359237},  {100.0, "C", "F", 212.0},
        {32.0, "F", "C", 0.0},            {0.0, "C", "K", 273.15},        {491.67, "R", "F", 32.0},
        {1.0, "BAR", "KPA", 100.0},       {14.6959488, "PSIA", "ATM", 1.0}, {0.0, "KPAG", "KPA", 101.325},
        {0.0, "PSIG", "PSIA", 14.6959488}, {1.0, "KW", "BTU/H", 3412.141633}, {1.0, "HP", "KW", 0.745699872},
        {1.0, "M3/H", "GPM", 4.402867539}, {1.0, "LB/H", "KG/H", 0.45359237}, {2.0, "H", "MIN", 120.0},
        {42.5, " m3/h ", "M3/H", 42.5},
    };
    for (const Case& c : cases) {
        double result = -1.0;
        ASSERT_EQ(units_convert(c.value, c.from, c.to, &result), 1) << c.from << " -> " << c.to;
        // The tolerance grows with the expected value, about 0.0034 for 3412.141633, but never
        // drops below 1e-6. Without that floor a row expecting 0.0 would allow no rounding at all.
        EXPECT_NEAR(result, c.expected, 1e-6 * std::max(1.0, std::fabs(c.expected))) << c.from << " -> " << c.to;
        double back = -1.0;
        ASSERT_EQ(units_convert(result, c.to, c.from, &back), 1);
        // The way back is held to 1e-9 because it is compared with the exact input, not with a
        // rounded table value.
        EXPECT_NEAR(back, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.to << " -> " << c.from;
    }
}

TEST(UnitsConversion, RefusesUnknownUnitsAndOtherQuantities)
{
    const std::pair<const char*, const char*> refused[] = {
        {"C", "KPA"}, {"M", "M2"}, {"FURLONG", "M"}, {"M", "FURLONG"}, {"", "M"}, {"KW", ""}, {nullptr, "M"}};
    for (const auto& [from, to] : refused) {
        // A refusal must leave the caller's variable alone, so 7.0 has to survive.
        double result = 7.0;
        EXPECT_EQ(units_convert(1.0, from, to, &result), 0) << (from ? from : "null") << " -> " << to;
        EXPECT_EQ(result, 7.0);
    }
    double same = 0.0;
    // Two empty names count as the same unit and pass the value through, while one empty name
    // beside a real unit is refused above.
    EXPECT_EQ(units_convert(3.5, "", "", &same), 1);
    EXPECT_EQ(same, 3.5);
    EXPECT_STREQ(units_quantity("psig"), "PRESSURE");
    EXPECT_EQ(units_quantity("parsec"), nullptr);
}

TEST(UnitsConversion, ReadsStoredValueTextsInTheUnitAsked)
{
    struct Case
    {
        const char* text;
        const char* unit;
        int ok;
        double expected;
    };
    // A text is a number, a newline and its unit: "95\nC" in F is 95 * 1.8 + 32 = 203. Where the
    // unit is absent, as in "0.72" or "18\n", the number is taken to be in the unit asked.
    const Case cases[] = {
        {"95\nC", "F", 1, 203.0},  {"180\nKPA", "BAR", 1, 1.8}, {"0.72", "KPA", 1, 0.72}, {"18\n", "M", 1, 18.0},
        {"1.6\nM", "C", 0, 0.0},   {"fast\nM", "M", 0, 0.0},    {"", "M", 0, 0.0},        {"12 m\nM", "M", 0, 0.0},
    };
    for (const Case& c : cases) {
        double result = 0.0;
        EXPECT_EQ(units_value_in(c.text, c.unit, &result), c.ok) << c.text;
        // Refused rows carry 0.0 only to fill the field, so their result is not compared.
        if (c.ok) {
            EXPECT_NEAR(result, c.expected, 1e-9) << c.text;
        }
    }
}

} // namespace
