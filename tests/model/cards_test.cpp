// The exact columns of a card text: every card 80 columns, fields cut or padded to their width,
// "?" only for a required value not given, and long values carried on continuation cards.
#include "imports/project_model/cards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A card of the text as expected: the columns given, padded with blanks to 80, then a line end.
std::string Card(const std::string& columns)
{
    EXPECT_LE(columns.size(), 80u) << columns;
    return columns + std::string(80 - columns.size(), ' ') + '\n';
}

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

TEST(CardText, CardsHoldTheirFieldsInFixedColumns)
{
    const std::string head = Card("R PROJECT Plant A" + Blanks(27) + " SCENARIO Base")
        + Card("R CLASS   1705" + Blanks(6) + " MODEL DCP CENTRIF") + Card("Q P-101");
    struct Case
    {
        const char* what;
        std::string slot, value, unit;   // the texts the card value views
        bool required;
        std::string cards;   // after the three head cards
    };
    const std::string longValue(100, 'x');
    const std::vector<Case> cases = {
        {"a value and its unit", "CpFluidHead", "150", "FEET", true,
         Card("V CpFluidHead" + Blanks(23) + "150" + Blanks(27) + "FEET")},
        {"a required value not given", "CpFluidHead", "", "FEET", true,
         Card("V CpFluidHead" + Blanks(23) + "?" + Blanks(29) + "FEET")},
        {"an optional value not given", "CpFluidHead", "", "", false, Card("V CpFluidHead")},
        {"marks and line breaks in a text", "Note?", "a?b\nc\rd", "u?", false,
         Card("V Note." + Blanks(29) + "a.b c d" + Blanks(23) + "u.")},
        {"a slot name past its width", std::string(40, 's'), "1", "", false,
         Card("V " + std::string(34, 's') + "1")},
        {"a unit past the card's end", "S", "1", std::string(60, 'u'), false,
         Card("V S" + Blanks(33) + "1" + Blanks(29) + std::string(14, 'u'))},
        {"a long value on continuation cards", "S", longValue, "M", false,
         Card("V S" + Blanks(33) + longValue.substr(0, 30) + "M") + Card("+ " + longValue.substr(30, 78))},
    };
    for (const Case& c : cases) {
        const projmodel::CardValue value{c.slot, c.value, c.unit, c.required};
        const std::string text = projmodel::BuildCardText("Plant A", "Base", 1705, "DCP CENTRIF", "P-101", {value});
        EXPECT_EQ(text, head + c.cards) << c.what;
    }
}

TEST(CardText, HeadFieldsAreCutAndCleanedLikeValues)
{
    const std::string text = projmodel::BuildCardText(std::string(40, 'p') + "?", "S\nX" + std::string(50, 'z'), 9001,
                                                      "M?", "K\nEY", {});
    const std::string scenario = "S X" + std::string(50, 'z');
    EXPECT_EQ(text, Card(("R PROJECT " + std::string(34, 'p') + " SCENARIO " + scenario).substr(0, 80))
                        + Card("R CLASS   9001" + Blanks(6) + " MODEL M.") + Card("Q K EY"));
}

} // namespace
