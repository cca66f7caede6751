// The standard-basis window: the kind of library a path names, the window's two panes on a static
// splitter, editing a key in the right pane or as a dialog, and closing while a specification has
// typed values the user will not give up.
#include "basis/stdbasisdoc.h"
#include "basis/stdbasisframe.h"
#include "basis/stdbasisviews.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "imports/base_object/genericobject.h"
#include "imports/grid_spec/gridspecwnd.h"
#include "imports/project_model_editor/specsdlg.h"
#include "imports/project_model_editor/specwnd.h"
#include "imports/registry/vlregistry.h"
#include "imports/units/units.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/printinfo.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stdbasis_test {

// The kind is worked out from the four strings alone, so no library or folder has to exist. A path
// counts as a library copy when it lies under Data in the clipboard folder, in a subfolder with
// the same last name as the schedule or design folder: "/inst/reference/design" ends in "design",
// so "/u/clip/Data/design/CRIT" is kDesignCriteriaPathKind.
TEST(StdBasisPathKind, TheClipboardCopiesOfTheScheduleAndDesignFoldersNameTheLibraryKind)
{
    struct Case
    {
        const char* path;
        const char* clipboard;
        const char* schedule;
        const char* design;
        int kind;
    };
    // The first four rows match despite a trailing slash on the clipboard folder, a difference in
    // case or a backslashed schedule folder. The other six fall back to kStdBasisPathKind: the
    // folder to compare with or the clipboard folder is empty, "sched" is only the start of
    // "schedule", the path lies elsewhere, or it is null.
    const Case cases[] = {
        {"/u/clip/Data/schedule/LIB1", "/u/clip", "/inst/schedule", "/inst/reference/design", kScheduleLibraryPathKind},
        {"/u/clip/Data/design/CRIT", "/u/clip/", "/inst/schedule", "/inst/reference/design", kDesignCriteriaPathKind},
        {"/U/CLIP/data/SCHEDULE/lib1", "/u/clip", "/inst/schedule", "/inst/reference/design", kScheduleLibraryPathKind},
        {"/u/clip/Data/Schedule/LIB1", "/u/clip", "C:\\inst\\Schedule", "", kScheduleLibraryPathKind},
        {"/u/clip/Data/schedule/LIB1", "/u/clip", "", "/inst/reference/design", kStdBasisPathKind},
        {"/u/clip/Data/design/CRIT", "/u/clip", "/inst/schedule", "", kStdBasisPathKind},
        {"/u/clip/Data/schedule/LIB1", "", "/inst/schedule", "/inst/design", kStdBasisPathKind},
        {"/u/clip/Data/sched", "/u/clip", "/inst/schedule", "/inst/design", kStdBasisPathKind},
        {"/lib/PUMPS", "/u/clip", "/inst/schedule", "/inst/design", kStdBasisPathKind},
        {nullptr, "/u/clip", "/inst/schedule", "/inst/design", kStdBasisPathKind},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StdBasisPathKindOf(c.path, c.clipboard, c.schedule, c.design), c.kind)
            << (c.path ? c.path : "(null)") << " with " << c.schedule << " and " << c.design;
}

