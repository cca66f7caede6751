// The reporting assistant: which "CMN_INFO" is valid, a new entry's sheet filled from its template
// (asking for the description only when the template wants one), sheets written only inside the
// project's or the user's data folder, the archive copied for a sheet's first opening only, and
// the editor writing its entries into the file.
#include "controller/evaluationops.h"
#include "controller/repasstdlg.h"
#include "controller/repasstfile.h"
#include "controller/reportassistant.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/spreadsheet_file/sheet.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DialogActions;

// Takes entries of "CMN_INFO", each a sheet path paired with a template path, through the validity
// check, the filling, the opening and the editor. The file is named without a folder, so the
// project folder must be current, which SetUp asserts. SetUp also points TemplatesDir at a folder
// holding the empty sheet and the archive that new sheets get, and writes the PROJSUM.VLS whose
// cell the templates refer to. Dialog answers are queued before the call that needs them.
class ReportingAssistantTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        // Comes first because the rest of this method uses the sandbox, project folder and
        // registry settings the base fixture prepares.
        EvaluationTest::SetUp();
        ASSERT_EQ(platform::CurrentFolder(), m_folder);
        m_templates = platform::PathJoin(m_sandbox.Root().string(), "templates");
        ASSERT_TRUE(platform::MakeFolders(m_templates));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_templates, "Empty.vls"), "velmar-sheet 1\nend\t0\n"));
        // The content is only a marker by which a test can tell that this archive was copied.
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_templates, "RepAsst.vlt"), "layout"));
        ASSERT_TRUE(VlRegSetUserInfo("InstallDir", "TemplatesDir", m_templates.c_str()));
        sheetfile::Sheet summary;
        // Column 3, row 152: the source of the "=PROJSUM.VLS!3!152" references, expected back as
        // the text "1500.25".
        ASSERT_TRUE(summary.Set(3, 152, "1500.25"));
        ASSERT_TRUE(summary.Write(platform::PathJoin(m_folder, "PROJSUM.VLS")));
    }

    // "CMN_INFO" in the scenario folder with these entries (sheet, template).
    static void WriteInfo(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // The lists run side by side: a sheet and its template have the same position in each.
        CStrList names, values;
        for (const auto& [sheet, templatePath] : entries) {
            names.AddTail(sheet.c_str());
            values.AddTail(templatePath.c_str());
        }
        // The file is created only when it is not there yet, so a test can call this helper
        // repeatedly.
        if (!_vl_ld_32("CMN_INFO")) {
            ASSERT_EQ(_vl_af3_11("CMN_INFO"), OBJF_OK);
        }
        ASSERT_TRUE(lo_unload_list2_all("CMN_INFO", ReportingAssistantFile::kEntryRecord, &names, &values));
        ASSERT_TRUE(_vl_ld_34("CMN_INFO"));
    }
    std::string Template(const char* name, const std::string& lines)
    {
        const std::string path = platform::PathJoin(m_templates, name);
        EXPECT_TRUE(platform::WriteFileAtomically(path, "velmar-report-template 1\n" + lines));
        return path;
    }
    static std::string CellOf(const std::string& sheetPath, int column, int row)
    {
        const auto sheet = sheetfile::Sheet::Read(sheetPath);
        const sheetfile::Cell* cell = sheet ? sheet->Find(column, row) : nullptr;
        return cell ? cell->text : "<none>";
    }
    std::string InFolder(const char* name) const { return platform::PathJoin(m_folder, name); }

    std::string m_templates;
};

