// The units-of-measure check before an import: factors compared to a thousandth, the base
// systems told apart, a factor of the metric side converted to inch-pound units, and the
// standard basis databases of both projects required.
#include "imports/base_object/templates.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/units/adjust.h"
#include "palettes/ImportPalette.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/palettes/isolated_settings.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each factor is multiplied by 1000 and cut, not rounded: 2.5004 and 2.5009 both give 2500, while
// 2.5014 gives 2501. Cutting toward zero makes 0.0009 and -0.0009 both 0, where rounding down
// would give 0 and -1.
TEST(ImportUnitsRules, FactorsAgreeWhenTheirThousandthsCutTowardZeroAreEqual)
{
    struct Case
    {
        double current, source;
        bool agree;
    };
    for (const Case& c : {Case{2.5004, 2.5009, true}, Case{2.5004, 2.5014, false}, Case{-1.2349, -1.2341, true},
                          Case{0.0009, -0.0009, true}, Case{1.0, 1.0011, false}})
        EXPECT_EQ(UnitsFactorsAgree(c.current, c.source), c.agree) << c.current << " " << c.source;
    for (const char* text : {"I-P", "i-p", "I-p"})
        EXPECT_TRUE(IsInchPoundSystem(text)) << text;
    // Only the case of the letters is forgiven. A missing hyphen or a trailing blank makes the
    // text a different system.
    for (const char* text : {"METRIC", "", "IP", "I-P "})
        EXPECT_FALSE(IsInchPoundSystem(text)) << text;
}

TEST(ImportUnitsRules, AnAdjustmentGivesOneUnitInTheInchPoundUnitOfItsQuantity)
{
    double adjusted = 0;
    char unit[128] = {};
    ASSERT_TRUE(units_adjust("LENGTH", "m", 2.0, &adjusted, unit, sizeof unit, "", ""));
    // Two metres are 2 / 0.3048, about 6.5617 feet.
    EXPECT_NEAR(adjusted, 2.0 / 0.3048, 1e-12);
    // The unit handed back is the one passed in, in capitals, and not the inch-pound unit that the
    // number now refers to.
    EXPECT_STREQ(unit, "M");
    ASSERT_TRUE(units_adjust("TEMPERATURE", "DEG C", 1.0, &adjusted, unit, sizeof unit, "", ""));
    EXPECT_NEAR(adjusted, 1.8, 1e-12);   // a size: no offset
    // The three refusals differ: a unit of another quantity, an unknown unit, and a buffer of one
    // byte that cannot hold "M" with its terminator.
    EXPECT_FALSE(units_adjust("LENGTH", "KW", 1.0, &adjusted, unit, sizeof unit, "", ""));
    EXPECT_FALSE(units_adjust("LENGTH", "PARSEC", 1.0, &adjusted, unit, sizeof unit, "", ""));
    EXPECT_FALSE(units_adjust("LENGTH", "M", 1.0, &adjusted, unit, 1, "", ""));
}

class ImportUnitsCheck : public ::testing::Test
{
protected:
    void SetUp() override { CvlTemplateList::SetFolder(std::string(VELMAR_DATA_DIR) + "/class_templates"); }
    void TearDown() override { CvlTemplateList::SetFolder(""); }

