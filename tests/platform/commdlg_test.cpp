// The common dialogs answered by a script: files with the checks of their flags, folders,
// colours, fonts as LOGFONTs, and the printer's output file.
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"

#include "tests/platform/qt_test_env.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Pairs of a description and its patterns, all separated by bars, with a double bar at the end.
// Several patterns of one pair are separated by semicolons.
constexpr const char* kFilter = "Cost Reports (*.ccp)|*.ccp|Text Files (*.txt;*.log)|*.txt;*.log|All Files (*.*)|*.*||";

class CommonDialogTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the scratch folder's own set-up has to be
        // called explicitly.
        ScratchFolderTest::SetUp();
        velmar_test::EnsureGui();
    }

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a dialog looks for it.
    void Touch(const std::string& name) { std::ofstream(at(name)) << "x"; }

    velmar_test::ScriptedDialogs dialogs;
};

TEST_F(CommonDialogTest, OpenTakesAnExistingFileAndRefusesAMissingOne)
{
    Touch("plant.ccp");
    CFileDialog dialog(TRUE, "ccp", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kFilter);
    dialog.m_ofn.lpstrInitialDir = dir.c_str();
    dialog.m_ofn.lpstrTitle = "Open Cost Report";
    // Answers the message about the missing file. It has to be queued before DoModal, as the box
    // appears while that call is running.
    dialogs->AnswerNextBox(IDOK);
    // The first OK must leave the dialog open, so that the second name can be typed into the same
    // one.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Type(edt1, "missing")
                                 .Click(IDOK)
                                 .Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
                                 .Type(edt1, "plant")
                                 .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName().str(), at("plant.ccp"));   // the default extension was added
    EXPECT_EQ(dialog.GetFileName().str(), "plant.ccp");
    EXPECT_EQ(dialog.GetFileExt().str(), "ccp");
    EXPECT_EQ(dialog.GetFileTitle().str(), "plant");
    EXPECT_EQ(dialog.GetFolderPath().str(), dir);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    // The message names the full path with the extension already added, so the default extension
    // is applied before the check for the file.
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), at("missing.ccp") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(dialogs->Boxes()[0].caption.str(), "Open Cost Report");

    // The state in which the dialog opened, before the script typed anything.
    const platform::DialogSnapshot& shown = dialogs->Driven().back().shown;
    EXPECT_EQ(shown.caption.str(), "Open Cost Report");
    EXPECT_EQ(shown.Find(stc1)->text.str(), dir);
    // The list shows only the descriptions, one for each pair of the filter.
    EXPECT_EQ(shown.Find(cmb1)->items,
              (std::vector<CString>{"Cost Reports (*.ccp)", "Text Files (*.txt;*.log)", "All Files (*.*)"}));
}

TEST_F(CommonDialogTest, SaveAsksBeforeReplacingAndKeepsTheFilterChosen)
{
    Touch("summary.txt");
    CFileDialog dialog(FALSE, "txt", at("summary.txt").c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kFilter);
    // The answers are used in order: No keeps the dialog open after the first Enter, and Yes lets
    // the second one through.
    dialogs->AnswerNextBox(IDNO);
    dialogs->AnswerNextBox(IDYES);
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Select(cmb1, 1)
                                 .Enter()
                                 .Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
                                 .Enter());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName().str(), at("summary.txt"));
    // The filter index counts from 1 while Select counts from 0, so choosing entry 1 gives 2.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
    ASSERT_EQ(dialogs->Boxes().size(), 2u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), at("summary.txt") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(dialogs->Boxes()[0].buttons, platform::MessageBoxButtons::YesNo);
    // No title was set this time, so the standard caption for saving appears.
    EXPECT_EQ(dialogs->Driven().back().shown.caption.str(), "Save As");

    CFileDialog missingFolder(FALSE, "txt", nullptr, OFN_PATHMUSTEXIST, kFilter);
    dialogs->AnswerNextBox(IDOK);
    // The folder does not exist, so Enter only brings up the message. The dialog is still open for
    // Escape, and a cancelled dialog gives no path.
    dialogs->DriveNextDialog(platform::DialogActions().Type(edt1, at("no/such/folder/x.txt")).Enter().Escape());
    EXPECT_EQ(missingFolder.DoModal(), IDCANCEL);
    EXPECT_TRUE(missingFolder.GetPathName().IsEmpty());
}

