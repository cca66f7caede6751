// The product switches of the command line, the product icon, and the handed-over command line.
#include "app/cmdline.h"
#include "app/globals.h"
#include "app/productswitches.h"
#include "app/zovtest.h"
#include "imports/registry/vlregistry.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

namespace {

// A table of command lines with their expected fields drives ProductSwitchTest, which gives each
// text to the application's parser and, unless it uses switch F, to CCmdLine as well, so that both
// must read it alike. Single tests cover empty text, reading one switch at a time, rebuilding the
// text from shell arguments, the icon for a product code and the titles of result files. Parsing a
// known product code starts the registry service, so tests that do so must end it again.
struct SwitchCase
{
    const char* name;
    const char* text;
    int started;  // whether the registry service was started for a product code
    const char* productCode;
    // Filled only by switch F, from whatever precedes the last two parts of the path; P leaves it
    // empty.
    const char* location;
    const char* project;
    // BaseCase when P names a project without a scenario; empty when no project was taken.
    const char* scenario;
    const char* view;
    int clearRecent;
};

// googletest finds this function by argument lookup and prints the command line in a failure,
// where it would otherwise dump the bytes of the structure.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.text;
}

// Paths are split from the end: D:\Projects\Alpha\Case 2 gives scenario Case 2, project Alpha and
// location D:\Projects. A value counts only between two quotes, so an unclosed one leaves its
// field empty. An unknown product code is kept although the service does not start.
const SwitchCase kSwitchCases[] = {
    {"product and project", R"(/IA"Plexo" /IP"Alpha")", 1, "Plexo", "", "Alpha", "BaseCase", "", 0},
    {"quoted value with blanks", R"(/IA"Zov" /IP"Alpha\Case 2")", 1, "Zov", "", "Alpha", "Case 2", "", 0},
    {"full path", R"(/IA"RXT" /IF"D:\Projects\Alpha\Case 2")", 1, "RXT", "D:\\Projects", "Alpha", "Case 2", "", 0},
    {"full path with slashes", R"(/IA"TQN" /IF"/home/me/projects/Alpha/Case 2")", 1, "TQN", "/home/me/projects",
     "Alpha", "Case 2", "", 0},
    {"project with slash", R"(/IA"Plexo" /IP"Alpha/Case 2" /IV"pfd")", 1, "Plexo", "", "Alpha", "Case 2", "pfd", 0},
    {"unquoted value is not taken", "/IAPlexo", 0, "", "", "", "", "", 0},
    {"missing closing quote", R"(/IA"Plexo" /IP"Alpha)", 1, "Plexo", "", "", "", "", 0},
    {"lower-case i is no switch", R"(/iA"Plexo")", 0, "", "", "", "", "", 0},
    {"-I before /I is skipped", R"(-IA"Plexo" /IP"Alpha")", 0, "", "", "Alpha", "BaseCase", "", 0},
    {"switch M alone", "/IM", 0, "", "", "", "", "", 1},
    {"P beginning with a separator", R"(/IA"Plexo" /IP"\Alpha")", 1, "Plexo", "", "", "", "", 0},
    {"P ending in a separator", R"(/IA"Plexo" /IP"Alpha\")", 1, "Plexo", "", "Alpha", "BaseCase", "", 0},
    {"later switch wins", R"(/IA"Zov" /IA"Plexo")", 1, "Plexo", "", "", "", "", 0},
    {"unknown product", R"(/IA"Nope")", 0, "Nope", "", "", "", "", 0},
    {"letter past X is skipped", R"(/IZ"x" /IA"Plexo")", 1, "Plexo", "", "", "", "", 0},
};

class ProductSwitchTest : public ::testing::TestWithParam<SwitchCase>
{
protected:
    void SetUp() override { VlRegClearAllCaches(); }
    void TearDown() override
    {
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }
    XdgSandbox m_sandbox;
};

TEST_P(ProductSwitchTest, ParsesAsTheApplicationAndTheHandedOverLineDo)
{
    const SwitchCase& c = GetParam();
    CZovtestApp app;
    EXPECT_EQ(app.ParseProductSwitches(c.text) != 0, c.started != 0);
    // The label stays the same whatever product code the line names, even for Zov or an unknown
    // one.
    EXPECT_EQ(app.GetLabel(), "Plexo");
    EXPECT_EQ(app.GetProductCode(), c.productCode);
    EXPECT_EQ(app.GetLocation(), c.location);
    EXPECT_EQ(app.GetProject(), c.project);
    EXPECT_EQ(app.GetScenario(), c.scenario);
    EXPECT_EQ(app.GetView(), c.view);
    EXPECT_EQ(app.GetClearRecent(), c.clearRecent);

    if (CString(c.text).Find("IF") < 0) {  // only the program's own parser knows switch F
        const CCmdLine handedOver(c.text);
        EXPECT_EQ(handedOver.m_productCode, c.productCode);
        EXPECT_EQ(handedOver.m_project, c.project);
        EXPECT_EQ(handedOver.m_scenario, c.scenario);
        EXPECT_EQ(handedOver.m_clearRecent, c.clearRecent);
    }
}

