/*
 * Runs the installation helpers on real files in isolated settings and compares what they answer
 * and leave on disk. The fixture's tests write their input, call one helper and read the files
 * back; the settings object is a member, so every test has its own. The seeding and release tests
 * call the helper again after changing its results, because a repeated run must leave alone what
 * is already in place. Comparing releases and exporting need no installation and are plain tests,
 * the latter with scripted message boxes.
 */
#include "controller/sysutil.h"

#include "imports/block_file/blkf.h"
#include "imports/export/tqn_export.h"
#include "imports/work_ini/work_ini.h"

#include "tests/palettes/dialog_script.h"
#include "tests/palettes/isolated_settings.h"
#include "tests/palettes/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// An object file on disk holding one record that names where it came from.
std::string ObjectFileText(const std::string& origin)
{
    // The origin is the only part that varies, so comparing the bytes of two such files tells
    // which source a copy was made from.
    return "tjq-object-file 1\nR\tinfo\nS\tc\torigin\t" + origin + "\nend\t1\t1\n";
}

// The settings member lives as long as one test, so registry values and files set by one test are
// not seen by the next.
class InstallationFiles : public ::testing::Test
{
protected:
    // Writes "custom.dat" in the working folder as a block file of the given lines.
    void WriteCustomDat(const std::vector<std::string>& lines)
    {
        const std::string folder = settings.InstallFolder("WorkingDir");
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        WriteBytes(settings.Path("custom.txt"), text);
        // The lines are first written as plain text and then encoded, because the reader accepts
        // only a block file. A second call replaces the custom.dat of the first, which lets one
        // test go through several cases.
        ASSERT_EQ(blkf_encode_file(settings.Path("custom.txt").c_str(), (folder + "/custom.dat").c_str()), 0);
    }

    // Returns the whole file, so that a test can show that nothing at all was written, not just
    // that one entry kept its value.
    std::string WorkIniText() { return ReadBytes(zov_ini_work_path()); }

    IsolatedSettings settings;
};

TEST_F(InstallationFiles, CustomFlagComesFromTheFifthLine)
{
    struct Case { std::vector<std::string> lines; int answer; const char* flag; };
    // The key must stand on line five, in exactly this case. Blanks are removed inside the value
    // too, so " DRA VIK " gives "DRAVIK". An empty value still answers 1, which sets it apart from
    // a missing line or key, answered with 0.
    const std::vector<Case> cases = {
        {{"1", "2", "3", "4", "Custom Flag=DRAVIK"}, 1, "DRAVIK"},
        {{"1", "2", "3", "4", "Custom Flag= DRA VIK ", "6"}, 1, "DRAVIK"},
        {{"1", "2", "3", "4", "Custom Flag="}, 1, ""},
        {{"1", "2", "3", "4"}, 0, ""},
        {{"1", "2", "3", "4", "custom flag=DRAVIK"}, 0, ""},
        {{"Custom Flag=DRAVIK"}, 0, ""},
    };
    for (const Case& c : cases) {
        WriteCustomDat(c.lines);
        // The flag starts with old text to show that it is overwritten in every case, and emptied
        // when the answer is 0.
        CString flag = "stale";
        EXPECT_EQ(sysutil_read_custom_flag(flag), c.answer) << c.lines.back();
        EXPECT_EQ(flag.str(), c.flag) << c.lines.back();
    }
}

TEST_F(InstallationFiles, MissingOrDamagedCustomDatGivesTheEmptyFlag)
{
    const std::string folder = settings.InstallFolder("WorkingDir");
    CString flag = "stale";
    // There is no custom.dat yet: the answer is 0 and the old text is cleared, so a caller who
    // ignores the answer does not go on with a stale flag.
    EXPECT_EQ(sysutil_read_custom_flag(flag), 0);
    EXPECT_TRUE(flag.IsEmpty());
    WriteBytes(folder + "/custom.dat", "not a block file");
    EXPECT_EQ(sysutil_read_custom_flag(flag), 0);
}

