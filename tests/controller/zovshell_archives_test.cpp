// Project archives of the controller record: packing a scenario folder into its two archives
// and unpacking them elsewhere with every file identical, finding archives by name, by pattern
// or by the user's choice, refusing damaged or hostile archives, and clearing archived files.
#include "controller/projectops.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/projectpaths.h"
#include "imports/zip/zipengine.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/controller/shell_fixture.h"
#include "tests/imports/handmade_zip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns the names in the order they are stored. The tests compare whole vectors, so a changed
// packing order fails them just as a missing entry does. If the archive can't be read, the failure
// is recorded with the engine's own error text and the test goes on.
std::vector<std::string> EntryNames(const std::string& archive)
{
    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kList);
    std::vector<CvlZipFileAttributes> entries;
    EXPECT_EQ(engine.GetZipFileAttributes(entries), 1) << archive << ": " << engine.GetLastErrorText().str();
    std::vector<std::string> names;
    for (const CvlZipFileAttributes& entry : entries)
        names.push_back(entry.fileName.str());
    return names;
}

// Every file below the folder (relative path -> bytes).
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            files[fs::relative(entry.path(), folder).generic_string()] = *platform::ReadWholeFile(entry.path().string());
    }
    return files;
}

// The scenario lies at <base>/Plant/BaseCase, the layout the pack calls build from their base,
// project and scenario arguments. The unpack tests derive from this class to reuse its scenario
// and expected lists.
class ArchivesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_base = m_sandbox.Path("archive");
        m_scenario = m_base + "/Plant/BaseCase";
    }
    // The template mode is static and would reach into later tests. It is reset here as well as in
    // the template test, because a failed ASSERT there returns before its own reset.
    void TearDown() override
    {
        CvlOpenMode::SetTemplateMode(0);
        ShellTest::TearDown();
    }

    // Creates the missing parent folders first, so that a test can name a deep path directly. The
    // ASSERT leaves only this function, and the calling test carries on.
    void Write(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(platform::WriteFileAtomically(path, bytes)) << path;
    }

    // A scenario folder with core files, fixed core files, an estimate plan document, loose
    // older-layout and lock files, and files in "output" and a deeper subfolder.
    void MakeScenario(const std::string& folder)
    {
        const std::string projinfo = folder + "/projinfo";
        fs::create_directories(folder);
        ASSERT_EQ(_vl_af3_11(projinfo.c_str()), OBJF_OK);
        ASSERT_NE(_vl_ld_20(projinfo.c_str(), "EstimatePlanDocument"), 0);
        ASSERT_NE(_vl_ld_13(projinfo.c_str(), "EstimatePlanDocument", "DEFAULT", "Plan.docx"), 0);
        ASSERT_NE(_vl_ld_34(projinfo.c_str()), 0);
        // The length 7 for COA.DAT is needed because its text contains a zero byte: without it the
        // string would end after "codes" and lose the last two bytes. projinfo.tjq is not listed,
        // since the object file calls above already made it.
        const std::map<std::string, std::string> files = {
            {"proj.tjq", "project records"},     {"_$project.tjq", "marker"},
            {"proc.d01", "older layout"},        {"COA.DAT", std::string("codes\0\xff", 7)},
            {"steel.dat", "steel"},              {"Costs.xls", "sheet"},
            {"specs.vl2", "specs"},              {"TarvoVelmar.xml", "<xml/>"},
            {"SP3DIConfig.xlsx", "config"},      {"Unit Rates Input.xlsx", "rates"},
            {"Plan.docx", "plan"},               {"Extra.xlsx", "extra"},
            {"Notes.txt", "notes"},              {"PROJECT.LCK", "lock"},
            {"_$vlcache.inf", "location=/stored/here\nstate=live\n"},
            {"output/report.ccp", "costs"},      {"output/deep/more.txt", "more"},
            {"sub/deeper/z.bin", "z"},
        };
        for (const auto& [name, bytes] : files)
            Write(folder + "/" + name, bytes);
    }

    // The expected content of the project archive, in packing order: the matches of one pattern
    // after the other, sorted by name within a pattern, then the two fixed workbooks and last the
    // estimate plan. A reordered pattern list changes this order.
    static const std::vector<std::string>& ProjectEntries()
    {
        static const std::vector<std::string> entries = {
            "specs.vl2",    "Costs.xls",        "COA.DAT",     "steel.dat", "TarvoVelmar.xml", "_$project.tjq",
            "proj.tjq",     "projinfo.tjq",     "SP3DIConfig.xlsx", "Unit Rates Input.xlsx", "Plan.docx",
        };
        return entries;
    }
    // What remains for the data archive once the core files, the older-layout file, the lock and
    // the session's state are taken out. Subfolders are included, with '/' between the parts of a
    // name whatever the platform uses.
    static const std::vector<std::string>& DataEntries()
    {
        static const std::vector<std::string> entries = {
            "Extra.xlsx", "Notes.txt", "output/deep/more.txt", "output/report.ccp", "sub/deeper/z.bin",
        };
        return entries;
    }

    std::string m_base;
    std::string m_scenario;
};

