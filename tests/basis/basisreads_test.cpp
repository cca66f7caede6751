/*
 * Stores number texts in an in-memory object and reads them back through BasisNumber, checking
 * that fractions are cut towards zero and that out-of-range, non-finite, empty or absent values,
 * and a null entry, give 0.
 */
#include "basis/basisreads.h"

#include "imports/base_object/genericobject.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* stored;
    int expected;
};

TEST(BasisReadsTest, NumbersAreTruncatedAndDamagedOnesReadAsZero)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const NumberCase cases[] = {
        {"7.9", 7},     {"-3.5", -3},  {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"1e300", 0},   {"-1e300", 0}, {"2147483648", 0},          {"nan", 0},
        {"inf", 0},     {"", 0},
    };
    for (const NumberCase& c : cases) {
        CvlGenericObjectInMemory entry(0, "scratch");
        entry.SetValue("Number", c.stored);
        EXPECT_EQ(BasisNumber(&entry, "Number"), c.expected) << "stored \"" << c.stored << '"';
    }
}

TEST(BasisReadsTest, MissingEntryOrSlotReadsAsZero)
{
    CvlGenericObjectInMemory entry(0, "scratch");
    EXPECT_EQ(BasisNumber(&entry, "Number"), 0);
    EXPECT_EQ(BasisNumber(nullptr, "Number"), 0);
}

} // namespace
