// The basis keys' editors: which action and code each key gets in which editions, the group that
// decides (the Plexo edition's basis-tree key follows it), and the codes the standard-basis
// document edits the keys by.
#include "controller/basiskeyactions.h"
#include "controller/zovshell.h"
#include "imports/dialogs/standin_dialog.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace basiskeyactions_test {

BasisKeyEditions Editions(const std::string& letters)
{
    BasisKeyEditions editions;
    editions.zov = letters.find('Z') != std::string::npos;
    editions.rxt = letters.find('R') != std::string::npos;
    editions.brindle = letters.find('B') != std::string::npos;
    editions.plexo = letters.find('P') != std::string::npos;
    editions.tqn = letters.find('Q') != std::string::npos;
    return editions;
}

TEST(BasisKeyActions, EachKeyOpensItsEditorOnlyInTheEditionsThatServeIt)
{
    struct Case
    {
        const char* key;
        const char* editions;   // Z Zov, R RXT, B Brindle, P Plexo, Q TQN
        BasisAction action;
        int code;
        const char* treeFile;
        bool plexoTreeKey;      // in the Plexo edition the key would become the basis-tree key
    };
    const Case cases[] = {
        {"vl_PROJECT_PROPERTIES", "Q", BasisAction::ProjectProperties, 0, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_REMARKS", "Z", BasisAction::Remarks, 0, nullptr, false},
        // The first table serves every edition.
        {"vl_SIZESELECT_DEFAULT", "Z", BasisAction::SizingSelection, 2902, nullptr, false},
        {"vl_SIZESELECT_GLOBAL", "Q", BasisAction::SizingSelection, 2901, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", "R", BasisAction::Spec, 24026, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL", "P", BasisAction::Spec, 2207, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", "B", BasisAction::Currency, 22010, nullptr, false},
        // Keys of some editions only.
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", "Z", BasisAction::Spec, 2205, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", "PRBQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EQUIPMENT_RENTAL", "R", BasisAction::Spec, 2225, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EQUIPMENT_RENTAL", "B", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", "B", BasisAction::Spec, 22011, nullptr, false},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS", "P", BasisAction::Tree, 0, "CDTree.scd", true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PANEL_BOARD", "P", BasisAction::Tree, 0, "PBTree.spb", true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS", "RZQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", "P", BasisAction::Spec, 2265, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", "Q", BasisAction::Spec, 2265, nullptr, true},
        {"vl_SIMULATOR_TYPE_NAME", "Z", BasisAction::SimulatorType, 0, nullptr, true},
        {"vl_SIMULATOR_FILE_NAME", "Z", BasisAction::SimulatorFile, 0, nullptr, true},
        {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", "Z", BasisAction::UnitsOfMeasure, 0, nullptr, true},
        {"vl_SIMULATOR_MAP_SPECS", "Z", BasisAction::ComponentMap, 0, nullptr, true},
        {"vl_SIMULATOR_TYPE_NAME", "PR", BasisAction::None, 0, nullptr, true},
        {"vl_DESIGN_CRIT_PUMPS", "R", BasisAction::Spec, 2112, nullptr, true},
        {"VL_STREAMS", "R", BasisAction::Streams, 0, nullptr, true},
        {"vl_streams", "P", BasisAction::None, 0, nullptr, true},
        {"vl_SCHEDULE_DURATION_PROCUREMENT", "Q", BasisAction::Spec, 2266, nullptr, true},
        {"vl_SCHEDULE_PRIMAVERA_DATA", "Q", BasisAction::Spec, 10015, nullptr, true},
        // Keys without an editor here.
        {"vl_PROJECT_NAME", "ZRBPQ", BasisAction::None, 0, nullptr, true},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS", "P", BasisAction::None, 0, nullptr, true},
        {"vl_GENERAL_DESIGN_CRITERIA", "Z", BasisAction::None, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.editions);
        const BasisKeyAction found = FindBasisKeyAction(c.key, Editions(c.editions));
        EXPECT_EQ(found.action, c.action);
        EXPECT_EQ(found.code, c.code);
        EXPECT_STREQ(found.treeFile, c.treeFile);
        EXPECT_EQ(found.group < 0 || found.group >= kPlexoKeyGroup, c.plexoTreeKey);
    }
    EXPECT_EQ(FindBasisKeyAction(nullptr, Editions("ZRBPQ")).action, BasisAction::None);
}

TEST(BasisKeyActions, TheStandardBasisEditsKeysByTheirOwnCodes)
{
    const struct
    {
        const char* key;
        int code;
    } cases[] = {
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_REMARKS", 2251},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", 2213},
        {"vl_GENERAL_DESIGN_CRITERIA", 2105},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", 2205},
        {"vl_capital_costs_standard_basis_wage_general", 2207},
        {"vl_DESIGN_CRIT_FLASH_CONFIGS", 2124},
        {"vl_SCHEDULE_DURATION_PROCUREMENT", 2266},
        {"vl_SCHEDULE_CRAFTS_ADJUSTMENTS", 10106},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", 0},
        {"vl_SCHEDULE_GROUP_NAMES", 0},
        {"vl_SCHEDULE_CALENDER_ADJUSTMENTS", 0},
        {"vl_SIZESELECT_PROJECT", 0},
        {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE", 0},
        {"vl_SIMULATOR_MAP_SPECS", 0},
        {"vl_STREAMS", 0},
        {"vl_PROJECT_PROPERTIES", 0},
        {"vl_NOT_A_KEY", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZovShell::GetBasisSpecCode(c.key), c.code) << c.key;
    EXPECT_EQ(ZovShell::GetBasisSpecCode(nullptr), 0);
}

// The simulator type of an open project is set once: an alias counts as the same type, and a
// project with a type refuses another.
class SimulatorSettings : public LifecycleTest
{
protected:
    static constexpr const char* kTypeKey = "vl_SIMULATOR_TYPE_NAME";

    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreWithMainArea("Plant", "US_Metric");
        ASSERT_EQ(Open("Plant"), 1);
    }
    // The project's type is current; the simulator chooser answers with chosen; the answer of
    // the basis edit and the message it showed.
    std::pair<int, std::string> Choose(const char* current, const char* chosen)
    {
        m_shell->SetProjectInfoValue("Input File Format", current);
        m_dialogs->AnswerNextDialog(IDOK, [chosen](CObject* dialog) {
            auto* chooser = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(chooser->Set("value", chosen)) << chosen;
        });
        m_dialogs->AnswerNextBox(IDOK);
        const int answer = m_shell->EditBasisItem("Plant", "BaseCase", kTypeKey);
        return {answer, LastBoxText()};
    }
};

TEST_F(SimulatorSettings, AnAliasIsTheSameTypeAndASetTypeIsNeverChanged)
{
    const std::string same = "You have selected the same simulator type as your current simulator type.";
    const std::string refused = "You cannot change the current simulator type to another.";
    const struct
    {
        const char* current;
        const char* chosen;
        std::string message;
    } cases[] = {
        {"Tarvo Quenta", "Tarvo Quenta", same},
        {"Lumiora's Quenta", "Tarvo Quenta", same},
        {"TarvoTech", "Tarvo Plus", same},
        // The alias is one way: the old name chosen for a project of the new name is another type.
        {"Tarvo Quenta", "Lumiora's Quenta", refused},
        {"Tarvo Quenta", "Tarvo Plus", refused},
        {"", "Tarvo Plus", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.chosen);
        EXPECT_EQ(Choose(c.current, c.chosen), std::make_pair(0, c.message));
        EXPECT_EQ(m_shell->GetProjectInfoValue("Input File Format").str(), c.current);
    }
}

} // namespace basiskeyactions_test
