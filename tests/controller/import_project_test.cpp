// Importing specifications: a stored project through Tools > Import Project, a transfer file into
// a source of the open project, and transfer files that must import nothing at all.
#include "controller/simulatorops.h"
#include "imports/block_file/blkf.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_import/projimport.h"
#include "imports/project_model/project.h"
#include "imports/project_model/transfer.h"
#include "imports/project_security/passwordhash.h"
#include "imports/status_bar/statusbar.h"
#include "platform/commdlg.h"
#include "project/projectsecurity.h"
#include "tests/controller/lifecycle_fixture.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// The work files looked for in the working folder after an import, whether it succeeded or was
// refused.
constexpr const char* kWorkFiles[] = {"IMPSPECS.TMP", "PRJSPECS.TMP", "PRJSTD.TMP", "IMP10000.TMP", "IMP20000.TMP"};

class ImportProjectTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The open project uses I-P units, which is what the unit checks on an imported project
        // are measured against.
        StoreWithMainArea("Target", "US_IP");
        ASSERT_EQ(Open("Target"), 1);
    }
    // The next project picker chooses the project; the offered names are kept.
    void Pick(const char* project)
    {
        // Runs when the import opens its picker, not now, so the project name must outlive this
        // call; the tests pass literals or names from their case tables.
        m_dialogs->AnswerNextDialog(1, [this, project](CObject* dialog) {
            auto* picker = dynamic_cast<CStandInDialog*>(dialog);
            ASSERT_NE(picker, nullptr);
            // The choices are one text with each name followed by a line break, which is why the
            // tests search for "Source\n".
            m_offered = picker->Fields().front().choices.str();
            picker->Set("value", project);
        });
    }
    // Reads the components through a project model of its own for the "BaseCase" scenario, so the
    // count does not depend on what the shell's tree shows.
    static std::vector<std::string> Components(const char* project)
    {
        CvlProject model(0, project, "BaseCase");
        CStrList names;
        model.GetEquipment(names);
        std::vector<std::string> list;
        for (int i = 0; i < names.GetCount(); ++i)
            list.push_back(names.GetAt(i).str());
        return list;
    }
    // Returns the names instead of a yes or no, so that a failing test can print which files were
    // left.
    std::vector<std::string> LeftWorkFiles() const
    {
        std::vector<std::string> left;
        for (const char* file : kWorkFiles)
            if (platform::FileExists(platform::PathJoin(Working("Target"), file)))
                left.push_back(file);
        return left;
    }
    // Writes the card file of a folder from a card text.
    static void WriteCards(const std::string& folder, const std::string& cards)
    {
        // The text is needed only for the encoding and is removed again at the end, so the folder
        // gains nothing but its card file.
        const std::string text = platform::PathJoin(folder, "cards.txt");
        ASSERT_TRUE(platform::WriteFileAtomically(text, cards));
        ASSERT_EQ(blkf_encode_file(text.c_str(), platform::PathJoin(folder, "STD.STD").c_str()), 0);
        fs::remove(text);
    }

    std::string m_offered;
};

TEST_F(ImportProjectTest, AStoredProjectOfTheSameUnitsComesInWithItsAreasAndComponents)
{
    StoreSample("Source");
    Pick("Source");
    m_shell->ImportProject();

    // Together with the line break the name matches only at the end of an entry, so a longer name
    // that merely begins with it does not count.
    EXPECT_NE(m_offered.find("Source\n"), std::string::npos);
    EXPECT_EQ(m_offered.find("Target\n"), std::string::npos) << "the open project is not offered";
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << LastBoxText();
    EXPECT_EQ(Components("Target").size(), 5u);
    // The sample's "Main Area" meets the target's own and comes in under a new name.
    CZOVObjTree* tree = m_shell->GetObjTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->GetAreaId("PROJ", "Main Area"), 0u);
    EXPECT_NE(tree->GetAreaId("PROJ", "#1#Main Area"), 0u);
    // No area of the target has this name, so it comes in unchanged.
    EXPECT_NE(tree->GetAreaId("PROJ", "Utilities Area"), 0u);
    EXPECT_EQ(status_last_text(), "Project 'Source' has been imported. Ready ...");
    EXPECT_TRUE(LeftWorkFiles().empty()) << ::testing::PrintToString(LeftWorkFiles());
}