TEST_F(ArchivesTest, RoundTripKeepsEveryFileAndLeavesOlderLayoutFilesOut)
{
    MakeScenario(m_scenario);
    // Taken before packing, so the two archives, which are written into the same folder, are not
    // part of it.
    const auto original = FilesBelow(m_scenario);
    // Part 3 asks for both archives. The base ends in a slash here and has none in other tests, so
    // both forms must work.
    ASSERT_NE(m_shell->PackProjectArchives((m_base + "/").c_str(), "Plant", "BaseCase", 3), 0);
    EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.vzp"), ProjectEntries());
    EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.szp"), DataEntries());
    EXPECT_NE(m_shell->HasProjectArchive(m_base.c_str(), "Plant", "BaseCase"), 0);

    // Unpacking into another folder makes sure that the files found there came out of the archives
    // and are not the originals.
    const std::string copy = m_sandbox.Path("work/Plant/BaseCase");
    fs::create_directories(copy);
    fs::copy_file(m_scenario + "/BaseCase.vzp", copy + "/BaseCase.vzp");
    fs::copy_file(m_scenario + "/BaseCase.szp", copy + "/BaseCase.szp");
    ASSERT_EQ(m_shell->UnpackProjectArchives((copy + "/").c_str(), "BaseCase", ""), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_NE(ZovShell::ProjectOps::IsProjectUnpacked(copy.c_str()), 0);

    // Starts from the original files and drops those that packing leaves out. The archives aren't
    // added, because a successful unpack removes them from the working folder.
    auto expected = original;
    expected.erase("proc.d01");
    expected.erase("PROJECT.LCK");
    expected.erase("_$vlcache.inf");   // the session's, not the scenario's
    std::erase_if(expected, [](const auto& file) { return file.first.ends_with(".lock"); });   // writers' turns
    EXPECT_EQ(FilesBelow(copy), expected) << "every file byte for byte; the archives are gone";

    // Runs on the original folder, where the scenario files still lie beside their archives. What
    // the archives list is deleted, so a file that was never packed has to stay.
    ZovShell::ProjectOps::DeleteArchivedFiles(m_scenario.c_str(), "BaseCase");
    std::vector<std::string> left;
    for (const auto& [name, bytes] : FilesBelow(m_scenario))
        left.push_back(name);
    // The names come from a map, so they are in byte order: '.' before capitals, capitals before
    // '_', and '_' before small letters.
    EXPECT_EQ(left, (std::vector<std::string>{".objectfiles.lock", "BaseCase.szp", "BaseCase.vzp", "PROJECT.LCK",
                                              "_$vlcache.inf", "proc.d01"}))
        << "the archives, the locks, the session's state and the older-layout file stay";
}

// The names in an archive decide what gets deleted, so each one must be checked to lie inside the
// folder. One ordinary entry is mixed in to show that the rest of the list is still carried out.
TEST_F(ArchivesTest, ClearingArchivedFilesStaysInsideTheFolder)
{
    const std::string folder = m_sandbox.Path("stored/Plant/BaseCase");
    const std::string victim = m_sandbox.Path("stored/Plant/victim.txt");
    Write(victim, "not the archive's");
    Write(folder + "/output/x.txt", "archived");
    // This is plain text and not a zip archive, yet the entry listed in the project archive must
    // still be cleared.
    Write(folder + "/BaseCase.szp", "the data archive");
    Write(folder + "/linked/keep.txt", "elsewhere");
    // "up" leads to stored/Plant, so "up/victim.txt" looks like a name inside the folder but
    // reaches the file outside it. Comparing the text of the path alone would not notice that.
    fs::create_directory_symlink(m_sandbox.Path("stored/Plant"), folder + "/up");
    // Four entries reach the same outside file by a parent step, an absolute path, backslashes and
    // the link. The next two name the archives themselves, which must not clear themselves away.
    // Only "output/x.txt" may go.
    MakeHandMadeArchive(folder + "/BaseCase.vzp", {{"../victim.txt", ""},
                                                  {victim, ""},
                                                  {"output\\..\\..\\victim.txt", ""},
                                                  {"up/victim.txt", ""},
                                                  {"BaseCase.szp", ""},
                                                  {"BaseCase.vzp", ""},
                                                  {"output/x.txt", ""}});
    ZovShell::ProjectOps::DeleteArchivedFiles(folder.c_str(), "BaseCase");
    EXPECT_FALSE(fs::exists(folder + "/output/x.txt"));
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_TRUE(fs::exists(folder + "/BaseCase.vzp"));
    EXPECT_TRUE(fs::exists(folder + "/BaseCase.szp"));
    EXPECT_TRUE(fs::exists(folder + "/linked/keep.txt"));
}

// The part number adds up: 1 is the project archive, 2 the data archive, 3 both. 0 asks for
// nothing and still succeeds.
TEST_F(ArchivesTest, PartsChooseTheArchives)
{
    MakeScenario(m_scenario);
    EXPECT_EQ(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 0), 1);
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.vzp"));
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.szp"));

    EXPECT_NE(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 2), 0);
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.vzp"));
    // The data list is the same as when both archives are packed, so the core files stay out of it
    // even when no project archive is made.
    EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.szp"), DataEntries());

    // An empty base or empty names give no scenario folder to pack, so the answer is 0 and not the
    // 1 of an empty request.
    EXPECT_EQ(m_shell->PackProjectArchives("", "Plant", "BaseCase", 3), 0);
    EXPECT_EQ(m_shell->PackProjectArchives(m_base.c_str(), "", "", 3), 0);
}