TEST_F(ReportingAssistantTest, TheLastEntryMustNameASheetOfItsOwn)
{
    EXPECT_EQ(IsReportingAssistantFileValid(), 0) << "no file";
    EXPECT_EQ(HasReportingAssistantInfo(), 0);
    for (const auto& [last, valid] : std::vector<std::pair<std::string, int>>{
             {"projsum.vls", 0}, {"/x/PROJSUM.VLS", 0}, {"EquIP.vls", 0}, {"CASHFLOW.vls", 0}, {"execsum.VLS", 0},
             {"EQUIP2.VLS", 1}, {"mine.vls", 1}}) {
        // The first entry is the same good one throughout, so the result depends on the last
        // alone. Folder and letter case are ignored there, but the whole name must match:
        // "EquIP.vls" is refused and "EQUIP2.VLS" accepted.
        WriteInfo({{InFolder("first.vls"), "t"}, {last, "t"}});
        EXPECT_EQ(IsReportingAssistantFileValid(), valid) << last;
        // The file counts as present even when its last entry makes it invalid; the two questions
        // are separate.
        EXPECT_EQ(HasReportingAssistantInfo(), 1);
    }
}

TEST_F(ReportingAssistantTest, ANewEntrysSheetIsMadeFromTheEmptySheetAndFilledAskingForTheDescription)
{
    // Each line gives column, row and text. "_DESCR_" is replaced by the description asked for,
    // and a text beginning with "=" is fetched from sheet, column and row. "projsum.vls" must find
    // PROJSUM.VLS, so letter case does not matter.
    const std::string withDescription =
        Template("Summary.rat", "1\t1\tCost summary\n1\t2\tFor _DESCR_ only\n3\t4\t=projsum.vls!3!152\n3\t5\t=PROJSUM.VLS!9!9\n");
    // The entry without a sheet name comes first, to show that it does not keep the next one from
    // being filled. Only one answer is queued, so the description may be asked for only once.
    WriteInfo({{"", withDescription}, {InFolder("Summary.vls"), withDescription}});
    m_dialogs->AnswerNextDialog(1, [](CObject* dialog) {
        auto* d = dynamic_cast<CStandInDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Title(), "Reporting Assistant");
        EXPECT_EQ(d->Get("prompt"), "Please Enter the Description for this entry");
        d->Set("value", "Q4 estimate");
    });
    // The return of 0 goes with a filled sheet here, so it must not be read as a failure.
    EXPECT_EQ(ReportingAssistantFile("CMN_INFO").RunTemplateAssistant(nullptr), 0);
    EXPECT_TRUE(m_dialogs->AllAnswersUsed());
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 1, 1), "Cost summary");
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 1, 2), "For Q4 estimate only");
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 3, 4), "1500.25");
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 3, 5), "") << "a missing source cell is empty";

    // Without the marker nobody is asked; the existing sheet keeps its other cells.
    WriteInfo({{InFolder("Summary.vls"), Template("Plain.rat", "2\t1\tplain\n")}});
    EXPECT_EQ(ReportingAssistantFile("CMN_INFO").RunTemplateAssistant(nullptr), 0);
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 2, 1), "plain");
    // Left from the first run: filling changes only the cells the template names.
    EXPECT_EQ(CellOf(InFolder("Summary.vls"), 1, 1), "Cost summary");
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

TEST_F(ReportingAssistantTest, SheetsOutsideTheProjectAndUserDataFoldersAreNeverWritten)
{
    const std::string outside = platform::PathJoin(m_sandbox.Root().string(), "elsewhere", "out.vls");
    // This path begins with the project folder but leads out of it, so comparing the beginning of
    // the text is not enough; the ".." parts must be resolved first.
    const std::string sneaky = InFolder("../../out.vls");
    const std::string plain = Template("Plain.rat", "1\t1\tfilled\n");
    // The two refused entries come first, so that the third shows the run going on after a
    // refusal.
    WriteInfo({{outside, plain}, {sneaky, plain}, {InFolder("mine.vls"), plain}});
    // One box for each refused entry, in the order of the entries.
    m_dialogs->AnswerNextBox(IDOK);
    m_dialogs->AnswerNextBox(IDOK);
    ReportingAssistantFile("CMN_INFO").RunTemplateAssistant(nullptr);
    ASSERT_EQ(m_dialogs->Boxes().size(), 2u);
    EXPECT_NE(m_dialogs->Boxes()[0].text.str().find(outside), std::string::npos);
    EXPECT_NE(m_dialogs->Boxes()[1].text.str().find(sneaky), std::string::npos);
    EXPECT_FALSE(platform::FileExists(outside));
    EXPECT_FALSE(platform::FileExists(platform::NativePath(sneaky)));
    EXPECT_EQ(CellOf(InFolder("mine.vls"), 1, 1), "filled") << "the next entry inside is used";

    char userData[MAX_PATH] = {};
    ASSERT_TRUE(VlRegGetInstallDir("UserDataDir", userData, sizeof userData));
    // The test makes no "reports" folder, so the answer has to come from the path and not from a
    // file being there.
    EXPECT_TRUE(IsReportingAssistantWritable(platform::PathJoin(userData, "reports", "a.vls").c_str()));
    EXPECT_FALSE(IsReportingAssistantWritable(outside.c_str()));
}

