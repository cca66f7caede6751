// Exporting the open project for other estimating tools, and the one-time conversion of its
// standard-basis card file.
#include "controller/simulatorops.h"
#include "controller/stdcardpatch.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/block_file/blkf.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/export/tqn_export.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/transfer.h"
#include "imports/registry/installpath.h"
#include "tests/controller/lifecycle_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// ---- The card patch ----

struct PatchCase
{
    const char* name;
    std::string before;
    // Equal to before where the patch must leave the text alone; the test derives the expected
    // return value from that comparison.
    std::string after;
};

TEST(StandardBasisCardPatch, BlanksOnlyColumnsInsideTheirCards)
{
    // Counted from 0, byte 37 is the "4" of "12345678", so the patched title ends in "123 5678".
    const std::string title = "TITLE STANDARD BASIS OF THE PLANT 12345678"; // 42 characters
    // In a W1 card it is byte 9, counted from 0, that is blanked: the H of "W1ABCDEFGHIJ".
    // "W1ABCDEFG" ends at byte 8 and has nothing there, so the search goes on to the next W1 card
    // and stops after patching it; a third one stays. In the short first card byte 37 of the text
    // would lie in the second card, so it is left alone.
    const PatchCase cases[] = {
        {"byte 37 of a long first card", title + "\n", "TITLE STANDARD BASIS OF THE PLANT 123 5678\n"},
        {"a first W1 card of exactly 9 characters is skipped, the next patched",
         "TITLE\nW1ABCDEFG\nW1ABCDEFGHIJ\nW1ABCDEFGHIJ\n", "TITLE\nW1ABCDEFG\nW1ABCDEFG IJ\nW1ABCDEFGHIJ\n"},
        {"both columns", title + "\nW1ABCDEFGHIJ\n", "TITLE STANDARD BASIS OF THE PLANT 123 5678\nW1ABCDEFG IJ\n"},
        {"a text under 38 bytes", "TITLE SHORT\nW1\n", "TITLE SHORT\nW1\n"},
        {"a short first card keeps its line break", "TITLE SHORT\nXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n",
         "TITLE SHORT\nXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\n"},
        {"a W1 card is found after carriage returns", "T\r\nW1ABCDEFGHIJ\r\n", "T\r\nW1ABCDEFG IJ\r\n"},
        {"W1 only at the start of a card", "TITLE\nXXW1ABCDEFGHIJ\n", "TITLE\nXXW1ABCDEFGHIJ\n"},
    };
    for (const PatchCase& c : cases) {
        std::string text = c.before;
        const int changed = PatchStandardBasisCards(text);
        EXPECT_EQ(text, c.after) << c.name;
        // The return value tells whether anything changed and is not a count: the case with both
        // columns blanked also expects 1.
        EXPECT_EQ(changed, c.before != c.after ? 1 : 0) << c.name;
    }
}

// ---- The commands ----

class ExportProjectTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        StoreSample("Target");
        ASSERT_EQ(Open("Target"), 1);
        // The exports go to a new folder of their own beside the project, so a test can tell by
        // its contents whether anything was written.
        m_out = (m_sandbox.Root() / "exports").string();
        ASSERT_TRUE(platform::MakeFolders(m_out));
    }
    // The next file dialog answers with the path, or is cancelled when it is empty; the dialog
    // may move the current folder as a real one does.
    void Choose(const std::string& path, const std::string& moveTo = "")
    {
        // The path and the folder are captured by value, because the answer runs only when the
        // command opens its dialog, after Choose has returned.
        m_dialogs->AnswerNextDialog(path.empty() ? 0 : 1, [path, moveTo](CObject* dialog) {
            // The folder is moved on a cancelled dialog as well, so the cancel test can check that
            // the command moves it back.
            if (!moveTo.empty())
                platform::SetCurrentFolder(moveTo);
            if (auto* chooser = dynamic_cast<CStandInDialog*>(dialog))
                chooser->Set("path", path.c_str());
        });
    }
    // The texts come in the order the boxes were shown, so comparing the whole list catches a box
    // too many as well as a wrong text.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_dialogs->Boxes())
            texts.push_back(box.text.str());
        return texts;
    }
    std::string Out(const char* name) const { return platform::PathJoin(m_out, name); }

    std::string m_out;
};