// The template mode changes only the extension of the project archive. Its entries and the data
// archive's name stay as they are, and the lookup follows the mode in force when it is called.
TEST_F(ArchivesTest, TemplatesPackToVzt)
{
    MakeScenario(m_scenario);
    CvlOpenMode::SetTemplateMode(1);
    ASSERT_NE(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 3), 0);
    EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.vzt"), ProjectEntries());
    EXPECT_TRUE(fs::exists(m_scenario + "/BaseCase.szp"));
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.vzp"));
    EXPECT_NE(m_shell->HasProjectArchive(m_base.c_str(), "Plant", "BaseCase"), 0);
    CvlOpenMode::SetTemplateMode(0);
    EXPECT_EQ(m_shell->HasProjectArchive(m_base.c_str(), "Plant", "BaseCase"), 0) << "looks for vzp only";
}

// The two archives belong together. If the second can't be written, the first must go too, or the
// folder would seem to hold a complete packed scenario.
TEST_F(ArchivesTest, AFailedDataArchiveRemovesTheProjectArchiveOfTheSameCall)
{
    MakeScenario(m_scenario);
    // A folder takes the archive's name, and the child inside keeps it from being empty, so a
    // plain delete can't clear it out of the way.
    fs::create_directories(m_scenario + "/BaseCase.szp/blocker");   // nothing can take its name
    EXPECT_EQ(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 3), 0);
    EXPECT_FALSE(fs::exists(m_scenario + "/BaseCase.vzp"));
}

