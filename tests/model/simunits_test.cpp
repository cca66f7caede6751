// Whether a scenario's simulator units are defined: the units mapping must name a units set and
// define each quantity it lists with a unit.
#include "imports/project_model/apptasks.h"
#include "imports/project_model/zovlib.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each row of the table builds a fresh scenario, then keeps, deletes or replaces its mapping file
// and compares the answer of CheckSimUnitsSpecs, where 1 means undefined and 0 defined. A separate
// test asks a scenario for the shared data store and expects a refusal with a reason.
class SimulatorUnitsTest : public ModelTest
{
};

TEST_F(SimulatorUnitsTest, UndefinedWhenTheMappingNamesNoUnitsSetOrABadDefinition)
{
    struct Case
    {
        const char* what;
        // Null leaves the file the scenario was made with, an empty text has it deleted, and other
        // text replaces it.
        const char* mapping;   // the text of TQNUNTUN.tjq; null: no file
        int undefined;
    };
    // The doubled backslash puts a backslash and an n into the file, not a line break, so both
    // definitions stay on one S line.
    const Case cases[] = {
        {"the template's mapping", nullptr, 0},
        {"no mapping file", "", 1},
        {"a units set and definitions",
         "tjq-object-file 1\nR\tunits of measure\nS\tc\tunit type\tMETRIC\nS\tc\tdefinitions\tFLUID RATE=M3/H\\nPRESSURE=KPAG\nend\t1\t2\n", 0},
        {"no units set", "tjq-object-file 1\nR\tunits of measure\nS\tc\tunit type\t\nS\tc\tdefinitions\t\nend\t1\t2\n", 1},
        {"an unknown units set", "tjq-object-file 1\nR\tunits of measure\nS\tc\tunit type\tSI\nS\tc\tdefinitions\t\nend\t1\t2\n", 1},
        {"a quantity without unit",
         "tjq-object-file 1\nR\tunits of measure\nS\tc\tunit type\tIP\nS\tc\tdefinitions\tFLUID RATE=\nend\t1\t2\n", 1},
        {"a line without =", "tjq-object-file 1\nR\tunits of measure\nS\tc\tunit type\tIP\nS\tc\tdefinitions\tGPM\nend\t1\t2\n", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Units0 to Units6, so a file deleted or replaced for one row cannot affect the next.
        const std::string project = "Units" + std::to_string(n++);
        const std::string folder = MakeScenario(project.c_str());
        const std::string file = platform::PathJoin(folder, "TQNUNTUN.tjq");
        if (c.mapping && !*c.mapping) {
            ASSERT_TRUE(::DeleteFile(file.c_str()));
        } else if (c.mapping) {
            ASSERT_TRUE(platform::WriteFileAtomically(file, c.mapping));
        }
        EXPECT_EQ(CvlZOVLib::CheckSimUnitsSpecs(project.c_str(), "BaseCase"), c.undefined);
    }
}

TEST_F(SimulatorUnitsTest, JoiningTheSharedDataStoreSaysItIsNotAvailable)
{
    CvlArchivedScenario scenario("P", "BaseCase");
    // The fault text is checked too, since 0 alone would not tell why.
    EXPECT_EQ(scenario.ConnectToTarvoDataShare(), 0);
    EXPECT_NE(scenario.Fault().find("not available"), std::string::npos);
}

} // namespace