// A main window with the standard-basis template and a library file of two tables.
class StdBasisWindowTest : public ::testing::Test
{
protected:
    // The order matters: the shell needs the handle of a main window already created, and the
    // library can be written only once its folder exists. An ASSERT that fails here leaves the
    // later members null, which TearDown allows for.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Cleared here and again in TearDown, so that registry values cached by one test do not
        // reach the next.
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        resources::RegisterProgramStrings();
        m_app = std::make_unique<CWinApp>("Workbench");
        // The template names the left view only. The right view is reached through the frame's
        // splitter, at pane (0, 1).
        m_app->AddDocTemplate(new CMultiDocTemplate(resources::IDR_STANDARD_BASIS_TYPE, RUNTIME_CLASS(CStdBasisDoc),
                                                    RUNTIME_CLASS(CStdBasisChildFrm),
                                                    RUNTIME_CLASS(CStdBasisLeftView)));
        // Held by a plain pointer and not deleted here; TearDown ends it with DestroyWindow.
        m_frame = new ShellTestFrame<CMDIFrameWnd>;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_frame;
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        // The frame only borrows the shell, which m_shell owns, so the shell has to outlive the
        // window.
        m_frame->m_shell = m_shell.get();
        ASSERT_TRUE(platform::MakeFolders(m_sandbox.Path("lib")));
        m_library = m_sandbox.Path("lib/PUMPS");
        CvlGenericObject basis(0, m_library.c_str(), "Capital Costs Basis", 1);
        // The stored "N" is what the cancel-and-save test later types over with "Y".
        ASSERT_TRUE(basis.SetValue("Bulks Suppressed", "N"));
        ASSERT_TRUE(basis.Commit());
        // Both unit tables are committed without a value of their own; the tests need them only to
        // be there when the units keys are edited.
        for (const char* table : {"units of measure", "output units of measure"})
            ASSERT_TRUE(CvlGenericObject(0, m_library.c_str(), table, 1).Commit()) << table;
        // Each test starts with no basis units in force, so a file name reported later comes from
        // what the test itself opened.
        units_unload_basis_only();
    }
    // Documents close first, while the application, main window and shell they work with still
    // exist. The shell goes after the window because the frame keeps a pointer to it.
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the application and the
        // frame may not have been made.
        if (m_app) {
            if (CDocTemplate* docTemplate = CStdBasisDoc::Template())
                docTemplate->CloseAllDocuments(TRUE);
            // Cleared before the window is destroyed, so the application does not keep a pointer
            // to a window that is gone.
            m_app->m_pMainWnd = nullptr;
            if (m_frame)
                m_frame->DestroyWindow();
            m_app.reset();
        }
        m_shell.reset();
        units_unload_basis_only();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // Null both when the shell opens nothing and when the document is of another class; the tests
    // assert on it before going on.
    CStdBasisDoc* Open()
    {
        return dynamic_cast<CStdBasisDoc*>(m_shell->OpenStdBasisDocument(m_library.c_str()));
    }
    // The splitter stands between a view and its frame, so the search climbs from the first view
    // through every parent until one is the child frame. It returns null when none is.
    static CStdBasisChildFrm* FrameOf(CStdBasisDoc& document)
    {
        POSITION views = document.GetFirstViewPosition();
        for (CWnd* parent = document.GetNextView(views)->GetParent(); parent; parent = parent->GetParent())
            if (auto* frame = dynamic_cast<CStdBasisChildFrm*>(parent))
                return frame;
        return nullptr;
    }
    static CStdBasisLeftView* LeftOf(CStdBasisDoc& document)
    {
        return dynamic_cast<CStdBasisLeftView*>(FrameOf(document)->GetSplitter().GetPane(0, 0));
    }
    // Chooses the value in the window's list and types the text, as the user would.
    static void TypeInto(CvlSpecWindow& window, const char* text)
    {
        auto* list = static_cast<CListBox*>(window.GetDlgItem(CvlSpecsEditorDialog::IDC_VALUES));
        // A fatal assertion here leaves only this helper; the test that called it carries on.
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->GetCount(), 0);
        list->SetCurSel(0);
        // SetCurSel sends no selection notice, so the one a click would cause is sent by hand. It
        // has to come before the text is set, because the edit field belongs to the value selected
        // at that moment.
        window.SendMessage(WM_COMMAND, MAKEWPARAM(CvlSpecsEditorDialog::IDC_VALUES, LBN_SELCHANGE), 0);
        window.SetDlgItemText(CvlSpecsEditorDialog::IDC_VALUE, text);
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // library file lies inside it.
    XdgSandbox m_sandbox;
    // An answer has to be queued before the call that opens the dialog or box. The recorded lists
    // grow over the whole test, so the sizes checked are running totals.
    velmar_test::ScriptedDialogs m_dialogs;
    std::unique_ptr<CWinApp> m_app;
    ShellTestFrame<CMDIFrameWnd>* m_frame = nullptr;
    std::unique_ptr<ZovShell> m_shell;
    std::string m_library;
};