TEST_F(ArchivesTest, CorePatternsFromTheUserSettings)
{
    const std::vector<std::string> defaults = ProjectEntries();
    // Blanks around the whole value are trimmed, but in "*.tjq; *.DAT" the inner blank belongs to
    // the second pattern, which then matches no file, so COA.DAT and steel.dat drop out. "*.DAT"
    // does match steel.dat, so case is ignored. The two fixed workbooks and the plan come whatever
    // the patterns say, and a value without a pattern falls back to the defaults.
    const struct
    {
        const char* what;
        const char* value;   // null: no value
        std::vector<std::string> expected;
    } cases[] = {
        {"two patterns with blanks and a trailing ';'", "   *.tjq;*.DAT   ;",
         {"_$project.tjq", "proj.tjq", "projinfo.tjq", "COA.DAT", "steel.dat", "SP3DIConfig.xlsx",
          "Unit Rates Input.xlsx", "Plan.docx"}},
        {"a blank inside stays part of its pattern", "*.tjq; *.DAT",
         {"_$project.tjq", "proj.tjq", "projinfo.tjq", "SP3DIConfig.xlsx", "Unit Rates Input.xlsx", "Plan.docx"}},
        {"only blanks", "    ", defaults},
        {"only ';'", ";;;", defaults},
        {"missing", nullptr, defaults},
    };
    MakeScenario(m_scenario);
    for (const auto& c : cases) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, (std::string(kVelmarProductKey) + "\\Settings").c_str(), 0,
                                 nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The stored size counts the terminating zero, as REG_SZ requires. For the "missing" row
        // the value is deleted, since the one from the row before would otherwise still apply.
        if (c.value)
            RegSetValueEx(key, "CoreZipFileTypes", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.value),
                          static_cast<DWORD>(std::strlen(c.value) + 1));
        else
            RegDeleteValue(key, "CoreZipFileTypes");
        RegCloseKey(key);
        // Packs over the archive of the row before. Because the whole list is compared, an entry
        // left from that archive would be noticed.
        ASSERT_NE(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 1), 0) << c.what;
        EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.vzp"), c.expected) << c.what;
    }
}

// The plan's name comes from a project record and could point anywhere, so a name that leads out
// of the scenario folder must not bring a foreign file into the archive.
TEST_F(ArchivesTest, AnEstimatePlanNamedOutsideTheFolderIsNotPacked)
{
    MakeScenario(m_scenario);
    // The file exists, so its absence from the archive is due to the refused name and not to a
    // missing file.
    Write(m_base + "/Plant/Plan.docx", "another scenario's plan");
    const std::string projinfo = m_scenario + "/projinfo";
    ASSERT_NE(_vl_ld_32(projinfo.c_str()), 0);
    ASSERT_NE(_vl_ld_13(projinfo.c_str(), "EstimatePlanDocument", "DEFAULT", "../Plan.docx"), 0);
    ASSERT_NE(_vl_ld_34(projinfo.c_str()), 0);
    ASSERT_NE(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 3), 0);
    const std::vector<std::string> entries = EntryNames(m_scenario + "/BaseCase.vzp");
    // Both spellings are counted, because the file could have been packed either under its bare
    // name or with the parent step.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Plan.docx"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "../Plan.docx"), 0);
    EXPECT_EQ(EntryNames(m_scenario + "/BaseCase.szp"),
              (std::vector<std::string>{"Extra.xlsx", "Notes.txt", "Plan.docx", "output/deep/more.txt",
                                        "output/report.ccp", "sub/deeper/z.bin"}))
        << "the folder's own Plan.docx is no longer the plan: it is data";
}

// Compression is on unless the stored value is exactly 0: no value, 1 and 5 all mean on.
TEST_F(ArchivesTest, CompressionSetting)
{
    EXPECT_EQ(ZovShell::ProjectOps::IsArchiveCompressionOn(), 1) << "missing";
    for (const auto& [stored, expected] : std::vector<std::pair<DWORD, int>>{{0, 0}, {5, 1}, {1, 1}}) {
        ASSERT_TRUE(VlRegSetUserInfoDW("Settings", "ArchiveInCompressionMode", stored));
        EXPECT_EQ(ZovShell::ProjectOps::IsArchiveCompressionOn(), expected) << stored;
    }
}

