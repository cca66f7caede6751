// The 3D-model import on an open project, with recording fakes for the loader's two programs:
// the configuration mode, the argument vectors in order, the sheet list rewritten (replaced,
// never extended) and what a failing run or a damaged list leaves behind.
#include "controller/zovshell.h"
#include "controller/toolops.h"
#include "controller/zovshell_lifecycle.h"
#include "controller/zovshell_sp3d.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "imports/status_bar/statusbar.h"
#include "platform/collections.h"
#include "platform/framewnd.h"
#include "tests/controller/companion_project_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The items go after whatever the array already holds; Import passes arrays it has just made, so
// each ends up with exactly the listed items.
void FillSp3dArray(CStringArray& array, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        array.Add(item);
}

// The tests all import the same spreadsheets through Import(), so they differ only in the fake
// programs registered and in the sheet list already on disk. A test must register its fakes and
// queue its box answers before it calls Import().
class Sp3dImport : public CompanionProjectTest
{
protected:
    int Import()
    {
        CStringArray sheets, pipes, fittings;
        FillSp3dArray(sheets, {"equip.xlsx"});
        FillSp3dArray(pipes, {"p.xlsx", "q.xlsx"});
        // Pipes and fittings belong together by position: p.xlsx goes with f.xlsx, and q.xlsx with
        // the empty name. The empty entry therefore has to be added too, or the two arrays would
        // differ in length.
        FillSp3dArray(fittings, {"f.xlsx", ""});
        // The folder name holds spaces and double quotes on purpose: an argument split or unquoted
        // on its way to the program would show in the recorded vector.
        return m_shell->ImportSp3dSpreadsheets("/data/sheets of \"A\"", sheets, pipes, fittings);
    }
    // Leaves a list with one setting and one sheet. A successful import has to keep the setting
    // and drop old.xlsx, so the two together tell replacing the sheet list from extending it or
    // from writing a new file.
    void WriteOldList()
    {
        sp3d::LocalConfig config;
        config.Set("iColumnHeaderRow", "1");
        config.sheets = {{"old.xlsx", std::nullopt, false}};
        ASSERT_TRUE(sp3d::WriteLocalConfig(At(sp3d::kLocalConfigFile), config, nullptr));
    }
};

TEST_F(Sp3dImport, TheModeFollowsTheConfigurationFilesPresent)
{
    const struct
    {
        bool typeMap, local;
        const char* mode;
    } cases[] = {{false, false, "CFGNEW"}, {false, true, "CFGGLO"}, {true, false, "CFGLOC"}, {true, true, "CFG"}};
    // Both files are deleted at the start of each row, because the row before may have left them;
    // the last row, with both present, would otherwise be the only state that builds up correctly.
    for (const auto& c : cases) {
        ::DeleteFile(At(sp3d::kTypeMapFile).c_str());
        ::DeleteFile(At(sp3d::kLocalConfigFile).c_str());
        if (c.typeMap) {
            // The content is just "x", which is no valid configuration: the mode depends on the
            // file being there and not on what it says.
            ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kTypeMapFile), "x"));
        }
        if (c.local) {
            ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kLocalConfigFile), "x"));
        }
        EXPECT_STREQ(ZovShell::ToolOps::Sp3dConfigMode(m_folder.c_str()), c.mode);
    }
}

