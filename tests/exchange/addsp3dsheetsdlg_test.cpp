// The dialog that chooses the sheets of a 3D-model import, worked as a user works it: the
// one-folder rule, the pipe entries with and without a fitting sheet, removal that frees the
// folder, and the arrays OK fills.
#include "exchange/addsp3dsheetsdlg.h"
#include "platform/atomicfile.h"
#include "platform/commdlg.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/dialogs.h"
#include "tests/platform/qt_test_env.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Drives the sheet-choosing dialog from end to end without a user. Each test queues its answers in
// the scripted responder first and only then calls DoModal; the dialog and the file choosers and
// message boxes it opens draw on those answers while it runs. The order of the Pick and Cancel
// calls must therefore follow the order in which the clicks open choosers. The checks then read
// the dialog's arrays and the texts of the boxes the responder collected. The split of a pipe
// entry is tested apart, on the static function alone.
class AddSp3dSheetsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
        // The files hold just "x", so what the tests accept or refuse rests on names and folders,
        // not on workbook contents. Folder "one" comes up five times, so MakeFolders must also
        // succeed when the folder is already there.
        for (const char* file : {"one/equip.xlsx", "one/pipes.xlsx", "one/fit.xlsx", "one/more.xlsx", "two/other.xlsx",
                                 "one/old.xls"}) {
            ASSERT_TRUE(platform::MakeFolders(platform::FolderOf(m_temp.Path(file))));
            ASSERT_TRUE(platform::WriteFileAtomically(m_temp.Path(file), "x"));
        }
    }
    // The next file dialog answers with the file (relative to the temporary folder), and must
    // carry the title given.
    void Pick(const char* file, const char* title)
    {
        const std::string path = m_temp.Path(file);
        // The lambda runs later, inside DoModal, when Pick has long returned. That is why the path
        // is captured by value; the title is captured as a bare pointer and must outlive the run,
        // as the string literals passed here do.
        m_responder.AnswerNextDialog(IDOK, [path, title](CObject* dialog) {
            auto* chooser = dynamic_cast<CFileDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->Title().str(), title);
            EXPECT_TRUE(chooser->Choose({path.c_str()}, 1, platform::FolderOf(path).c_str()));
        });
    }
    void Cancel() { m_responder.AnswerNextDialog(IDCANCEL); }
    static std::vector<std::string> Items(const CStringArray& array)
    {
        std::vector<std::string> items;
        for (int i = 0; i < array.GetSize(); ++i)
            items.push_back(array[i].str());
        return items;
    }

    UniqueTempFolder m_temp;
    platform::ScriptedDialogResponder m_responder;
    // Refers to m_responder, so it has to stay declared after it: members are destroyed in reverse
    // order, and the installation ends before the responder goes.
    platform::ScopedDialogResponder m_installed{m_responder};
};