// Goes through a failing load first and a working one after it, with the same names set in the
// shell. Only the working folder on disk makes the difference.
TEST_F(ArchivesTest, UnitsLoadOnlyForAProjectThatOpens)
{
    m_shell->SetProjectName("Plant");
    m_shell->SetScenarioName("BaseCase");
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->LoadUnits(), 0) << "no working copy of Plant/BaseCase";
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, "Cannot initialize project 'Plant' U23");

    // The installed template is copied to the place where the shell looks for the working copy of
    // Plant/BaseCase, which makes the project one that opens.
    ASSERT_TRUE(platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                                   projmodel::WorkingFolder("Plant", "BaseCase")));
    // Closing comes before reloading, as around an archive run: the object files are released
    // first and the units read again afterwards.
    EXPECT_EQ(ZovShell::ProjectOps::CloseObjectFilesForArchive(*m_shell), 1);
    EXPECT_EQ(ZovShell::ProjectOps::ReloadUnitsAfterArchive(*m_shell), 1);
    // Still the one box of the failed load, so closing and reloading had nothing to report.
    EXPECT_EQ(m_dialogs->Boxes().size(), 1u);
}

// The archives are packed in the inherited scenario folder and copied from there, so a test may
// unpack, rename or damage its copies without losing the source.
class UnpackTest : public ArchivesTest
{
protected:
    // Packs the fixture scenario and puts its archives into the folder under the given names.
    void PlaceArchives(const std::string& folder, const std::vector<std::pair<std::string, const char*>>& archives)
    {
        // The scenario is packed once per test. Later calls copy the same two archives, so folders
        // filled one after the other hold identical bytes.
        if (!fs::exists(m_scenario + "/BaseCase.vzp")) {
            MakeScenario(m_scenario);
            ASSERT_NE(m_shell->PackProjectArchives(m_base.c_str(), "Plant", "BaseCase", 3), 0);
        }
        fs::create_directories(folder);
        // Overwriting is allowed, so that a test can put an archive back under a name already in
        // use.
        for (const auto& [name, extension] : archives)
            fs::copy_file(m_scenario + "/BaseCase." + extension, folder + "/" + name + "." + extension,
                          fs::copy_options::overwrite_existing);
    }
};

// No archive bears the scenario's name, but there is just one of each kind, so it is taken without
// asking which. The question is only about renaming the stored archives, and it is asked for each
// kind separately.
TEST_F(UnpackTest, ByPatternOneArchiveTakesTheScenarioNameWhenTheUserAgrees)
{
    const std::string work = m_sandbox.Path("work");
    const std::string stored = m_sandbox.Path("stored");
    // The unpacking takes place in the first folder and uses its archives up. The second is the
    // place of storage, where the renaming happens.
    PlaceArchives(work, {{"Old Name", "vzp"}, {"Old Name", "szp"}});
    PlaceArchives(stored, {{"Old Name", "vzp"}, {"Old Name", "szp"}});
    // The project archive is asked about first, so Yes renames the .vzp and the No that follows
    // keeps the .szp.
    m_dialogs->AnswerNextBox(IDYES);
    m_dialogs->AnswerNextBox(IDNO);
    ASSERT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", stored.c_str()), 1);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_EQ(m_dialogs->Boxes()[0].text, ("The file name should be identical to the scenario name.\nDo you want to "
                                           "change the file name from \"" + stored + "/Old Name.vzp\" to \"" + stored +
                                           "/BaseCase.vzp\"").c_str());
    EXPECT_EQ(m_dialogs->Boxes()[0].buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_TRUE(fs::exists(stored + "/BaseCase.vzp"));
    EXPECT_FALSE(fs::exists(stored + "/Old Name.vzp"));
    EXPECT_TRUE(fs::exists(stored + "/Old Name.szp")) << "answered No";
    EXPECT_TRUE(fs::exists(work + "/output/report.ccp"));
    EXPECT_TRUE(fs::exists(work + "/proj.tjq"));
    // The working copies are gone for both kinds, so the No about the name did not stop the data
    // archive from being unpacked.
    EXPECT_FALSE(fs::exists(work + "/Old Name.vzp"));
    EXPECT_FALSE(fs::exists(work + "/Old Name.szp"));
}