// Follows one window from opening to closing, with the shell's own questions about open documents
// asked at each stage.
TEST_F(StdBasisWindowTest, TheWindowOpensMaximisedWithTheBasisTreeLeftAndAnEmptyGridRight)
{
    EXPECT_EQ(m_shell->OpenStdBasisDocument(nullptr), nullptr);
    EXPECT_FALSE(ZovShell::BasisOps::AnyStdBasisDocumentOpen());
    CStdBasisDoc* document = Open();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathKind(), kStdBasisPathKind);
    CStdBasisChildFrm* frame = FrameOf(*document);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsMaximized()) << "the first activation maximises";
    CSplitterWnd& splitter = frame->GetSplitter();
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    ASSERT_NE(dynamic_cast<CStdBasisView*>(splitter.GetPane(0, 1)), nullptr);
    CStdBasisLeftView* left = LeftOf(*document);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->GetTree(), nullptr);
    EXPECT_EQ(left->GetTree()->GetDefinitionFileName().str(), "StdBasisZY.txt") << "the Plexo product with Zov";
    const HTREEITEM root = left->GetTree()->GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(left->GetTree()->GetItemText(root).str(), "Basis for Capital Costs");
    // The right pane has its grid from the start, but no table is open in it until a key is
    // edited.
    EXPECT_FALSE(document->GetRightPane()->GetGrid()->HasOpenDocument());

    // The last five characters, "PUMPS", become "pumps". Finding and activating a document must
    // ignore case, or one library could be taken for two.
    std::string otherCase = m_library;
    otherCase.replace(otherCase.size() - 5, 5, "pumps");
    EXPECT_TRUE(m_shell->IsStdBasisDocumentOpen(otherCase.c_str()));
    EXPECT_FALSE(m_shell->IsStdBasisDocumentOpen(nullptr));
    EXPECT_TRUE(ZovShell::BasisOps::AnyStdBasisDocumentOpen());
    EXPECT_EQ(m_shell->CanStartProject(), 0) << "no project while a standard basis is open";
    EXPECT_TRUE(m_shell->ActivateStdBasisDocument(otherCase.c_str()));
    // Activation only finds windows already open; a path that was never opened gives false and
    // opens nothing.
    EXPECT_FALSE(m_shell->ActivateStdBasisDocument(m_sandbox.Path("lib/OTHER").c_str()));

    // 1 means that every window closed; a cancelled save prompt gives 0 instead.
    EXPECT_EQ(m_shell->CloseStdBasisDocuments(), 1);
    EXPECT_FALSE(ZovShell::BasisOps::AnyStdBasisDocumentOpen());
    EXPECT_EQ(m_shell->CanStartProject(), 1);
}

// The two library kinds have a fixed definition file each. The standard basis depends on the
// shell, and a null shell gives an empty name.
TEST_F(StdBasisWindowTest, LibraryTreesFollowThePathKindAndTheStandardBasisTheEdition)
{
    EXPECT_EQ(CStdBasisLeftView::DefinitionFileNameOf(kScheduleLibraryPathKind, m_shell.get()).str(), "Tqn.txt");
    EXPECT_EQ(CStdBasisLeftView::DefinitionFileNameOf(kDesignCriteriaPathKind, m_shell.get()).str(), "DesCrit.txt");
    EXPECT_EQ(CStdBasisLeftView::DefinitionFileNameOf(kStdBasisPathKind, nullptr).str(), "");
}