TEST_F(ImportProjectTest, OtherUnitsOrOtherUnitsCardsOrARefusedPasswordImportNothing)
{
    struct Case
    {
        const char* name;
        // Alters the stored sample after it has been chosen for the picker and before the import
        // runs.
        std::function<void(const std::string&)> prepare;
        const char* box;   // the message shown, or none
    };
    // Each case breaks one condition of an otherwise importable sample. Only the metric project is
    // refused with a message; the cases with a null box must end without one.
    const Case cases[] = {
        {"metric units",
         [](const std::string& folder) {
             // The whole sample is replaced, so the project itself is metric. The next case keeps
             // the I-P project and changes only what its card file says.
             fs::remove_all(folder);
             EXPECT_TRUE(CopyTemplateWithMainArea("US_Metric", folder));
         },
         "The selected project does not use I-P units."},
        {"other units cards",
         [](const std::string& folder) { WriteCards(folder, "UOM UNITS I-P OLD\n"); }, nullptr},
        {"no card file", [](const std::string& folder) { fs::remove(folder + "/STD.STD"); }, nullptr},
        {"password cancelled",
         [this](const std::string& folder) {
             // Sets a password on the stored project, so the import has to ask for it; the queued
             // answer 0 cancels that dialog.
             security::Record record;
             record[security::kLevel] = security::kLevelPublic;
             record[security::kPassword] = pwd_hash_password("secret");
             ASSERT_EQ(admin_write_security_record(folder.c_str(), "projinfo", record), 1);
             m_dialogs->AnswerNextDialog(0);
         },
         nullptr},
    };
    // Taken once for all cases: none of them may add a component, so the number holds to the end
    // of the loop.
    const std::size_t before = Components("Target").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known text is put into the status bar first, so any text written by the refused import
        // would replace it.
        status_write_simple("Ready");
        const std::string folder = StoreSample(c.name);
        // Must come before prepare: dialog answers are used in the order they are queued, and the
        // picker opens before the password dialog that the last case cancels.
        Pick(c.name);
        c.prepare(folder);
        // The boxes of earlier cases stay in the list, so only the difference to this number
        // counts.
        const std::size_t boxes = m_dialogs->Boxes().size();
        if (c.box)
            m_dialogs->AnswerNextBox(IDOK);
        m_shell->ImportProject();
        EXPECT_EQ(m_dialogs->Boxes().size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(LastBoxText(), c.box);
        }
        EXPECT_EQ(Components("Target").size(), before);
        EXPECT_EQ(status_last_text(), "Ready") << "no status text is written";
        EXPECT_TRUE(LeftWorkFiles().empty()) << ::testing::PrintToString(LeftWorkFiles());
    }
}

TEST_F(ImportProjectTest, ATransferFileChosenForTheProjectsSourceComesInAndTheProjectOpensAgain)
{
    {
        // The block ends the sample's model before the file it wrote is imported.
        CvlProject sample(0, "Sample", nullptr);
        ASSERT_TRUE(sample.IsValid());
        ASSERT_TRUE(sample.ExportToDI2000(m_sandbox.Path("sample.vl2").c_str()));
    }
    // The cards the project file keeps, which the card file is written from.
    const std::string proj = platform::PathJoin(Working("Target"), "proj");
    ASSERT_TRUE(_vl_ld_32(proj.c_str()));
    ASSERT_TRUE(_vl_ld_20(proj.c_str(), "Project Info"));
    // The "DESIGN KEPT" card serves as a marker: finding it in the card file after the import
    // shows that the file was written from this entry.
    ASSERT_TRUE(_vl_ld_13(proj.c_str(), "Project Info", "cards", "UOM UNITS I-P\nDESIGN KEPT\n"));
    ASSERT_TRUE(_vl_ld_34(proj.c_str()));
    // An id of 0 means that the tree has no such source.
    const DWORD_PTR source = m_shell->GetObjTree()->GetSourceId("PROJ");
    ASSERT_NE(source, 0u);
    const std::string chosen = m_sandbox.Path("sample.vl2");
    // Captures by reference, which works because the dialog opens inside the import call below,
    // while the chosen path still exists.
    m_dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
        static_cast<CFileDialog*>(dialog)->Choose({chosen.c_str()}, 1, m_sandbox.Root().c_str());
    });
    // Taken just before the import, so that the comparison after it shows only what the import did
    // to the stored project.
    const auto stored = StoredFiles(StoredFolder("Target"));
    EXPECT_EQ(ZovShell::SimulatorOps::ImportTransferFile(*m_shell, source), 1);
    EXPECT_TRUE(m_shell->IsProjectOpen());
    EXPECT_EQ(ChangedFiles(stored, StoredFiles(StoredFolder("Target"))), std::vector<std::string>{})
        << "saved in the working copy only: the stored project changes when the user stores it";
    // Read from the project's files, while the check after it asks the tree of the reopened
    // project; both must know the import.
    EXPECT_EQ(Components("Target").size(), 5u);
    EXPECT_NE(m_shell->GetObjTree()->GetAreaId("PROJ", "Utilities Area"), 0u) << "the reopened tree shows them";
    // The card file is written again from the cards the project file keeps.
    const std::string decoded = m_sandbox.Path("cards.txt");
    ASSERT_EQ(blkf_decode_file(platform::PathJoin(Working("Target"), "STD.STD").c_str(), decoded.c_str()), 0);
    EXPECT_EQ(platform::ReadWholeFile(decoded).value_or(""), "UOM UNITS I-P\nDESIGN KEPT\n");
    EXPECT_TRUE(LeftWorkFiles().empty()) << ::testing::PrintToString(LeftWorkFiles());

    // Cancelling the file dialog changes nothing.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    // The source id is asked for again, because the import closed and reopened the project and the
    // earlier id belongs to the tree before that.
    EXPECT_EQ(ZovShell::SimulatorOps::ImportTransferFile(*m_shell, m_shell->GetObjTree()->GetSourceId("PROJ")), 0);
    EXPECT_EQ(Components("Target").size(), 5u);
}