// With two candidates and no exact name the choice is the user's. Cancelling skips the project
// archive only: the call still answers 1 and goes on to the data archive.
TEST_F(UnpackTest, TwoArchivesAskTheUserAndCancellingStillTakesTheDataArchive)
{
    const std::string work = m_sandbox.Path("work");
    // The data archive has the scenario's name, so it is found directly and only one dialog
    // appears.
    PlaceArchives(work, {{"First", "vzp"}, {"Second", "vzp"}, {"BaseCase", "szp"}});
    std::string shownFolder;
    std::string shownTitle;
    std::vector<std::string> shownFilters;
    // The dialog's fields are copied into strings while it is open, because the pointers in m_ofn
    // can't be relied on after the call.
    m_dialogs->AnswerNextDialog(IDCANCEL, [&](CObject* dialog) {
        auto* files = static_cast<CFileDialog*>(dialog);
        shownFolder = files->m_ofn.lpstrInitialDir;
        shownTitle = files->m_ofn.lpstrTitle;
        for (const CFileDialog::Filter& filter : files->Filters())
            shownFilters.push_back(filter.name.str() + "|" + filter.patterns.front().str());
    });
    ASSERT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", ""), 1);
    EXPECT_EQ(shownFolder, work);
    EXPECT_EQ(shownTitle, "Open");
    EXPECT_EQ(shownFilters, (std::vector<std::string>{"Text Files (*.vzp)|*.vzp", "All Files (*.*)|*.*"}));
    EXPECT_FALSE(fs::exists(work + "/proj.tjq")) << "no project archive chosen";
    EXPECT_TRUE(fs::exists(work + "/output/report.ccp")) << "the data archive still came";
    EXPECT_TRUE(fs::exists(work + "/First.vzp"));
    EXPECT_EQ(ZovShell::ProjectOps::IsProjectUnpacked(work.c_str()), 0);

    // The data archive was used up by the first call, and its absence is no error, so this call
    // only has to deal with the project archive.
    m_dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
        static_cast<CFileDialog*>(dialog)->Choose({(work + "/Second.vzp").c_str()}, 1, work.c_str());
    });
    ASSERT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", ""), 1);
    EXPECT_TRUE(fs::exists(work + "/proj.tjq"));
    EXPECT_FALSE(fs::exists(work + "/Second.vzp"));
    // The archive that was not chosen stays. Only the one actually unpacked is removed.
    EXPECT_TRUE(fs::exists(work + "/First.vzp"));
}

// A data archive stored before the session's state was kept out of it holds the state of the
// session that stored it: where that one stored, whether it kept a copy. The working copy keeps
// its own session's.
TEST_F(UnpackTest, AnOlderDataArchiveLeavesTheSessionsStateAsItIs)
{
    const std::string work = m_sandbox.Path("work");
    fs::create_directories(work);
    const std::string sessionState = "location=/where/this/session/stores\nstate=live\n";
    ASSERT_TRUE(platform::WriteFileAtomically(work + "/_$vlcache.inf", sessionState));
    // The entry is in capitals and the file on disk in small letters, so it is recognised only if
    // case is ignored.
    MakeHandMadeArchive(work + "/BaseCase.szp", {{"_$VLCACHE.INF", "location=/somewhere/else\nstate=kept\n"},
                                                 {"notes.txt", "notes"}});
    ASSERT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", ""), 1);
    EXPECT_EQ(platform::ReadWholeFile(work + "/_$vlcache.inf").value_or(""), sessionState);
    // On a case-sensitive file system the entry could have been unpacked as a second file beside
    // the first, which the comparison above would miss.
    EXPECT_FALSE(fs::exists(work + "/_$VLCACHE.INF"));
    EXPECT_EQ(platform::ReadWholeFile(work + "/notes.txt").value_or(""), "notes");
}

// A scenario need not have either archive, so finding none succeeds without a box. An empty folder
// name is an error, because there is no place to unpack to.
TEST_F(UnpackTest, MissingArchivesAreNoError)
{
    const std::string work = m_sandbox.Path("work");
    fs::create_directories(work);
    EXPECT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", ""), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty());
    EXPECT_EQ(m_shell->UnpackProjectArchives("", "BaseCase", ""), 0);
}