TEST_F(AddSp3dSheetsDialog, SheetsComeFromOneFolderAndOkSplitsThePipeEntries)
{
    using Dlg = CAddSP3DSpreadSheetsDLG;
    constexpr const char* kNonPipe = "Please select a Non-Pipe Runs file";
    constexpr const char* kPipe = "Please select a Pipe Runs file";
    constexpr const char* kFitting = "Please select a Fitting file";
    // The dialog is driven first; the file dialogs it opens take the answers after it.
    const std::string one = m_temp.Path("one");
    m_responder.DriveNextDialog(platform::DialogActions()
                                    .Click(Dlg::IDC_ADD_SHEET)
                                    .Click(Dlg::IDC_ADD_SHEET)
                                    .Click(Dlg::IDC_ADD_SHEET)
                                    .Click(Dlg::IDC_ADD_PIPE_SHEETS)
                                    .Click(Dlg::IDC_ADD_PIPE_SHEETS)
                                    .Click(Dlg::IDC_ADD_PIPE_SHEETS)
                                    .Then([&](CObject* dialog, platform::DialogDriver&) {
                                        // Runs after all six add clicks, so it shows that the
                                        // refused files from folder "two" did not change the
                                        // folder displayed. Capturing by reference works because
                                        // DoModal runs within this test's scope.
                                        auto& d = *static_cast<Dlg*>(dialog);
                                        CString folder;
                                        d.GetDlgItemText(Dlg::IDC_FOLDER, folder);
                                        EXPECT_EQ(folder.str(), one);
                                    })
                                    .Click(IDOK),
                                resources::IDD_ADD_SP3D_SHEETS);
    // The first accepted file sets the folder that the later ones are measured against.
    Pick("one/equip.xlsx", kNonPipe);
    Pick("two/other.xlsx", kNonPipe);    // another folder: refused
    Pick("one/old.xls", kNonPipe);       // the older format: refused by its name
    // Each click on the pipe button asks for two files, first the pipe sheet and then its fitting
    // sheet, so the answers from here on come in pairs.
    Pick("one/pipes.xlsx", kPipe);
    Pick("one/fit.xlsx", kFitting);
    Pick("one/pipes.xlsx", kPipe);
    Cancel();                            // no fitting sheet
    Pick("one/pipes.xlsx", kPipe);
    Pick("two/other.xlsx", kFitting);    // a fitting sheet from elsewhere adds nothing
    // One answer for each refusal: the sheet from "two", the .xls file and the fitting sheet from
    // "two".
    m_responder.AnswerNextBox(IDOK);
    m_responder.AnswerNextBox(IDOK);
    m_responder.AnswerNextBox(IDOK);
    Dlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_sheetFolder.str(), one);
    EXPECT_EQ(Items(dialog.m_sheets), (std::vector<std::string>{"equip.xlsx"}));
    // The two arrays run in parallel. The cancelled fitting leaves an empty string in its place,
    // so pipe 1 still lines up with fitting 1; the third pair was refused and appears in neither.
    EXPECT_EQ(Items(dialog.m_pipes), (std::vector<std::string>{"pipes.xlsx", "pipes.xlsx"}));
    EXPECT_EQ(Items(dialog.m_fittings), (std::vector<std::string>{"fit.xlsx", ""}));
    // Asserted rather than expected, because the lines below index the boxes.
    ASSERT_EQ(m_responder.Boxes().size(), 3u);
    EXPECT_EQ(m_responder.Boxes()[0].text.str(), "Please make sure all the spead sheets are in one folder.");
    EXPECT_EQ(m_responder.Boxes()[1].text.str(), "old.xls is a workbook of the older format. Please save it as an .xlsx workbook.");
    EXPECT_EQ(m_responder.Boxes()[2].text.str(), "Please make sure all the spead sheets are in one folder.");
}

TEST_F(AddSp3dSheetsDialog, RemovingTheLastEntryOfBothListsFreesTheFolder)
{
    using Dlg = CAddSP3DSpreadSheetsDLG;
    // The pipe list is never filled here, so removing the only sheet leaves both lists empty. The
    // second add can then take a file from "two", which the one-folder rule would refuse while
    // equip.xlsx was still listed.
    m_responder.DriveNextDialog(platform::DialogActions()
                                    .Click(Dlg::IDC_ADD_SHEET)
                                    .Select(Dlg::IDC_SHEET_LIST, 0)
                                    .Click(Dlg::IDC_REMOVE_SHEET)
                                    .Click(Dlg::IDC_ADD_SHEET)
                                    .Click(IDOK),
                                resources::IDD_ADD_SP3D_SHEETS);
    Pick("one/equip.xlsx", "Please select a Non-Pipe Runs file");
    Pick("two/other.xlsx", "Please select a Non-Pipe Runs file");
    Dlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_sheetFolder.str(), m_temp.Path("two"));
    EXPECT_EQ(Items(dialog.m_sheets), (std::vector<std::string>{"other.xlsx"}));
    // No box means that the second file was taken without a refusal.
    EXPECT_TRUE(m_responder.Boxes().empty());
}

TEST(AddSp3dSheetsEntry, APipeEntrySplitsAtItsFirstSeparator)
{
    // In the last case the separator occurs twice: the pipe ends at the first one, and the second
    // stays inside the fitting as plain text. In the middle case nothing follows the separator,
    // which gives the empty fitting of a pipe without one.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"p.xlsx --FIT-- f.xlsx", "p.xlsx", "f.xlsx"},
        {"p.xlsx --FIT-- ", "p.xlsx", ""},
        {"p.xlsx --FIT-- a --FIT-- b", "p.xlsx", "a --FIT-- b"},
    };
    for (const auto& [entry, pipe, fitting] : cases) {
        CString p, f;
        CAddSP3DSpreadSheetsDLG::SplitPipeEntry(entry, p, f);
        EXPECT_EQ(p.str(), pipe) << entry;
        EXPECT_EQ(f.str(), fitting) << entry;
    }
}

} // namespace