TEST_F(ExportProjectTest, TheSpecsExportWritesASoundTransferFileAndKeepsTheCurrentFolder)
{
    const std::string before = platform::CurrentFolder();
    // The load state before the command is kept to compare with the state after it, since the
    // export may have to let go of the file and load it again.
    const int loaded = _vl_ld_57("proj");
    // The dialog leaves the current folder at the export folder, so the folder check below passes
    // only if the command puts the earlier one back.
    Choose(Out("plant.vl2"), m_out);
    m_shell->ExportProject("VELMAR 2000 (specs)");

    const auto bytes = platform::ReadWholeFile(Out("plant.vl2"));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(vlIsTransferText(*bytes));
    EXPECT_EQ(platform::CurrentFolder(), before);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(_vl_ld_57("proj"), loaded) << "the project file is loaded as before the export";
}

// The project model reads the project file from disk: a change made to the loaded file since the
// last save is written before the export, so the export carries what the user sees, and the file
// is loaded again after it as it was.
TEST_F(ExportProjectTest, AnExportCarriesTheLoadedProjectFilesChanges)
{
    // Two edits in progress hold the project file loaded, with a change not yet written.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    // The second of the two holds; the two _vl_ld_33 calls at the end of the test give them back.
    ASSERT_NE(_vl_ld_32("proj"), 0);
    ASSERT_TRUE(_vl_ld_20("proj", "Export Check"));
    ASSERT_TRUE(_vl_ld_13("proj", "Export Check", "mark", "kept"));
    const std::string disk = platform::PathJoin(platform::CurrentFolder(), "proj.tjq");
    // Shows that the change is still only in memory. Without this, finding it on disk after the
    // export would not prove that the export wrote it.
    ASSERT_EQ(platform::ReadWholeFile(disk).value_or("").find("Export Check"), std::string::npos);
    Choose(Out("plant.vl2"));
    m_shell->ExportProject("VELMAR 2000 (specs)");

    ASSERT_TRUE(platform::FileExists(Out("plant.vl2")));
    // The same search as before the export must now succeed; a project file that is gone reads as
    // empty text and fails here too.
    EXPECT_NE(platform::ReadWholeFile(disk).value_or("").find("Export Check"), std::string::npos)
        << "written for the project model to read";
    EXPECT_NE(_vl_ld_57("proj"), 0) << "loaded again after the export";
    // Read through the loaded file, not from disk, so it shows that the reloaded copy holds the
    // edit as well.
    CString mark;
    _vl_ld_10("proj", "Export Check", "mark", mark);
    EXPECT_EQ(mark.str(), "kept");
    _vl_ld_33("proj");
    _vl_ld_33("proj");
}

TEST_F(ExportProjectTest, ACancelledDialogWritesNothingAndRestoresTheFolder)
{
    const std::string before = platform::CurrentFolder();
    // An empty path cancels the dialog, which still moves the current folder away before it
    // returns.
    Choose("", m_out);
    m_shell->ExportProject("VELMAR 2000 (specs)");

    EXPECT_EQ(platform::CurrentFolder(), before);
    // SetUp made this folder new, so even a half-written or empty file left by the command would
    // be noticed.
    EXPECT_TRUE(fs::is_empty(m_out));
}

