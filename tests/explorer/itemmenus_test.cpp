// The item menus as texts: the menu of every kind and condition, the resolution of their
// markers, and the matching of a chosen entry against a command table.
#include "controller/itemmenus.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using itemmenus::MenuState;
using itemmenus::SizingModules;

// One row of the menu table. The text is built while the table is being initialised, so all the
// menu functions run before the first comparison; what is the label printed when a row fails.
struct MenuCase
{
    const char* what;
    CString text;
    const char* expected;
};

// A menu is one string of entries joined by newlines, with a lone * as an entry of its own and no
// newline after the last. The comparison is exact, so a changed letter, order or marker fails the
// row. The [ENABLE] and [CHECK] markers are still unresolved here; ResolveMarkers is tested on its
// own below.
TEST(ItemMenuTexts, EveryKindAndConditionHasItsMenu)
{
    // Rows that differ in one argument show what that argument decides. The two report group rows
    // differ only in the third flag: when true, Add Pipeline Report Group appears and the Evaluate
    // Item and Item Report entries are gone. For ComponentMenu the scheduling entry appears for
    // (false, false, true) but not for (true, false, true), so being mapped suppresses it. Size
    // Item (Interactive) and Select Materials show up only in the row where the first two flags
    // are both true.
    const MenuCase cases[] = {
        {"project, process view", itemmenus::SourceMenu(1, true, true, false),
         "Map\nDelete Mappings\n*\nExpand\nCollapse"},
        {"project, project view", itemmenus::SourceMenu(0, false, true, false),
         "Add Area\n*\nExpand\nCollapse\n*\nPaste[ENABLE]"},
        {"project, report groups, pipeline without its group", itemmenus::SourceMenu(0, true, true, false),
         "Add Report Group\nAdd Pipeline Report Group\n*\nExpand\nCollapse\n*\nPaste[ENABLE]"},
        {"project, report groups", itemmenus::SourceMenu(0, true, false, false),
         "Add Report Group\n*\nExpand\nCollapse\n*\nPaste[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]"},
        {"project, transfer import", itemmenus::SourceMenu(1, false, false, true),
         "Map\nDelete Mappings\n*\nExpand\nCollapse\n*\nImport DI2000 Specs"},
        {"user area, either view", itemmenus::AreaMenu(false, 1),
         "Modify\n*\nAdd Project Component\n*\nDelete Area\n*\nCopy Specs\nPaste\n*\nEvaluate Item[ENABLE]\n"
         "Item Report[ENABLE]"},
        {"simulator area, process view", itemmenus::AreaMenu(true, 1), "Modify\n*\nMap\nDelete Mappings"},
        {"simulator area, project view", itemmenus::AreaMenu(true, 0),
         "Modify\n*\nAdd Project Component\n*\nDelete Mappings\n*\nPaste"},
        {"component", itemmenus::ComponentMenu(false, true, false),
         "Edit Name\nModify Item\nSize Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\n"
         "Cut\nCopy\n*\nDelete\n*\nVerified[CHECK]"},
        {"component, scheduling product", itemmenus::ComponentMenu(false, false, true),
         "Edit Name\nModify Item\nSize Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\n"
         "Cut\nCopy\n*\nDelete\n*\nVerified[CHECK]\nCreate Detailed Scheduling Data[CHECK]"},
        {"mapped component, developer", itemmenus::ComponentMenu(true, true, true),
         "Edit Name\nModify Item\nSize Item[ENABLE]\nSize Item (Interactive)[ENABLE]\nSelect Materials\n*\n"
         "Evaluate Item\nItem Report\n*\nCut\nCopy\n*\nDelete\n*\nVerified[CHECK]"},
        {"mapped component, scheduling product", itemmenus::ComponentMenu(true, false, true),
         "Edit Name\nModify Item\nSize Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\n"
         "Cut\nCopy\n*\nDelete\n*\nVerified[CHECK]"},
        {"several components, scheduling product", itemmenus::ComponentsMenu(true),
         "Size Item[ENABLE]\nRe-Size[ENABLE]\n*\nEvaluate Item[ENABLE]\nItem Report[ENABLE]\n*\nCut\nCopy\n*\nDelete\n*\n"
         "Verified[CHECK]\nCreate Detailed Scheduling Data[CHECK]"},
        {"unit operation", itemmenus::kUnitOperationMenu, "View\n*\nMap\nDelete Mappings"},
        {"stream", itemmenus::kStreamMenu, "Modify\n*\nDisconnect\nReconnect Source\nReconnect Sink\n*\nDelete"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run lists
    // every menu that differs.
    for (const MenuCase& c : cases)
        EXPECT_EQ(c.text.str(), c.expected) << c.what;
}

// Takes the flags in the order verified, scheduling, heat exchanger, evaluate, paste. They are all
// plain ints, so a swapped pair compiles without complaint. The read flag is set in every state
// made here, so no row covers a state without it.
MenuState State(int verified, int scheduling, int heatExchanger, int evaluate, int paste)
{
    MenuState state;
    state.verified = verified;
    state.scheduleDetails = scheduling;
    state.heatExchangerSizing = heatExchanger;
    state.evaluate = evaluate;
    state.paste = paste;
    state.read = true;
    return state;
}

// Each row resolves a menu text against a state and a set of sizing modules. A marker such as
// [ENABLE] becomes [ENABLE:Yes] or [ENABLE:No], and what follows it on its line is cut.
TEST(ItemMenuMarkers, EachMarkerFollowsItsFlagAndTheTextAfterItIsDropped)
{
    // The first number switches sizing on for all components, the second for heat exchangers only.
    const SizingModules allComponents{1, 0};
    const SizingModules heatExchangersOnly{0, 1};
    const SizingModules none{0, 0};
    const char* sizing = "Size Item[ENABLE]\nSize Item (Interactive)[ENABLE]\nRe-Size[ENABLE]";
    struct Case
    {
        const char* what;
        const char* text;
        MenuState state;
        SizingModules modules;
        const char* expected;
    };
    // With modules {0, 1} the item's own flag decides: heat exchanger flag 1 enables both Size
    // Item entries but leaves Re-Size at No, while flag 0 gives No for all three. Entry names
    // match without regard to case, as "verified[CHECK] tail" with verified 1 becomes
    // "verified[CHECK:Yes]". Lines without a marker pass through unchanged, leading blank
    // included.
    const Case cases[] = {
        {"sizing module", sizing, State(0, 0, 0, 0, 0), allComponents,
         "Size Item[ENABLE:Yes]\nSize Item (Interactive)[ENABLE:Yes]\nRe-Size[ENABLE:Yes]\n"},
        {"heat exchanger", sizing, State(0, 0, 1, 0, 0), heatExchangersOnly,
         "Size Item[ENABLE:Yes]\nSize Item (Interactive)[ENABLE:Yes]\nRe-Size[ENABLE:No]\n"},
        {"other model", sizing, State(0, 0, 0, 0, 0), heatExchangersOnly,
         "Size Item[ENABLE:No]\nSize Item (Interactive)[ENABLE:No]\nRe-Size[ENABLE:No]\n"},
        {"checks", "verified[CHECK] tail\nCreate Detailed Scheduling Data[CHECK]\nOther[CHECK]", State(1, 0, 0, 0, 0),
         none, "verified[CHECK:Yes]\nCreate Detailed Scheduling Data[CHECK:No]\nOther[CHECK:Yes]\n"},
        {"unchecked", "Verified[CHECK]\nCreate Detailed Scheduling Data[CHECK]", State(0, 1, 0, 0, 0), none,
         "Verified[CHECK:No]\nCreate Detailed Scheduling Data[CHECK:Yes]\n"},
        {"evaluation and paste", "Evaluate Item[ENABLE]\nItem Report[ENABLE]x\nPaste[ENABLE]\nModify[ENABLE]\n*",
         State(0, 0, 0, 0, 1), none,
         "Evaluate Item[ENABLE:No]\nItem Report[ENABLE:No]\nPaste[ENABLE:Yes]\nModify[ENABLE:Yes]\n*\n"},
        {"no markers", "Map\n*\n#Custom Tasks\n Run", State(0, 0, 0, 0, 0), none, "Map\n*\n#Custom Tasks\n Run\n"},
        {"empty", "", State(1, 1, 1, 1, 1), allComponents, ""},
    };
    // Unlike the menu texts above, the resolved text ends every line with a newline, the last one
    // too. An empty text stays empty and gains no newline.
    for (const Case& c : cases)
        EXPECT_EQ(itemmenus::ResolveMarkers(c.text, c.state, c.modules).str(), c.expected) << c.what;
}

// Case does not matter, a hyphen may stand for the blank in "u-tube", and a letter before DHE does
// not prevent a match.
TEST(ItemMenuMarkers, OnlyTheNamedHeatExchangersMaySizeAlone)
{
    for (const char* model : {"DHE U TUBE", "dhe u-tube", "xDhe Float head", "DHE FIXED T S", "dhe air cooler"})
        EXPECT_TRUE(itemmenus::IsHeatExchangerModel(model)) << model;
    // "EHE FIXED T S" differs from an accepted name only in its first letter, and "DHEU" has the
    // right start but no full name, so neither part is enough alone.
    for (const char* model : {"EHE FIXED T S", "DCP CENTRIF", "DHEU", ""})
        EXPECT_FALSE(itemmenus::IsHeatExchangerModel(model)) << model;
}

// The commands are tried in table order and the first match runs. Each action notes its name in
// ran, so a row can check which command ran as well as the answer returned.
TEST(ItemMenuMatching, WholeOrPrefixEntriesIgnoreCaseAndNothingMatchesAnEmptyChoice)
{
    std::vector<std::string> ran;
    // The returned action holds ran by reference and must not outlive this test; its label is
    // copied as a pointer to a literal. It answers 1, which keeps it distinct from the 7 used for
    // no match.
    const auto record = [&ran](const char* what) {
        return [&ran, what] {
            ran.push_back(what);
            return 1;
        };
    };
    // The flag says whether the entry need only be the start of the choice. The entry " "
    // therefore takes any choice beginning with a blank: " Expand my way" runs the task, not
    // expand. The doubled braces are for std::array and the plain array inside it.
    const std::array<itemmenus::MenuCommand, 4> commands = {{
        {"Collapse", false, record("collapse")},
        {" ", true, record("task")},
        {"Expand", true, record("expand")},
        {"Add Report Group", true, record("group")},
    }};
    struct Case
    {
        const char* choice;
        int answer;
        const char* ran;
    };
    // "COLLAPSE ALL" fails because Collapse must match whole, and "Exp" because a choice shorter
    // than the entry is no match. "Add Pipeline Report Group" does not begin with "Add Report
    // Group", so it falls through to 7.
    const Case cases[] = {
        {"collapse", 1, "collapse"},         {"COLLAPSE ALL", 7, ""},           {"Expand", 1, "expand"},
        {"expand to areas", 1, "expand"},    {" Expand my way", 1, "task"},      {"add report group", 1, "group"},
        {"Add Pipeline Report Group", 7, ""}, {"", 7, ""},                       {"Exp", 7, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or the front entry would still be that of an earlier choice.
        ran.clear();
        EXPECT_EQ(itemmenus::RunFirstMatch(c.choice, commands, 7), c.answer) << c.choice;
        EXPECT_EQ(ran.empty() ? std::string() : ran.front(), c.ran) << c.choice;
        // Checking the front entry alone would miss a second command run for the same choice.
        EXPECT_LE(ran.size(), 1u) << c.choice;
    }
}

} // namespace
