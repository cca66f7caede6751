// The page set-up: paper from the printer's codes and sizes, whose orientation wins, the
// extent that only grows, and the page set-up and printer set-up commands.
#include "diagram_fixtures.h"

#include "diagram/PAGEDLG.h"

#include "platform/afxres.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "platform/printinfo.h"
#include "platform/scrollview.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

#include <cmath>

namespace {

// dmFields tells which of the other members count, so a value passed without its DM_ flag is not
// meant to have an effect. Length and width are in tenths of a millimetre, as DEVMODE defines
// them.
DEVMODE Printer(DWORD fields, short orientation = 0, short paperCode = 0, short length = 0, short width = 0)
{
    DEVMODE dm;
    dm.dmFields = fields;
    dm.dmOrientation = orientation;
    dm.dmPaperSize = paperCode;
    dm.dmPaperLength = length;
    dm.dmPaperWidth = width;
    return dm;
}

// A document of an application whose printer the test chooses.
class PageSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed 96 dots per inch makes the document extents predictable, for example 17 inches =
        // 1632.
        platform::SetScreenDpi(96);
        // The printer is shared by the whole program, so it is cleared before and after each test
        // to keep one test's paper out of the next.
        platform::SetProgramPrinter(nullptr);
    }
    void TearDown() override
    {
        document.reset();
        platform::SetProgramPrinter(nullptr);
    }
    void UsePrinter(const DEVMODE& dm) { platform::SetProgramPrinter(&dm); }
    // Choose the printer before calling this if the new document is to pick up its settings. A
    // later change of printer takes effect through SetPaperSize.
    void NewDocument()
    {
        document = std::make_unique<SK_Document>();
        document->OnNewDocument();
    }
    // Fetches the whole page set-up and drops the four margins. Sizes are in inches.
    void Paper(float& w, float& h)
    {
        float l, r, t, b;
        document->GetPageSetup(w, h, l, r, t, b);
    }

    // Declared before the document, so the application outlives it.
    CWinApp app;
    std::unique_ptr<SK_Document> document;
};

TEST_F(PageSetUp, PaperCodesGiveTheirSizesTurnedForLandscape)
{
    struct Case
    {
        short code;
        float width, height;
    };
    // Portrait sizes in inches. Millimetre paper is converted, so 210 / 25.4 gives about 8.27.
    const Case cases[] = {
        {1, 8.5f, 11.0f},   {9, 210 / 25.4f, 297 / 25.4f}, {23, 8.5f, 11.5f}, {24, 8.5f, 11.5f},
        {25, 8.5f, 11.5f},  {26, 8.5f, 11.5f},           {42, 8.5f, 11.5f},
    };
    NewDocument();
    for (const Case& c : cases) {
        UsePrinter(Printer(DM_PAPERSIZE, 0, c.code));
        for (const int orientation : {1, 2}) {
            // FALSE makes the orientation passed in win over the printer's. Landscape swaps the
            // two sides: 8.5 by 11 becomes 11 by 8.5.
            document->SetPaperSize(orientation, FALSE);
            float w, h;
            Paper(w, h);
            const bool landscape = orientation == 2;
            EXPECT_NEAR(w, landscape ? c.height : c.width, 1e-5) << c.code << " " << orientation;
            EXPECT_NEAR(h, landscape ? c.width : c.height, 1e-5) << c.code << " " << orientation;
        }
    }
}

TEST_F(PageSetUp, ThePrintersLengthAndWidthWinOverItsPaperCode)
{
    // 2794 / 254 = 11 inches and 2159 / 254 = 8.5 inches. Paper code 9 on its own would give about
    // 8.27 by 11.69, so the result shows which source was used.
    UsePrinter(Printer(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 9, 2794, 2159));
    NewDocument();
    document->SetPaperSize(1, FALSE);
    float w, h;
    Paper(w, h);
    EXPECT_NEAR(w, 8.5f, 1e-5);
    EXPECT_NEAR(h, 11.0f, 1e-5);
}

TEST_F(PageSetUp, ThePrintersOrientationSetsNewDocumentsButAFilesOrTheDialogsStays)
{
    UsePrinter(Printer(DM_ORIENTATION, DMORIENT_PORTRAIT));
    NewDocument();
    EXPECT_EQ(document->GetOrientation(), 1);   // a new document takes the printer's
    document->SetPaperSize(2, FALSE);           // as a file read or the dialog asks
    EXPECT_EQ(document->GetOrientation(), 2);
    float w, h;
    Paper(w, h);
    EXPECT_GT(w, h);

    // The page set-up command: landscape chosen in the dialog stays landscape.
    platform::EnsureGuiApplication();
    resources::RegisterProgramDialogs();
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    responder.DriveNextDialog(
        platform::DialogActions().Click(SK_PageDlg::kLandscape).Type(SK_PageDlg::kLeftMargin, "1.5").Enter(),
        SK_PageDlg::IDD);
    // Puts the document back to portrait, so the landscape found after the command can only have
    // come from the dialog.
    document->SetPaperSize(1, FALSE);
    // Sends the command through the document's own routing; a true result means that it was
    // handled.
    EXPECT_TRUE(document->OnCmdMsg(ID_FILE_PAGE_SETUP, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(document->GetOrientation(), 2);
    float l, r, t, b;
    document->GetPageSetup(w, h, l, r, t, b);
    // An exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ(l, 1.5f);
    EXPECT_GT(w, h);

    // The printer set-up command takes the printer's orientation again.
    responder.AnswerNextDialog(IDOK, [](CObject* d) {
        static_cast<CPrintDialog*>(d)->m_settings.orientation = DMORIENT_PORTRAIT;
    });
    EXPECT_TRUE(document->OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(responder.Dialogs().back().dialogName, CString(kPrintSetupDialogName));
    EXPECT_EQ(document->GetOrientation(), 1);
    EXPECT_TRUE(responder.AllAnswersUsed());
}

TEST_F(PageSetUp, TheExtentOnlyGrows)
{
    NewDocument();
    // The starting extent comes from a document made with no printer set.
    const CSize start = document->GetDocSize();
    UsePrinter(Printer(DM_PAPERSIZE, 0, 19));   // an envelope: smaller every way
    document->SetPaperSize(1, FALSE);
    EXPECT_EQ(document->GetDocSize(), start);
    UsePrinter(Printer(DM_PAPERSIZE, 0, 3));    // tabloid, 11 by 17 inches: only taller
    document->SetPaperSize(1, FALSE);
    // Width and height grow independently: the height rises to 17 * 96 = 1632, while the starting
    // width stays because 11 inches do not exceed it.
    EXPECT_EQ(document->GetDocSize(), CSize(start.cx, 17 * 96));
}

} // namespace