TEST_F(ExportProjectTest, AnRxtNameMustHaveFourCharactersAndTheFileIsTheProjectsTransferFile)
{
    // The command asks again after each refused name, so all answers are queued before it runs.
    // The extension does not count: "abc" has 3 characters and "abcde" has 5, and each brings up
    // the message; "abcd" has 4 and goes through, and the third box is the reminder to renumber.
    Choose(Out("abc.rxt"));
    m_dialogs->AnswerNextBox(IDOK);
    Choose(Out("abcde.rxt"));
    m_dialogs->AnswerNextBox(IDOK);
    Choose(Out("abcd.rxt"));
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->ExportProject("RXT");

    const std::vector<std::string> expected = {
        "The file name must be exactly 4 characters",
        "The file name must be exactly 4 characters",
        "You must Renumber the components within RXT.                            \n"
        " Click on the 'Develop Specs' button in RXT                            \n"
        " Then choose the option 'Renumber' under the menu item 'Components' in RXT.",
    };
    EXPECT_EQ(BoxTexts(), expected);
    // The work file is passed by its bare name and the chosen file by its full path, in exactly
    // this order.
    const std::vector<std::string> arguments = {"-w", "-rxt", "-ed", "TQN00001.TMP", Out("abcd.rxt"), ""};
    EXPECT_EQ(tqn_export_last_arguments(), arguments);
    // Both work files must be gone from the working folder once the command returns.
    for (const char* work : {"TQN00000.TMP", "TQN00001.TMP"})
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(Working("Target"), work))) << work;

    // Through cards and block file the project's transfer file arrives whole: the same bytes as
    // the specs export writes.
    const auto rxt = platform::ReadWholeFile(Out("abcd.rxt"));
    // Stops the test here if there is no file, because the next line reads through the optional.
    ASSERT_TRUE(rxt);
    EXPECT_TRUE(vlIsTransferText(*rxt));
    Choose(Out("plant.vl2"));
    m_shell->ExportProject("VELMAR 2000 (specs)");
    // Since rxt is known to hold a text, an export that wrote no file gives an empty optional and
    // fails the comparison.
    EXPECT_EQ(platform::ReadWholeFile(Out("plant.vl2")), rxt);

    // Imported back into a library, the RXT file gives the project's standard basis.
    const std::string library = platform::PathJoin(m_out, "FromRxt");
    // The library is named without an extension; the import answers 1 and writes the library's
    // ".tjq" file, which is compared byte for byte with the project's own.
    ASSERT_EQ(vlImportExternalLibrariesFile(Out("abcd.rxt").c_str(), library.c_str(), VL_LIBRARY_IMPORT_RXT, 2205), 1);
    EXPECT_EQ(platform::ReadWholeFile(library + ".tjq"),
              platform::ReadWholeFile(platform::PathJoin(Working("Target"), "STD.tjq")));
}

TEST_F(ExportProjectTest, AFailedModelExportRunsNoRepair)
{
    // The repair works through "temp1.tmp" of the local cache and removes it after; a failed
    // export must leave that folder alone.
    const CString cache = CString(vlreg::InstallFolder("LocalCacheDir"));
    // With an empty cache folder the file below would land in the current folder and the test
    // would watch the wrong place.
    ASSERT_FALSE(cache.IsEmpty());
    ASSERT_TRUE(platform::MakeFolders(cache.str()));
    const std::string kept = platform::PathJoin(cache.str(), "temp1.tmp");
    // A file of that name with known contents is the witness: it would be overwritten or removed
    // if the repair ran.
    ASSERT_TRUE(platform::WriteFileAtomically(kept, "kept"));
    // The folder "missing" is never made, so the transfer file cannot be written and the model
    // export fails.
    Choose(platform::PathJoin(m_out, "missing", "plant.vl2"));
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->ExportProject("VELMAR 2000 (specs)");

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Export to VELMAR 2000 failed - LIB 123"});
    EXPECT_EQ(platform::ReadWholeFile(kept), std::optional<std::string>("kept"));
}

TEST_F(ExportProjectTest, WithoutAnOpenProjectNothingIsAsked)
{
    // SetUp leaves "Target" open, so it has to be closed first. No answer for a file dialog is
    // queued; the message alone must end the command.
    m_shell->CloseProject(0);
    m_dialogs->AnswerNextBox(IDOK);
    m_shell->ExportProject("RXT");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"There is no project to export."});
}

// ---- The card file conversion ----