TEST_F(ReportingAssistantTest, ASheetGetsTheInstalledArchiveOnlyTheFirstTime)
{
    CStrList sheets;
    sheets.AddTail(InFolder("mine.vls").c_str());
    // An entry that is no sheet must not make the call fail.
    sheets.AddTail("no sheet");
    ASSERT_EQ(ZovShell::EvaluationOps::OpenReportingAssistantSheets(*m_shell, &sheets), 1);
    // The archive is put beside the sheet under the sheet's own name, here as a copy of
    // RepAsst.vlt.
    EXPECT_EQ(File("mine.vlt"), "layout");
    // Different text in the same file, so that a second copy over the user's formatting would be
    // noticed.
    ASSERT_TRUE(platform::WriteFileAtomically(InFolder("mine.vlt"), "formatted by the user"));
    ASSERT_EQ(ZovShell::EvaluationOps::OpenReportingAssistantSheets(*m_shell, &sheets), 1);
    EXPECT_EQ(File("mine.vlt"), "formatted by the user");

    CStrList outside;
    const std::string elsewhere = platform::PathJoin(m_sandbox.Root().string(), "elsewhere.vls");
    outside.AddTail(elsewhere.c_str());
    // Opening a sheet outside the permitted folders still succeeds; only the archive is not
    // written beside it.
    ASSERT_EQ(ZovShell::EvaluationOps::OpenReportingAssistantSheets(*m_shell, &outside), 1);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_sandbox.Root().string(), "elsewhere.vlt")));
}

TEST_F(ReportingAssistantTest, TheEditorMakesTheFileAndKeepsTheEntriesConfirmed)
{
    const std::string plain = Template("Plain.rat", "1\t1\tfilled\n");
    // Adds two entries and removes the first, leaving two.vls. The template is typed only once, so
    // the second entry depends on the field keeping its text after an addition.
    m_dialogs->DriveNextDialog(DialogActions()
                                   .Type(CRepAsstDlg::kSheet, InFolder("one.vls").c_str())
                                   .Type(CRepAsstDlg::kTemplate, plain.c_str())
                                   .Click(CRepAsstDlg::kAdd)
                                   .Type(CRepAsstDlg::kSheet, InFolder("two.vls").c_str())
                                   .Click(CRepAsstDlg::kAdd)
                                   .Select(CRepAsstDlg::kEntries, 0)
                                   .Click(CRepAsstDlg::kRemove)
                                   .Click(IDOK),
                               CRepAsstDlg::IDD);
    EXPECT_EQ(m_shell->OpenReportingAssistantInfo(), 0);
    ASSERT_EQ(m_dialogs->Driven().size(), 1u);
    EXPECT_EQ(m_dialogs->Driven()[0].result, IDOK);
    EXPECT_EQ(ReportingAssistantFile("CMN_INFO").GetLastEntryName(), InFolder("two.vls").c_str());
    EXPECT_EQ(IsReportingAssistantFileValid(), 1);
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    // The file has to be loaded before its lists are read and is released once all three have been
    // fetched.
    ASSERT_TRUE(_vl_ld_31("CMN_INFO"));
    ASSERT_TRUE(lo_load_list2_all("CMN_INFO", ReportingAssistantFile::kEntryRecord, &names, &values));
    // The loader hands over both lists through plain pointers, and the caller has to free them.
    // The plain pointers stay usable below while these owners live.
    std::unique_ptr<CStrList> ownedNames(names), ownedValues(values);
    std::unique_ptr<CStrList> templates(lo_load_list2("CMN_INFO", ReportingAssistantFile::kTemplateRecord));
    _vl_ld_33("CMN_INFO");
    ASSERT_EQ(names->GetCount(), 1);
    // Shows that the second entry got the template although it was not typed again.
    EXPECT_EQ(values->GetAt(0), plain.c_str());
    ASSERT_TRUE(templates);
    EXPECT_EQ(templates->GetCount(), 1);

    // Cancel leaves the file as it was.
    m_dialogs->DriveNextDialog(DialogActions().Select(CRepAsstDlg::kEntries, 0).Click(CRepAsstDlg::kRemove).Escape(),
                               CRepAsstDlg::IDD);
    m_shell->OpenReportingAssistantInfo();
    EXPECT_EQ(ReportingAssistantFile("CMN_INFO").GetLastEntryName(), InFolder("two.vls").c_str());
}