// A transfer file an import must refuse whole: the scenario's files stay byte for byte.
TEST_F(ImportProjectTest, ADamagedOrHostileTransferFileImportsNothing)
{
    const std::string transfer = m_sandbox.Path("sample.vl2");
    {
        CvlProject sample(0, "Sample", nullptr);
        ASSERT_TRUE(sample.ExportToDI2000(transfer.c_str()));
    }
    const std::string whole = platform::ReadWholeFile(transfer).value_or("");
    // Returns a copy of the sound text with one line exchanged, so each case has a single defect.
    // With "A\nAREA\tX\nB" the search finds the line break at 1, at becomes 2, and the result is
    // "A\n", the new line and "\nB". If nothing is found, npos + 1 wraps to 0, which the check
    // reports.
    auto replaceLine = [&](const std::string& startsWith, const std::string& by) {
        const std::size_t at = whole.find("\n" + startsWith) + 1;
        EXPECT_NE(at, 0u) << startsWith;
        return whole.substr(0, at) + by + whole.substr(whole.find('\n', at));
    };
    const std::size_t objectFile = whole.find("\nOBJECTFILE\tSTD\t") + 1;
    // The search starts at the "O" of the first object file line, past the line break before it,
    // so it finds the next object file and not the same one again.
    const std::size_t afterObjectFile = whole.find("\nOBJECTFILE\t", objectFile) + 1;
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The false object file gives its length correctly, since "not a tjq" has 9 bytes, so it is
    // the content that must be refused. Renaming the area line leaves the components of "Utilities
    // Area" without their area. The cut text has lost its closing END line, while the last case
    // keeps that line with other counts.
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"an object file that is not one",
         whole.substr(0, objectFile) + "OBJECTFILE\tSTD\t9\nnot a tjq\n" + whole.substr(afterObjectFile)},
        {"an object file outside the folder",
         whole.substr(0, objectFile) + "OBJECTFILE\t../STD\t0\n\n" + whole.substr(afterObjectFile)},
        {"a component whose area it does not carry", replaceLine("AREA\tUtilities Area", "AREA\tOther Area\t155\tOther")},
        {"an area of a component class", replaceLine("AREA\tUtilities Area", "AREA\tUtilities Area\t1705\tU")},
        {"a name of a bad escape", replaceLine("AREA\tUtilities Area", "AREA\tUtilities\\qArea\t155\tU")},
        {"counts that disagree", whole.substr(0, whole.rfind("END\t")) + "END\t9\t9\t9\n"},
    };
    const std::string working = Working("Target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::WriteFileAtomically(transfer, c.text));
        EXPECT_FALSE(vlIsTransferText(c.text));
        // Taken anew for each case, so a change is reported by the case that made it.
        const auto before = StoredFiles(working);
        // Calls the import directly, without the shell, so no dialog or reopening takes part; 0
        // means that it was refused.
        EXPECT_EQ(zov_import_project_project(transfer.c_str(), platform::PathJoin(working, "proj").c_str(), 1), 0);
        EXPECT_EQ(ChangedFiles(before, StoredFiles(working)), std::vector<std::string>{});
    }
    // The sound file comes in.
    EXPECT_TRUE(vlIsTransferText(whole));
}

// An imported source keeps its items in its numbered project file; "proj" stays as it was.
TEST_F(ImportProjectTest, ATransferFileForAnImportedSourceGoesIntoItsNumberedFile)
{
    const std::string transfer = m_sandbox.Path("sample.vl2");
    {
        CvlProject sample(0, "Sample", nullptr);
        ASSERT_TRUE(sample.ExportToDI2000(transfer.c_str()));
    }
    const std::string working = Working("Target");
    const std::string proj = platform::ReadWholeFile(working + "/proj.tjq").value_or("");
    // The numbered file starts as a copy of "proj", so only the import can make the two differ.
    ASSERT_TRUE(platform::WriteFileAtomically(working + "/PROJ0007.tjq", proj));
    // The import below is given the bare name "PROJ0007", which is found only from the working
    // folder.
    ASSERT_TRUE(platform::SetCurrentFolder(working));
    EXPECT_EQ(zov_import_project_project(transfer.c_str(), "PROJ0007", 1), 1);
    // Opened by its file and not by project and scenario name, which would lead to the project's
    // own items instead of those in the numbered file.
    CvlProject imported(0, CvlProject::OnFile{working + "/PROJ0007"});
    CStrList components;
    imported.GetEquipment(components);
    EXPECT_EQ(components.GetCount(), 5);
    // The bytes read before the import are the measure: nothing may have been written to the
    // project's own file.
    EXPECT_EQ(platform::ReadWholeFile(working + "/proj.tjq").value_or(""), proj);
}

} // namespace