TEST_F(CommonDialogTest, SeveralFilesComeBackOneByOneAndInTheProgramsBuffer)
{
    Touch("a.txt");
    Touch("b.txt");
    char buffer[512];
    std::memset(buffer, 'z', sizeof buffer);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, kFilter);
    dialog.m_ofn.lpstrInitialDir = dir.c_str();
    dialog.m_ofn.lpstrFile = buffer;
    dialog.m_ofn.nMaxFile = sizeof buffer;
    dialogs->DriveNextDialog(platform::DialogActions().Type(edt1, "\"a.txt\" \"b.txt\"").Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    POSITION pos = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(pos).str(), at("a.txt"));
    EXPECT_EQ(dialog.GetNextPathName(pos).str(), at("b.txt"));
    // The position turns null after the last name, as in the list containers.
    EXPECT_EQ(pos, nullptr);
    // The layout is the folder, then each name, each closed by a null, and one more null at the
    // end. "a.txt" and "b.txt" take 6 bytes each with their nulls.
    const std::string packed(buffer, dir.size() + 1 + 6 + 6 + 1);
    // The length 14 is given because the literal contains nulls; without it the string would end
    // at the first one and be empty.
    EXPECT_EQ(packed, dir + std::string("\0a.txt\0b.txt\0\0", 14));
}

TEST_F(CommonDialogTest, AFolderMustExist)
{
    CFolderPickerDialog dialog(dir.c_str());
    dialogs->AnswerNextBox(IDOK);
    // The picker opens on the folder it was given. A folder that does not exist brings up the one
    // message counted below, and the dialog stays open for another try.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([this](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_EQ(driver.Snapshot().Find(edt1)->text.str(), dir);
                                 })
                                 .Type(edt1, at("nowhere"))
                                 .Enter()
                                 .Type(edt1, dir + "/")
                                 .Enter());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The slash typed at the end is not part of the answer.
    EXPECT_EQ(dialog.GetPathName().str(), dir);
    EXPECT_EQ(dialogs->Boxes().size(), 1u);
}

TEST_F(CommonDialogTest, AColourIsAnsweredByItsParts)
{
    CColorDialog dialog(RGB(10, 20, 30));
    dialogs->AnswerNextBox(IDOK);
    // 300 is above the 255 a colour part can hold, so the first OK brings up a message and keeps
    // the dialog open. Green is never typed and keeps its 20.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_EQ(driver.Snapshot().Find(COLOR_GREEN)->text.str(), "20");
                                 })
                                 .Type(COLOR_RED, "300")
                                 .Click(IDOK)
                                 .Type(COLOR_RED, "255")
                                 .Type(COLOR_BLUE, "0")
                                 .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 20, 0));

    CColorDialog cancelled(RGB(1, 2, 3));
    dialogs->DriveNextDialog(platform::DialogActions().Type(COLOR_RED, "9").Escape());
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The 9 typed before Escape is dropped, and the colour is still the one passed in.
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

// Point sizes are in tenths of a point and heights are negative pixel counts. The conversion
// rounds, yet each height from 1 to 200 pixels must come back unchanged. For example, 1 pixel at
// 192 dpi is 3.75 tenths, rounded to 4, and 4 tenths are 1.07 pixels, rounded back to 1.
TEST(FontSizes, HeightsAndPointSizesRoundTripAtEveryResolution)
{
    for (int dpi : {96, 120, 144, 192}) {
        platform::SetScreenDpi(dpi);
        for (LONG height = -1; height >= -200; --height)
            EXPECT_EQ(HeightOfPointSize(PointSizeOfHeight(height)), height) << "dpi " << dpi;
    }
    // The resolution stays set after the loop. It has to return to 96 for the two checks below and
    // for later tests that count on that value.
    platform::SetScreenDpi(96);
    EXPECT_EQ(PointSizeOfHeight(-16), 120);   // 12 points at 96 dpi
    // 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(HeightOfPointSize(80), -11);
}