TEST_F(InstallationFiles, NewerReleaseIsNotedInTheWorkIni)
{
    // The installed release is 40.0 and the work file has no entry for it. An empty release sorts
    // before 40.0, so the helper writes both FreshInstall and the release.
    WriteBytes(settings.DataDir() + "/zov.ini", "[Zov]\nRelease Version=40.0\n");
    ASSERT_EQ(sysutil_check_fresh_install(), 1);  // no entry yet counts as older
    char value[128];
    zov_ini_work_get_entry("Zov Install", "FreshInstall", value, sizeof value);
    EXPECT_STREQ(value, "YES");
    zov_ini_work_get_entry("Zov Install", "Release Version", value, sizeof value);
    EXPECT_STREQ(value, "40.0");

    // The same release again writes nothing, not even back the "NO" a later step may have set.
    zov_ini_work_write_string("Zov Install", "FreshInstall", "NO");
    const std::string before = WorkIniText();
    // The answer is 1 although nothing is written, so it means that the check went through and not
    // that a new release was found.
    ASSERT_EQ(sysutil_check_fresh_install(), 1);
    EXPECT_EQ(WorkIniText(), before);

    // With 39.0 noted, the installed 40.0 is newer again. FreshInstall goes from "NO" back to
    // "YES" and the noted release becomes 40.0, each replaced in its place without a second entry.
    zov_ini_work_write_string("Zov Install", "Release Version", "39.0");
    ASSERT_EQ(sysutil_check_fresh_install(), 1);
    EXPECT_EQ(WorkIniText(), "[Zov Install]\nFreshInstall=YES\nRelease Version=40.0\n");
}