    // archive/<project>/BaseCase with a standard basis database of that system.
    std::string Scenario(const std::string& project, const char* system)
    {
        const std::string folder = platform::PathJoin(m_settings.Path("archive"), project, "BaseCase");
        // These checks are EXPECT because the function returns a string, and a fatal ASSERT works
        // only in a function returning void. A failure here therefore does not stop the test at
        // once.
        EXPECT_TRUE(platform::MakeFolders(folder));
        const std::string std = platform::PathJoin(folder, "std");
        EXPECT_EQ(_vl_af3_11(std.c_str()), OBJF_OK);
        EXPECT_TRUE(_vl_ld_20(std.c_str(), "Standard Basis Input File"));
        EXPECT_TRUE(_vl_ld_13(std.c_str(), "Standard Basis Input File", "Units of Measure", system));
        EXPECT_TRUE(_vl_ld_34(std.c_str()));
        return folder;
    }
    // A custom unit on the item of class 2234 that the check reads for the source project.
    static void CustomUnit(const std::string& folder, const std::string& sourceProject, const char* value,
                           const char* factor)
    {
        // The item carries the source project's name in both databases. The current project's own
        // database must hold its factor under that name too, or the two sides would not be
        // matched.
        CvlProjectConfigItem item(0, 2234, platform::PathJoin(folder, "std").c_str(), nullptr, sourceProject.c_str(),
                                  nullptr, nullptr, 1);
        ASSERT_TRUE(item.IsValid());
        ASSERT_TRUE(item.SetValue("Custom Length", value));
        ASSERT_TRUE(item.SetValue("Custom Length Factor", factor));
        // The values are committed before the check reads the databases by folder.
        ASSERT_TRUE(item.Commit());
    }

    IsolatedSettings m_settings;
};

TEST_F(ImportUnitsCheck, ProjectsWithoutCustomUnitsAgreeAndAMissingDatabaseDoesNot)
{
    // The systems differ on purpose: without custom units, a different base system alone does not
    // make the projects disagree.
    const std::string current = Scenario("Current", "I-P");
    const std::string source = Scenario("Source", "METRIC");
    EXPECT_TRUE(CImportPalette::CheckUnitsConsistency(current.c_str(), source.c_str()));
    // Three ways of lacking a database follow: a folder without one, an empty path, and a folder
    // that does not exist.
    const std::string bare = platform::PathJoin(m_settings.Path("archive"), "Bare", "BaseCase");
    ASSERT_TRUE(platform::MakeFolders(bare));
    EXPECT_FALSE(CImportPalette::CheckUnitsConsistency(current.c_str(), bare.c_str()));
    EXPECT_FALSE(CImportPalette::CheckUnitsConsistency(current.c_str(), ""));
    EXPECT_FALSE(CImportPalette::CheckUnitsConsistency(current.c_str(), (bare + "-missing").c_str()));
}

TEST_F(ImportUnitsCheck, ACustomUnitMustHaveTheSameFactorOnBothSides)
{
    struct Case
    {
        const char* currentSystem;
        const char* currentFactor;
        const char* sourceSystem;
        const char* sourceFactor;
        bool consistent;
    };
    // With mixed systems the metric factor is divided by 0.3048: 1.0 becomes 3.28084 and agrees
    // with 3.2808 at 3280 thousandths, while 2.0 becomes 6.56168 and does not. The last case has
    // the metric side as the current project. Two metric factors are compared as they stand;
    // converted, -1.2349 and -1.2341 would be about -4.0515 and -4.0489 and would differ.
    const Case cases[] = {
        {"I-P", "2.5004", "I-P", "2.5009", true},
        {"I-P", "2.5004", "I-P", "2.5014", false},
        {"METRIC", "-1.2349", "METRIC", "-1.2341", true},
        // The metric side's factor per metre becomes one per foot before the comparison.
        {"I-P", "3.2808", "METRIC", "1.0", true},
        {"I-P", "3.2808", "METRIC", "2.0", false},
        {"METRIC", "2.0", "i-p", "6.5616", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number gives each case its own pair of projects, so databases of earlier cases are
        // not reused. It is raised only in the next line, after both names have used the same
        // value.
        const std::string sourceProject = "Source" + std::to_string(n);
        const std::string current = Scenario("Current" + std::to_string(n++), c.currentSystem);
        const std::string source = Scenario(sourceProject, c.sourceSystem);
        CustomUnit(current, sourceProject, "1\nM", c.currentFactor);
        CustomUnit(source, sourceProject, "1\nM", c.sourceFactor);
        EXPECT_EQ(CImportPalette::CheckUnitsConsistency(current.c_str(), source.c_str()) != 0, c.consistent)
            << c.currentFactor << " " << c.sourceFactor;
    }
}

} // namespace