// Each row must fail, name the archive and leave its bytes alone. The folder must not count as
// unpacked either, or a half-filled project could be opened.
TEST_F(UnpackTest, BadArchivesAreKeptAndNothingIsMarkedUnpacked)
{
    const std::string work = m_sandbox.Path("work");
    // The place the escaping names lead to: from the work folder, "../x" and "output/../../x" both
    // end at x in the sandbox. One existence check therefore covers the relative and the absolute
    // names.
    const std::string outside = m_sandbox.Path("x");
    PlaceArchives(m_sandbox.Path("good"), {{"BaseCase", "vzp"}});
    const std::string goodBytes = *platform::ReadWholeFile(m_sandbox.Path("good/BaseCase.vzp"));
    const std::string stored = m_sandbox.Path("stored.zip");
    MakeHandMadeArchive(stored, {{"_$project.tjq", "marker"}, {"proj.tjq", "hello world, hello world"}}, true);
    std::string crc = *platform::ReadWholeFile(stored);
    // The variable holds the archive's bytes, not a checksum. Replacing the 'h' leaves the sizes
    // right but no longer fits the recorded checksum. The search relies on the text lying
    // uncompressed in the archive.
    crc[crc.find("hello world")] = 'J';

    // A row with entries builds its archive from them, and one without writes its bytes as they
    // are, so the two "empty" rows give files of zero length.
    const struct
    {
        const char* what;
        std::vector<HandMadeEntry> entries;   // empty: use bytes
        std::string bytes;
        const char* extension;
    } cases[] = {
        {"a name leaving the folder", {{"_$project.tjq", "m"}, {"../x", "evil"}}, "", "vzp"},
        {"an absolute name", {{"_$project.tjq", "m"}, {outside, "evil"}}, "", "vzp"},
        {"a symbolic link", {{"_$project.tjq", "m"}, {"x", "/etc/passwd", S_IFLNK}}, "", "vzp"},
        {"a truncated archive", {}, goodBytes.substr(0, goodBytes.size() / 2), "vzp"},
        {"a checksum mismatch", {}, crc, "vzp"},
        {"a bad data archive", {{"output/../../x", "evil"}}, "", "szp"},
        {"an empty archive", {}, "", "vzp"},
        {"an empty data archive", {}, "", "szp"},
    };
    for (const auto& c : cases) {
        // Clears what an earlier row may have unpacked, so that each row starts with only the
        // files placed below.
        fs::remove_all(work);
        // Puts in an intact project archive. The ".vzp" rows overwrite it, while in the ".szp"
        // rows it stays good, so the failure there comes from the data archive alone.
        PlaceArchives(work, {{"BaseCase", "vzp"}});
        const std::string archive = work + "/BaseCase." + c.extension;
        if (c.entries.empty())
            Write(archive, c.bytes);
        else
            MakeHandMadeArchive(archive, c.entries);
        // A marker from an earlier unpack must not survive a failed one, or the check for an
        // unpacked project would still say yes.
        Write(work + "/_$project.tjq", "left by an earlier unpack");
        const std::string before = *platform::ReadWholeFile(archive);

        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(m_shell->UnpackProjectArchives(work.c_str(), "BaseCase", ""), 0) << c.what;
        EXPECT_EQ(ZovShell::ProjectOps::IsProjectUnpacked(work.c_str()), 0) << c.what;
        EXPECT_EQ(*platform::ReadWholeFile(archive), before) << c.what << ": the archive stays";
        // In the ".szp" rows this is the intact project archive: it too must be kept when its
        // companion fails, so that the unpacking can be tried again.
        EXPECT_TRUE(fs::exists(work + "/BaseCase.vzp")) << c.what;
        EXPECT_FALSE(fs::exists(outside)) << c.what;
        EXPECT_FALSE(fs::exists(m_sandbox.Path("x"))) << c.what;
        ASSERT_FALSE(m_dialogs->Boxes().empty()) << c.what;
        const CString& text = m_dialogs->Boxes().back().text;
        // Find gives -1 when the text is absent. The message must hold the full path, since two
        // archives are involved and the user has to know which one failed.
        EXPECT_NE(text.Find(("The archive '" + archive + "'").c_str()), -1) << c.what << ": " << text.str();
        EXPECT_NE(text.Find(": "), -1) << c.what << ": a reason follows";
    }
}

} // namespace