TEST(ReleaseOrder, ComparesNumbersByValue)
{
    struct Case { const char* a; const char* b; int order; };
    // Comparing as text would put "9.0" after "10.0"; by value 9 is less than 10. Missing parts
    // count as zero, so "40" equals "40.0", and leading zeros do not matter, so "040.0" equals it
    // too. An empty release comes before 40.0 and equals another empty one.
    const std::vector<Case> cases = {
        {"39.0", "40.0", -1}, {"40.0", "40.0", 0}, {"", "40.0", -1}, {"", "", 0},
        {"9.0", "10.0", -1}, {"40", "40.0", 0}, {"40.0.1", "40.0", 1}, {"40.0b", "40.0A", 1},
        {"040.0", "40.0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sysutil_compare_releases(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must turn the sign round and leave 0 as it is, so each row also
        // checks the opposite order.
        EXPECT_EQ(sysutil_compare_releases(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST_F(InstallationFiles, SystemCacheIsSeededWithoutOverwriting)
{
    const std::string source = settings.InstallFolder("SourceDir");
    const std::string templates = settings.InstallFolder("TemplatesDir");
    const std::string cache = settings.Path("cache");
    VlRegSetUserInfo("InstallDir", "SystemCacheDir", cache.c_str());
    for (const char* name : {"PXPROP", "MT_CLASS", "M_FILTER", "IPX", "MENUTEXT", "DEFPROP"})
        WriteBytes(source + "/" + name + ".tjq", ObjectFileText(name));
    // MAP_CFG lies in both folders with different origins, so the copy in the cache shows which
    // folder wins: the templates.
    WriteBytes(source + "/MAP_CFG.tjq", ObjectFileText("source"));
    WriteBytes(templates + "/MAP_CFG.tjq", ObjectFileText("templates"));
    WriteBytes(source + "/MENUTEXT.D", "menu companion\n");

    ASSERT_EQ(sysutil_seed_system_cache(), 1);
    EXPECT_TRUE(std::filesystem::exists(cache + "/PXPROP.tjq"));
    EXPECT_TRUE(std::filesystem::exists(cache + "/DEFPROP.tjq"));
    EXPECT_EQ(ReadBytes(cache + "/MAP_CFG.tjq"), ReadBytes(templates + "/MAP_CFG.tjq"));
    EXPECT_EQ(ReadBytes(cache + "/MENUTEXT.D"), "menu companion\n");

    // The replaced texts are not even object files. They survive the second run because a file is
    // skipped as soon as it exists, whatever it holds, while IPX.tjq, removed below, is copied
    // again.
    WriteBytes(cache + "/MENUTEXT.tjq", "kept\n");
    WriteBytes(cache + "/MENUTEXT.D", "kept companion\n");
    std::filesystem::remove(cache + "/IPX.tjq");
    ASSERT_EQ(sysutil_seed_system_cache(), 1);
    EXPECT_EQ(ReadBytes(cache + "/MENUTEXT.tjq"), "kept\n");
    EXPECT_EQ(ReadBytes(cache + "/MENUTEXT.D"), "kept companion\n");
    EXPECT_TRUE(std::filesystem::exists(cache + "/IPX.tjq"));
}

// The user's libraries are made once with the installation's seeds: a library the user already
// has, even an emptied one, is left as it is.
TEST_F(InstallationFiles, UserLibrariesAreSeededOnlyWhenMissing)
{
    // The seeds are laid out differently from the user's folders: pid goes to PIDDir and
    // custom/steel to CustomExternalSteelDir. There are no seeds for the fittings, and none for
    // the ip units of the pipe specifications.
    const std::string seeds = settings.InstallFolder("SourceDir") + "/user_libraries";
    std::filesystem::create_directories(seeds + "/pid/met");
    std::filesystem::create_directories(seeds + "/custom/steel");
    WriteBytes(seeds + "/pid/met/PIPE3.DAT", "TABLE PIPE3\n");
    WriteBytes(seeds + "/custom/steel/STEEL.DAT", "TABLE STEEL\n");
    const std::string pipeSpecs = settings.Path("user/pid");
    const std::string steel = settings.Path("user/steel");
    const std::string fittings = settings.Path("user/fittings");
    VlRegSetUserInfo("InstallDir", "PIDDir", pipeSpecs.c_str());
    VlRegSetUserInfo("InstallDir", "CustomExternalSteelDir", steel.c_str());
    VlRegSetUserInfo("InstallDir", "CustomExternalFittingsDir", fittings.c_str());

    ASSERT_EQ(sysutil_seed_user_libraries(), 1);
    EXPECT_EQ(ReadBytes(pipeSpecs + "/met/PIPE3.DAT"), "TABLE PIPE3\n");
    EXPECT_TRUE(std::filesystem::is_directory(pipeSpecs + "/ip")) << "both units folders receive files";
    EXPECT_EQ(ReadBytes(steel + "/STEEL.DAT"), "TABLE STEEL\n");
    EXPECT_TRUE(std::filesystem::is_directory(fittings + "/met")) << "a library without seeds is still made";

    // The steel folder itself stays, now empty. Its existence is what counts, so the second run
    // does not bring STEEL.DAT back, and a file the user deleted stays deleted.
    std::filesystem::remove(steel + "/STEEL.DAT");
    WriteBytes(pipeSpecs + "/met/PIPE3.DAT", "TABLE MINE\n");
    ASSERT_EQ(sysutil_seed_user_libraries(), 1);
    EXPECT_FALSE(std::filesystem::exists(steel + "/STEEL.DAT"));
    EXPECT_EQ(ReadBytes(pipeSpecs + "/met/PIPE3.DAT"), "TABLE MINE\n");
}

TEST(ExportInputFile, FormatNamePicksTheSwitchAndAFormatWithoutConverterIsTold)
{
    struct Case { const char* format; const char* option; const char* formatSwitch; const char* optionSwitch; int answer; };
    // A format that names none of the known ones falls back to -vl2, as "Other" does. A non-empty
    // option gets a dash in front, while a null and an empty one both become an empty argument.
    const std::vector<Case> cases = {
        {"Brindle (BDL)", "", "-bdl", "", TQN_EXPORT_NOT_AVAILABLE},
        {"rxt", "x", "-rxt", "-x", TQN_EXPORT_BAD_CARDS},
        {"VELMAR 2000 (specs)", nullptr, "-vl2", "", TQN_EXPORT_BAD_CARDS},
        {"cost (cst)", "metric", "-cst", "-metric", TQN_EXPORT_NOT_AVAILABLE},
        {"Other", "", "-vl2", "", TQN_EXPORT_BAD_CARDS},
    };
    DialogScript script;
    for (const Case& c : cases) {
        // The boxes add up over the rows, so the count before the call is kept and only the
        // difference is checked.
        const std::size_t boxes = script.Responder().Boxes().size();
        if (c.answer == TQN_EXPORT_NOT_AVAILABLE)
            script.AnswerBox(IDOK);
        // "card.blk" does not exist: the converting formats refuse it.
        EXPECT_EQ(sysutil_export_input_file("card.blk", "out.inp", c.format, c.option), c.answer) << c.format;
        // There are always six arguments, with the option last even when it is empty. They are
        // recorded for a format without a converter as well, so the switch can be checked in every
        // row.
        const std::vector<std::string> expected = {"-w", c.formatSwitch, "-ed", "card.blk", "out.inp", c.optionSwitch};
        EXPECT_EQ(tqn_export_last_arguments(), expected) << c.format;
        if (c.answer == TQN_EXPORT_NOT_AVAILABLE) {
            ASSERT_EQ(script.Responder().Boxes().size(), boxes + 1) << c.format;
            EXPECT_EQ(script.Responder().Boxes().back().text.str(),
                      std::string("The export to ") + c.format + " is not available yet.");
        } else {
            EXPECT_EQ(script.Responder().Boxes().size(), boxes) << c.format;
        }
    }
    // Neither the refused card file nor the unavailable formats may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists("out.inp"));
}

} // namespace