// EditKey returns 0 for a key it does not know and 1 for one it handled, even when the dialog it
// showed was cancelled.
TEST_F(StdBasisWindowTest, ATableOpensInTheRightPaneAndTheUnitsKeysAsDialogs)
{
    CStdBasisDoc* document = Open();
    ASSERT_NE(document, nullptr);
    CvlGXGridSpecWnd* grid = document->GetRightPane()->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(document->EditKey("vl_NO_SUCH_KEY"), 0);
    EXPECT_EQ(document->EditKey("vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL"), 1);
    ASSERT_TRUE(grid->HasOpenDocument());
    EXPECT_EQ(grid->GetSpecWindow()->GetParent(), grid) << "a pane of the grid window";
    EXPECT_EQ(grid->GetSpecWindow()->Code(), 2205);
    // SetUp unloaded the units, so opening the window or its table has brought this library's
    // units into force.
    EXPECT_EQ(std::string(units_basis_only_file()), m_library);

    // The output units are a dialog beside the open table.
    m_dialogs->AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(document->EditKey("vl_CAPITAL_COSTS_STANDARD_BASIS_OUTPUT_UNITS"), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 1u);
    EXPECT_TRUE(grid->HasOpenDocument());

    // The input units change the units in force: the table closes, the units come back after.
    bool unitsLoadedDuringDialog = true;
    // The flag starts as true, so the test also fails if the dialog never appears and the callback
    // never runs. The callback looks at the first character of the file name: an empty name means
    // that no basis units are loaded.
    m_dialogs->AnswerNextDialog(IDCANCEL, [&](CObject*) { unitsLoadedDuringDialog = *units_basis_only_file() != 0; });
    EXPECT_EQ(document->EditKey("vl_CAPITAL_COSTS_STANDARD_BASIS_INPUT_UNITS"), 1);
    EXPECT_EQ(m_dialogs->Dialogs().size(), 2u);
    EXPECT_FALSE(grid->HasOpenDocument());
    EXPECT_FALSE(unitsLoadedDuringDialog);
    // The units come back even though the dialog was cancelled; the table that was closed for it
    // does not.
    EXPECT_EQ(std::string(units_basis_only_file()), m_library);
}

// Closing is tried twice on the same typed value: Cancel must leave the document, its table and
// the units as they were, and Yes must save and then close.
TEST_F(StdBasisWindowTest, ATableWithTypedValuesKeepsItsWindowAndTheMainWindowWhenTheUserCancels)
{
    CStdBasisDoc* document = Open();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->EditKey("vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL"), 1);
    CvlGXGridSpecWnd* grid = document->GetRightPane()->GetGrid();
    // The stored value is "N", so typing "Y" leaves a change for the close to ask about.
    TypeInto(*grid->GetSpecWindow(), "Y");

    m_dialogs->AnswerNextBox(IDCANCEL);
    EXPECT_EQ(m_shell->CloseStdBasisDocuments(), 0);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    // rfind with position 0 tests only the start of the text, so the name that follows may vary.
    EXPECT_EQ(m_dialogs->Boxes().back().text.str().rfind("Save changes to ", 0), 0u) << m_dialogs->Boxes().back().text.str();
    EXPECT_TRUE(m_shell->IsStdBasisDocumentOpen(m_library.c_str()));
    EXPECT_TRUE(grid->HasOpenDocument());
    EXPECT_EQ(std::string(units_basis_only_file()), m_library) << "nothing was unloaded";

    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->CloseStdBasisDocuments(), 1);
    EXPECT_FALSE(ZovShell::BasisOps::AnyStdBasisDocumentOpen());
    EXPECT_STREQ(units_basis_only_file(), "");
    CString saved;
    // A new object reads the value back after the window has gone, so this shows what reached the
    // library file. Only the first character is compared.
    CvlGenericObject(0, m_library.c_str(), "Capital Costs Basis").GetValue("Bulks Suppressed", saved);
    EXPECT_EQ(saved.str().rfind("Y", 0), 0u) << saved.str();
}

// Covers both directions: the width read from the registry on opening and the width written back
// on closing.
TEST_F(StdBasisWindowTest, TheLeftColumnKeepsTheSavedWidthWhenWindowStatesAreSaved)
{
    // The switch and the width have to be stored before the window opens, since the splitter takes
    // its first width from them.
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\WindowStates", "SaveWindowStates", 1));
    ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\WindowStates\\StdBasisWnd", "LeftPane", 180));
    CStdBasisDoc* document = Open();
    ASSERT_NE(document, nullptr);
    CStdBasisChildFrm* frame = FrameOf(*document);
    // Events run for a while so that layout still waiting in the queue is done before the column
    // is measured.
    velmar_test::RunEventsFor(50);
    int width = 0, least = 0;
    frame->GetSplitter().GetColumnInfo(0, width, least);
    EXPECT_EQ(width, 180);

    frame->GetSplitter().SetColumnInfo(0, 210, 0);
    // SetColumnInfo only records the wanted width; RecalcLayout applies it to the panes.
    frame->GetSplitter().RecalcLayout();
    velmar_test::RunEventsFor(50);
    ASSERT_EQ(m_shell->CloseStdBasisDocuments(), 1);
    DWORD saved = 0;
    ASSERT_TRUE(VlRegGetUserInfoDW("Settings\\WindowStates\\StdBasisWnd", "LeftPane", &saved));
    EXPECT_EQ(saved, 210u);
}