class StandardBasisConversionTest : public ExportProjectTest
{
protected:
    std::string CardFile() const { return platform::PathJoin(Working("Target"), "STD.STD"); }
    // The card file is a block file, so the text is written beside the exports and encoded into
    // place. The block file calls return 0 on success, unlike the platform calls, which return
    // true. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteCards(const std::string& cards)
    {
        const std::string text = platform::PathJoin(m_out, "cards.txt");
        ASSERT_TRUE(platform::WriteFileAtomically(text, cards));
        ASSERT_EQ(blkf_encode_file(text.c_str(), CardFile().c_str()), 0);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed
    // decoding is reported and the test goes on with whatever text there is.
    std::string ReadCards()
    {
        const std::string text = platform::PathJoin(m_out, "decoded.txt");
        EXPECT_EQ(blkf_decode_file(CardFile().c_str(), text.c_str()), 0);
        return platform::ReadWholeFile(text).value_or("");
    }
    // The mark is kept under "Project Info" in the project file. "proj" has no folder, so this
    // works on the file in the current folder: the working copy while the project is open, or the
    // stored project once a test has moved there.
    void Unmark()
    {
        ASSERT_TRUE(_vl_ld_32("proj"));
        _vl_ld_25("proj", "Project Info");
        ASSERT_TRUE(_vl_ld_34("proj"));
    }
    static bool Marked()
    {
        _vl_ld_31("proj");
        // The answer is taken before _vl_ld_33 releases the file that _vl_ld_31 loaded, so the
        // check leaves the load state as it found it.
        const bool marked = _vl_ld_27("proj", "Project Info") != 0;
        _vl_ld_33("proj");
        return marked;
    }
};

TEST_F(StandardBasisConversionTest, AnUnmarkedProjectIsConvertedOnceAndMarked)
{
    // Opening the project in SetUp can already have marked it, and the conversion does nothing on
    // a marked project.
    Unmark();
    // One conversion has to do three things here: blank byte 37 of the title, pass over the W1
    // card of nine characters and blank byte 9 of the next one.
    WriteCards("TITLE STANDARD BASIS OF THE PLANT 12345678\nW1ABCDEFG\nW1ABCDEFGHIJ\n");
    ZovShell::SimulatorOps::UpgradeStdBasisFile(*m_shell);

    EXPECT_EQ(ReadCards(), "TITLE STANDARD BASIS OF THE PLANT 123 5678\nW1ABCDEFG\nW1ABCDEFG IJ\n");
    EXPECT_TRUE(Marked());
    for (const char* work : {"TQN10000.TMP", "TQN10001.TMP"})
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(Working("Target"), work))) << work;

    // Marked: the next conversion changes nothing, even on cards it would patch.
    WriteCards("W1ABCDEFGHIJ\n");
    // Compares the encoded file, not the decoded cards, so even a rewrite with the same cards but
    // other bytes would be seen.
    const auto before = platform::ReadWholeFile(CardFile());
    ZovShell::SimulatorOps::UpgradeStdBasisFile(*m_shell);
    EXPECT_EQ(platform::ReadWholeFile(CardFile()), before);
}

// A project without a simulator has its cards converted when it is opened, as one with a
// simulator has.
TEST_F(StandardBasisConversionTest, AProjectWithoutASimulatorIsConvertedWhenOpened)
{
    m_shell->CloseProject(0);
    // Unmark works in the current folder, so moving here makes it change the stored project
    // instead of the working copy.
    platform::SetCurrentFolder(StoredFolder("Target"));
    Unmark();
    const std::string text = platform::PathJoin(m_out, "stored.txt");
    ASSERT_TRUE(platform::WriteFileAtomically(text, "W1ABCDEFGHIJ\n"));
    // WriteCards writes to the working copy, so the stored card file is encoded here directly. The
    // single card is 13 bytes long, too short for the title column, but as a W1 card it is still
    // patched.
    ASSERT_EQ(blkf_encode_file(text.c_str(), platform::PathJoin(StoredFolder("Target"), "STD.STD").c_str()), 0);
    ASSERT_EQ(Open("Target"), 1);

    EXPECT_EQ(ReadCards(), "W1ABCDEFG IJ\n");
    EXPECT_TRUE(Marked());
}

TEST_F(StandardBasisConversionTest, AnUnreadableCardFileStaysAndIsNotMarked)
{
    Unmark();
    // Written without encoding, so the conversion cannot decode it.
    ASSERT_TRUE(platform::WriteFileAtomically(CardFile(), "not a block file"));
    ZovShell::SimulatorOps::UpgradeStdBasisFile(*m_shell);

    EXPECT_EQ(platform::ReadWholeFile(CardFile()), std::optional<std::string>("not a block file"));
    // Without the mark a later conversion will look at the card file again, instead of taking it
    // as done.
    EXPECT_FALSE(Marked());
}

} // namespace
