/*
 * Checks the lookups between project specification field names, numbers and dialog rows, with and
 * without a simulator, and the search for a number in a list of rows.
 */
#include "controller/projectspecfields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProjectSpecFields, NamesGiveNumbersWithSimulationFieldsOnlyWithASimulator)
{
    struct Case { const char* name; int simulator; int number; };
    // Case is ignored but the whole name must match: "Input" gives 0. "Input file" is 5 with a
    // simulator and 0 without.
    const std::vector<Case> cases = {
        {"input file", 0, 0}, {"input file", 1, 5}, {"COMPONENT MAP FILE", 0, 0}, {"Component Map File", 1, 7},
        {"Project Description", 0, 1}, {"operating unit costs", 0, 13}, {"User Components Library File", 0, 16},
        {"Input File Format", 0, 4}, {"Input", 1, 0}, {"", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectSpecFieldNumber(c.name, c.simulator), c.number) << c.name << " " << c.simulator;
}

TEST(ProjectSpecFields, NumbersGiveNamesAndRows)
{
    struct Case { int number; const char* name; int rowWith; int rowWithout; };
    // Without a simulator the later rows move up by five: Design Criteria goes from 13 to 8.
    // Number 16 has a name but no row.
    const std::vector<Case> cases = {
        {1, "Project Description", 0, 0}, {4, "Input File Format", 5, 5}, {5, "Input File", 8, 8},
        {7, "Component Map File", 10, 10}, {8, "Design Criteria", 13, 8}, {10, "Raw Material File", 17, 12},
        {13, "Operating Unit Costs", 20, 15}, {16, "User Components Library File", -1, -1},
        {0, "", -1, -1}, {14, "", -1, -1}, {15, "", -1, -1}, {-3, "", -1, -1},
    };
    for (const Case& c : cases) {
        // Starts filled, so that an unknown number must empty the name, not merely leave it alone.
        CString name = "stale";
        ProjectSpecFieldNumberAll(c.number, name);
        EXPECT_EQ(name.str(), c.name) << c.number;
        EXPECT_EQ(ProjectSpecFieldRow(c.number, 1), c.rowWith) << c.number;
        EXPECT_EQ(ProjectSpecFieldRow(c.number, 0), c.rowWithout) << c.number;
    }
}

TEST(ProjectSpecFields, FindItemIndexLooksOnlyAtTheFirstCountRows)
{
    const ProjectPropertyRow rows[] = {{1, nullptr}, {0, nullptr}, {2, nullptr}, {2, nullptr}, {8, nullptr}};
    // Two rows hold 2, and the first wins.
    EXPECT_EQ(FindItemIndex(rows, 5, 2), 2);
    EXPECT_EQ(FindItemIndex(rows, 5, 0), 1);
    // The 8 sits at index 4, just past a count of 4.
    EXPECT_EQ(FindItemIndex(rows, 4, 8), -1);
    EXPECT_EQ(FindItemIndex(rows, 0, 1), -1);
}

} // namespace