TEST_F(CommonDialogTest, AFontRoundTripsItsLogfontAndTakesWhatTheUserChanged)
{
    LOGFONT original;
    original.lfHeight = -13;
    original.lfWeight = FW_SEMIBOLD;
    original.lfItalic = 1;
    original.lfCharSet = 1;
    original.lfPitchAndFamily = 0x22;
    std::strcpy(original.lfFaceName, "Arial");

    // The dialog writes its result into the LOGFONT it is given, so the original is kept apart for
    // the comparison.
    LOGFONT font = original;
    CFontDialog unchanged(&font);
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     const platform::DialogSnapshot shot = driver.Snapshot();
                                     EXPECT_EQ(shot.Find(cmb1)->text.str(), "Arial");
                                     EXPECT_EQ(shot.Find(cmb2)->text.str(), "Bold Italic");
                                     // 13 pixels at 96 dpi are 9.75 points, shown rounded as 9.8.
                                     EXPECT_EQ(shot.Find(cmb3)->text.str(), "9.8");
                                 })
                                 .Click(IDOK));
    ASSERT_EQ(unchanged.DoModal(), IDOK);
    // Comparing all the bytes also covers what the dialog shows only roughly: the weight 600
    // appears as "Bold" but must come back as 600 and not as 700.
    EXPECT_EQ(std::memcmp(&font, &original, sizeof(LOGFONT)), 0) << "nothing changed, nothing moved";
    EXPECT_EQ(unchanged.GetSize(), 98);

    CFontDialog changed(&font);
    dialogs->AnswerNextBox(IDOK);
    // A size that is not a number brings up a message and keeps the dialog open. The first style
    // is the regular one, so choosing it clears both the weight and the italics.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Type(cmb3, "twelve")
                                 .Click(IDOK)
                                 .Type(cmb3, "12")
                                 .Select(cmb2, 0)
                                 .Check(chx2, BST_CHECKED)
                                 .Type(cmb1, "DejaVu Serif")
                                 .Click(IDOK));
    ASSERT_EQ(changed.DoModal(), IDOK);
    // 12 points at 96 dpi are 16 pixels; the sign stays negative.
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Serif");
    // The character set has no field in this script and must survive the other changes.
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(changed.GetFaceName().str(), "DejaVu Serif");
    EXPECT_FALSE(changed.IsBold());
    EXPECT_TRUE(changed.IsUnderline());
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), "Size must be a number between 1 and 1638.");
}

TEST_F(CommonDialogTest, PageSetupTakesMarginsThatFitThePaperAndTheOrientation)
{
    CPageSetupDialog dialog(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
    // In hundredths of a millimetre, so each margin is 10 mm.
    dialog.m_psd.rtMargin = RECT{1000, 1000, 1000, 1000};
    dialogs->AnswerNextBox(IDOK);
    // The first OK is refused because the left margin is wider than the paper. The second one
    // carries the corrected margin and the change to landscape together.
    dialogs->DriveNextDialog(platform::DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_EQ(driver.Snapshot().Find(edt5)->text.str(), "1000");
                                     EXPECT_EQ(driver.Snapshot().Find(rad1)->check, 1);
                                 })
                                 .Type(edt4, "30000")   // 300 mm on paper 216 mm wide
                                 .Click(IDOK)
                                 .Type(edt4, "2000")
                                 .Check(rad2, 1)
                                 .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    RECT margins{};
    // The second rectangle would receive the smallest margins allowed, which are not wanted here.
    dialog.GetMargins(&margins, nullptr);
    EXPECT_EQ(margins.left, 2000);
    EXPECT_EQ(margins.bottom, 1000);
    EXPECT_EQ(dialog.m_settings.orientation, DMORIENT_LANDSCAPE);
    // 11 by 8.5 inches at 2540 hundredths of a millimetre to the inch; turning the paper swaps
    // width and height.
    EXPECT_EQ(dialog.GetPaperSize(), CSize(27940, 21590));   // letter paper on its side
    EXPECT_TRUE(dialog.m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);

    CPageSetupDialog inches;
    dialogs->DriveNextDialog(platform::DialogActions().Click(IDOK));
    ASSERT_EQ(inches.DoModal(), IDOK);
    EXPECT_TRUE(inches.m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) << "no unit asked for: thousandths of an inch";
    // The same paper upright, 8.5 by 11 inches, now counted in thousandths of an inch.
    EXPECT_EQ(inches.GetPaperSize(), CSize(8500, 11000));
}

TEST_F(CommonDialogTest, ThePrinterWritesToTheFileTheUserNames)
{
    CPrintDialog dialog;
    dialogs->DriveNextDialog(platform::DialogActions().Type(edt1, at("plot.pdf")).Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The path typed by the user ends up in the settings, where the output file is named.
    EXPECT_EQ(dialog.m_settings.outputPath.str(), at("plot.pdf"));
    EXPECT_EQ(dialogs->Dialogs().back().dialogName.str(), kPrintDialogName);
}

} // namespace
