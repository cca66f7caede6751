// The project's option slots (yes/no switches, mapping basis by name) and the simulator codes.
#include "imports/list/list2.h"
#include "project/projfile_options.h"

#include <gtest/gtest.h>

namespace {

// A missing slot gives "<missing>" and not an empty string, so the tests can tell it from a slot
// that holds nothing.
CString SlotValue(const CStrList& names, const CStrList& values, const char* slot)
{
    CString value;
    return list2_get_slot_value(&names, &values, slot, value) ? value : CString("<missing>");
}

TEST(OptionSlotTest, YesNoSlotsReadAndRepair)
{
    // Reading also repairs. A value that is neither yes nor no, or a slot that is absent, counts
    // as yes and is stored as "Yes". A valid value keeps its own spelling, so "yes" is not
    // rewritten.
    const struct
    {
        const char* stored;   // null: no slot
        int expected;
        const char* afterwards;
    } cases[] = {
        {"Yes", 1, "Yes"}, {"yes", 1, "yes"}, {"No", 0, "No"}, {"NO", 0, "NO"},
        {"maybe", 1, "Yes"}, {"", 1, "Yes"}, {nullptr, 1, "Yes"},
    };
    for (const auto& c : cases) {
        CStrList names;
        CStrList values;
        if (c.stored)
            list2_add_slot_value(&names, &values, "Map and select", c.stored);
        // The message may get a null pointer for the row without a slot; gtest prints that as
        // "(null)".
        EXPECT_EQ(projfile_get_yes_no_slot(&names, &values, "Map and select"), c.expected) << c.stored;
        EXPECT_EQ(SlotValue(names, values, "Map and select"), c.afterwards) << c.stored;
    }
    CStrList names;
    CStrList values;
    // The slot does not exist yet, so setting creates it. The answer is the number passed in, 5,
    // while the stored text knows just "Yes" and "No".
    EXPECT_EQ(projfile_set_yes_no_slot(&names, &values, "Map and size", 5), 5);
    EXPECT_EQ(SlotValue(names, values, "Map and size"), "Yes");
    EXPECT_EQ(projfile_set_yes_no_slot(&names, &values, "Map and size", 0), 0);
    EXPECT_EQ(SlotValue(names, values, "Map and size"), "No");
}

TEST(OptionSlotTest, MappingBasisByName)
{
    // The mode is the position of the name in a fixed list starting at 0, compared without regard
    // to case. An unknown or missing name falls back to 3, and its name is written into the slot.
    const struct
    {
        const char* stored;
        int expected;
        const char* afterwards;
    } cases[] = {
        {"Last Session", 0, "Last Session"},
        {"default", 1, "default"},
        {"Automatic Selection", 2, "Automatic Selection"},
        {"Default and Simulator Data", 3, "Default and Simulator Data"},
        {"LAST MAPPING", 4, "LAST MAPPING"},
        {"Newest", 3, "Default and Simulator Data"},
        {nullptr, 3, "Default and Simulator Data"},
    };
    for (const auto& c : cases) {
        CStrList names;
        CStrList values;
        if (c.stored)
            list2_add_slot_value(&names, &values, "Map basis", c.stored);
        EXPECT_EQ(projfile_get_mapping_mode(&names, &values, "Map basis"), c.expected) << c.stored;
        EXPECT_EQ(SlotValue(names, values, "Map basis"), c.afterwards) << c.stored;
    }

    CStrList names;
    CStrList values;
    EXPECT_EQ(projfile_set_mapping_mode(&names, &values, "Map basis", 4), 4);
    EXPECT_EQ(SlotValue(names, values, "Map basis"), "Last Mapping");
    // Valid numbers run from 0 to 4, so 5 and -1 lie just outside on both sides.
    EXPECT_EQ(projfile_set_mapping_mode(&names, &values, "Map basis", 5), -1);
    EXPECT_EQ(projfile_set_mapping_mode(&names, &values, "Map basis", -1), -1);
    EXPECT_EQ(SlotValue(names, values, "Map basis"), "Last Mapping") << "a number out of range changes nothing";
}

TEST(SimulatorDefaultsTest, CodeAndUnitsSystem)
{
    // Several product names can lead to the same code, and an unknown or empty one gives an empty
    // code. The units are judged separately: anything but "metric" in some spelling, even an empty
    // text, gives "IP".
    const struct
    {
        const char* simulator;
        const char* units;
        const char* code;
        const char* system;
    } cases[] = {
        {"tarvo quenta", "Metric", "QUENTA", "METRIC"},
        {"Lumiora's Quenta", "metric", "QUENTA", "METRIC"},
        {"WinSim", "I-P", "CHEMSH", "IP"},
        {"No Simulator", "", "NO_SIM", "IP"},
        {"TarvoTech", "METRIC", "TARVO", "METRIC"},
        {"", "Metric", "", "METRIC"},
        {"Other Sim", "I-P", "", "IP"},
    };
    for (const auto& c : cases) {
        // Both outputs start as "stale", so a row expecting an empty code proves that the old
        // value was cleared.
        CString code = "stale";
        CString system = "stale";
        projfile_simulator_defaults(code, system, c.units, c.simulator);
        EXPECT_EQ(code, c.code) << c.simulator;
        EXPECT_EQ(system, c.system) << c.simulator;
    }
}

} // namespace