// Whether any pixel of the rectangle differs from white.
bool InkedWithin(const CImageDC& dc, const CRect& area)
{
    // The right and bottom edges are not included, so bands that touch share no pixels and an
    // empty rectangle has no ink. Even a faint edge pixel of a letter counts.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (dc.GetDevicePixel(x, y) != RGB(255, 255, 255))
                return true;
    return false;
}

// Prints page one into an image and looks for ink in the places where the layout puts text, so it
// does not depend on the shape of the letters.
TEST_F(StdBasisWindowTest, APrintedPageShowsTheTitleThenOneLineAValueInItsColumns)
{
    CStdBasisDoc* document = Open();
    ASSERT_NE(document, nullptr);
    CvlGXGridSpecWnd* grid = document->GetRightPane()->GetGrid();
    ASSERT_EQ(document->EditKey("vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL"), 1);
    const auto& entries = grid->GetSpecWindow()->Entries();
    ASSERT_FALSE(entries.empty());

    const int width = 600;
    // Same width and resolution as the printing images, so the line height measured here also
    // holds for them.
    CImageDC measure(width, 100, RGB(255, 255, 255), 96);
    TEXTMETRIC metrics{};
    measure.GetTextMetrics(&metrics);
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    ASSERT_GT(line, 0);
    // Three lines of margin above and below, the title and a blank line, then one value a line:
    // a page of eleven lines holds three values.
    const int height = 11 * line;
    // With three lines of margin at each end, a title and a blank line, 3 + 3 + 2 = 8 of the
    // eleven lines are taken.
    CImageDC printer(width, height, RGB(255, 255, 255), 96);
    CPrintInfo info;
    // No print loop runs here, so the drawing area is filled in by hand, before OnBeginPrinting
    // works out the page count from it.
    info.m_rectDraw = CRect(0, 0, width, height);
    grid->OnPreparePrinting(&info);
    grid->OnBeginPrinting(&printer, &info);
    // Adding 2 before dividing rounds up: six values need 8 / 3 = 2 pages, seven need 9 / 3 = 3.
    EXPECT_EQ(info.GetMaxPage(), static_cast<UINT>((entries.size() + 2) / 3));

    CImageDC page(width, height, RGB(255, 255, 255), 96);
    info.m_nCurPage = 1;
    // The calls keep the order of a real print job: prepare, begin, set up the page, print it,
    // end. The page number is set first because it selects the values drawn.
    grid->OnPrepareDC(&page, &info);
    grid->OnPrint(&page, &info);
    grid->OnEndPrinting(&printer, &info);

    // With a line of 16 pixels, left is 48 and inner is 600 - 96 = 504. Names then run from 48 to
    // 274 and values from 274 to 426.
    const int left = 3 * line, inner = width - 6 * line;
    const auto band = [&](int firstLine, int lines) { return CRect(0, firstLine * line, width, (firstLine + lines) * line); };
    EXPECT_FALSE(InkedWithin(page, band(0, 3))) << "the top margin";
    EXPECT_TRUE(InkedWithin(page, band(3, 1))) << "the title";
    EXPECT_FALSE(InkedWithin(page, band(4, 1))) << "the line under the title";
    const std::size_t shown = std::min<std::size_t>(entries.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const int top = (5 + static_cast<int>(i)) * line;
        const CRect names(left, top, left + static_cast<int>(inner * 0.45), top + line);
        EXPECT_TRUE(InkedWithin(page, names)) << "the name of value " << i;
        const CRect values(left + static_cast<int>(inner * 0.45), top, left + static_cast<int>(inner * 0.75), top + line);
        // An empty value must leave its column blank, so ink is expected exactly when the entry
        // has text.
        EXPECT_EQ(InkedWithin(page, values), !entries[i].value.IsEmpty()) << "the value of value " << i;
    }
    EXPECT_FALSE(InkedWithin(page, CRect(0, (5 + static_cast<int>(shown)) * line, width, height))) << "below the last value";
    EXPECT_FALSE(InkedWithin(page, CRect(0, 0, left, height))) << "the left margin";
}

} // namespace stdbasis_test