// googletest allows only letters, digits and underscores in these names, so "switch M alone"
// becomes switch_M_alone. Two descriptions that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Switches, ProductSwitchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ProductSwitches, EmptyTextLeavesEverythingAlone)
{
    CZovtestApp app;
    EXPECT_EQ(app.ParseProductSwitches(""), 0);
    EXPECT_EQ(app.ParseProductSwitches(nullptr), 0);
    EXPECT_EQ(app.GetLabel(), "Plexo") << "the application's label, for the start-up message";
    EXPECT_EQ(app.GetProductCode(), "");
}

TEST(ProductSwitches, SwitchValuesAndPositions)
{
    CZovtestApp app;
    const char* text = R"(/ID"x.tmp" /IX"sim.xml" /IS"fast")";
    // The position is carried from call to call: each one starts where the last ended. The first
    // switch, /ID"x.tmp", is 10 characters long, so reading goes on from 10.
    int position = 0;
    char letter = 0;
    CString value;
    ASSERT_TRUE(app.ParseSwitchValue(text, position, letter, value));
    EXPECT_EQ(letter, 'D');
    EXPECT_EQ(value, "x.tmp");
    EXPECT_EQ(position, 10);
    ASSERT_TRUE(app.ParseSwitchValue(text, position, letter, value));
    EXPECT_EQ(value, "sim.xml");
    ASSERT_TRUE(app.ParseSwitchValue(text, position, letter, value));
    EXPECT_EQ(letter, 'S');
    // At the end of the text the letter and value are cleared as well, so the S of the last switch
    // does not linger.
    EXPECT_FALSE(app.ParseSwitchValue(text, position, letter, value));
    EXPECT_EQ(letter, 0);
    EXPECT_EQ(value, "");
}

TEST(ProductSwitches, ShellStrippedQuotesAreRestored)
{
    // A shell turns /IA"Plexo" into /IAPlexo; values with blanks arrive as one argument.
    const std::vector<CString> arguments = {"/IAPlexo", "/IPAlpha/Case 2", "/IM", R"(/IV"pfd")", "other"};
    // Quotes go round whatever follows the switch letter, so /IPAlpha/Case 2 becomes
    // /IP"Alpha/Case 2". A switch without a value, one already quoted and a plain word pass
    // unchanged.
    EXPECT_EQ(productswitch::TextFromArguments(arguments), R"(/IA"Plexo" /IP"Alpha/Case 2" /IM /IV"pfd" other)");
}

TEST(ProductSwitches, IconByProductCode)
{
    // The product code is compared without regard to case, and a line that names no product gets
    // the same icon as Plexo.
    const std::pair<const char*, UINT> cases[] = {
        {R"(/IA"RXT")", 375}, {R"(/IA"rxt")", 375}, {R"(/IA"Zov")", 373}, {R"(/IA"Plexo")", 372}, {"/IM", 372}};
    for (const auto& [text, icon] : cases) {
        CZovtestApp app;
        app.ParseProductSwitches(text);
        EXPECT_EQ(app.GetProductIconId(), icon) << text;
    }
    // Each pass makes a new application, but the registry service belongs to the process, so it is
    // ended once after the loop.
    VlRegTerminateProduct();
}

// The folder and everything from the first dot are dropped, so cashflow.x.y is looked up as
// cashflow. The rest must match as a whole: Projsummary finds nothing although it begins with
// Projsum.
TEST(ReportNames, ResultFilesTakeTheTitleOfTheirPair)
{
    EXPECT_STREQ(ReportTitleOf("/projects/Alpha/PROJSUM.vls"), "Project Summary");
    EXPECT_STREQ(ReportTitleOf("cashflow.x.y"), "Cashflow");
    EXPECT_STREQ(ReportTitleOf("Equip"), "Equipment");
    EXPECT_EQ(ReportTitleOf("Projsummary.vls"), nullptr);
    EXPECT_EQ(ReportTitleOf(nullptr), nullptr);
}

} // namespace