TEST_F(ReportingAssistantTest, ATemplateNotInItsFormFillsNothingAndNamesTheLine)
{
    sheetfile::Sheet sheet;
    ASSERT_TRUE(sheet.Set(1, 1, "kept"));
    ASSERT_TRUE(sheet.Write(InFolder("mine.vls")));
    for (const std::string& lines : {std::string("1\t1\tok\n0\t1\tcolumn zero\n"), std::string("1\t1\tok\n1\t2\t=OTHER.VLS!1!1\n"),
                                     std::string("1\t1\tok\n1\t2\ttwo\tmany\n")}) {
        m_dialogs->AnswerNextBox(IDOK);
        EXPECT_EQ(pcut_DoTemplateReportAssistant(InFolder("mine.vls").c_str(), Template("Bad.rat", lines).c_str(), ""), 0);
        ASSERT_FALSE(m_dialogs->Boxes().empty());
        EXPECT_NE(m_dialogs->Boxes().back().text.str().find("(line 3)"), std::string::npos) << m_dialogs->Boxes().back().text;
        // The good line would have put "ok" into this very cell. That "kept" is still there shows
        // the whole template is checked before anything is written.
        EXPECT_EQ(CellOf(InFolder("mine.vls"), 1, 1), "kept") << lines;
    }
    const std::string noHeader = platform::PathJoin(m_templates, "NoHeader.rat");
    // Written directly because Template would add the heading whose absence is tested here.
    ASSERT_TRUE(platform::WriteFileAtomically(noHeader, "1\t1\tok\n"));
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(pcut_DoTemplateReportAssistant(InFolder("mine.vls").c_str(), noHeader.c_str(), ""), 0);
}

TEST_F(ReportingAssistantTest, TheShippedTemplateFillsFromTheProjectSummary)
{
    // Taken from the installed data, since SetUp has pointed TemplatesDir at the test's own
    // folder.
    const std::string shipped = platform::PathJoin(platform::InstalledDataDir(), "templates", "CostSummary.rat");
    // The direct call below goes round RunTemplateAssistant, which would make a missing sheet from
    // the empty one, so the test puts the sheet in place itself.
    ASSERT_TRUE(CopyFile(platform::PathJoin(m_templates, "Empty.vls").c_str(), InFolder("cost.vls").c_str(), FALSE));
    // The description is passed in, so nobody is asked for it; it must arrive in column 1, row 2.
    ASSERT_EQ(pcut_DoTemplateReportAssistant(InFolder("cost.vls").c_str(), shipped.c_str(), "Base case"), 1);
    EXPECT_EQ(CellOf(InFolder("cost.vls"), 1, 2), "Base case");
    EXPECT_EQ(CellOf(InFolder("cost.vls"), 3, 4), "1500.25");
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

} // namespace