// The old list supplies the local file but there is no type map, so the first run is given CFGGLO,
// as in the mode table above. The later runs are given plain CFG.
TEST_F(Sp3dImport, EachSettingIsOneArgumentAndTheSheetListIsReplaced)
{
    m_fakes->Add("SP3DIconf");
    m_fakes->Add("SP3DI");
    WriteOldList();
    EXPECT_EQ(Import(), 1);
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    const std::string cfg = "CFG=" + m_folder;
    // The fake's record joins its runs into one vector: three runs of three arguments and one of
    // four, 13 in all. Each run ends with Quiet=True, which marks where the next begins.
    EXPECT_EQ(m_fakes->Arguments("SP3DIconf"),
              (std::vector<std::string>{"CFGGLO=" + m_folder, "sFolderContainingSheets=/data/sheets of \"A\"", "Quiet=True",
                                        cfg, "sVelmarProject=Alpha", "Quiet=True",
                                        cfg, "sScenarioName=BaseCase", "Quiet=True",
                                        cfg, "iColumnHeaderRow=2", "sComponentTypeInSingleCell=True", "Quiet=True"}));
    EXPECT_EQ(m_fakes->Arguments("SP3DI"), (std::vector<std::string>{cfg, lifecycle::ProductName().str()}));
    // The header row stays 1 although the last run was told 2, because the fake program changes no
    // file: the import itself rewrites only the sheet list. An empty fittings name is written as
    // an empty attribute, while equip.xlsx gets no attribute at all.
    EXPECT_EQ(Bytes(At(sp3d::kLocalConfigFile)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sections>\n  <section name=\"SP3DI\">\n"
              "    <setting name=\"iColumnHeaderRow\" value=\"1\"/>\n"
              "    <SpreadSheets>\n"
              "      <item value=\"equip.xlsx\"/>\n"
              "      <item value=\"p.xlsx\" fittings=\"f.xlsx\"/>\n"
              "      <item value=\"q.xlsx\" fittings=\"\"/>\n"
              "    </SpreadSheets>\n  </section>\n</sections>\n");
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

TEST_F(Sp3dImport, AFailingConfigurationRunStopsTheImportAfterItsMessage)
{
    // The first configuration run already fails, so the message quotes that run's arguments,
    // joined by spaces without added quoting, and names the program by the path that Add returned.
    const std::string tool = m_fakes->Add("SP3DIconf", "exit 1");
    m_fakes->Add("SP3DI");
    WriteOldList();
    const std::string before = Bytes(At(sp3d::kLocalConfigFile));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(Import(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "Error");
    EXPECT_EQ(LastBoxText(), "Loader Cfg Tool Failed: \n" + tool + "\nCFGGLO=" + m_folder +
                                 " sFolderContainingSheets=/data/sheets of \"A\" Quiet=True");
    EXPECT_TRUE(m_fakes->Arguments("SP3DI").empty());
    // The list is still byte for byte the old one, so it may not be rewritten before the
    // configuration runs have succeeded.
    EXPECT_EQ(Bytes(At(sp3d::kLocalConfigFile)), before);
}

TEST_F(Sp3dImport, ADamagedSheetListStaysAsItWasAndTheLoaderDoesNotRun)
{
    m_fakes->Add("SP3DIconf");
    m_fakes->Add("SP3DI");
    // The text breaks off after the item with three elements still open, so it is not well-formed
    // XML. The configuration program succeeds here, which leaves the list as the only cause of the
    // failure.
    const std::string damaged = "<?xml version=\"1.0\"?>\n<sections><section><SpreadSheets><item value=\"a\"/>";
    ASSERT_TRUE(platform::WriteFileAtomically(At(sp3d::kLocalConfigFile), damaged));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(Import(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().back().caption.str(), "XMLImporter");
    EXPECT_EQ(LastBoxText(), "Exception in LoadandModifyXMLforSP3D");
    EXPECT_EQ(Bytes(At(sp3d::kLocalConfigFile)), damaged);
    EXPECT_TRUE(m_fakes->Arguments("SP3DI").empty());
}

TEST_F(Sp3dImport, AFailingLoaderIsNamedAndTheProjectIsReloadedAllTheSame)
{
    m_fakes->Add("SP3DIconf");
    const std::string loader = m_fakes->Add("SP3DI", "exit 1");
    WriteOldList();
    m_dialogs->AnswerNextBox(IDOK);
    // The reload runs under a status window of its own, closed when it is done.
    std::vector<std::string> statusSteps;
    // The callback holds a reference to the local statusSteps, so it has to be taken off again
    // before the test ends. The window title is put before the text to show which status window
    // reported the step.
    status_follow_steps([&](const CString& text, int, int) { statusSteps.push_back(status_title().str() + ": " + text.str()); });
    // The answer is 0 because the loader failed, even though the reload that follows succeeds and
    // leaves the project open.
    EXPECT_EQ(Import(), 0);
    status_follow_steps(nullptr);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(LastBoxText(), "Loader Failed: \n" + loader + "\nCFG=" + m_folder + " " + lifecycle::ProductName().str());
    EXPECT_TRUE(m_shell->IsProjectOpen());
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_NE(std::find(statusSteps.begin(), statusSteps.end(), "Tarvo Velmar: Reloading project..."), statusSteps.end());
    EXPECT_FALSE(status_is_running());
}

} // namespace
