// The diagram view's commands: which are logged and which check marks follow, alignment and
// align-to-grid, the colour, font and zoom dialogs answered by the scripted responder, and the
// clipboard between diagrams with the payloads a paste refuses.
#include "../platform/archive_bytes.h"
#include "edit_fixtures.h"

#include "diagram/CATALOG.h"
#include "diagram/EDITACT.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/Linecomp.h"
#include "diagram/PAGEDLG.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLBLS.h"
#include "diagram/SKGRID.h"
#include "diagram/SKITEM.h"
#include "diagram/Vertcomp.h"

#include "platform/afxres.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/dialogservice.h"
#include "platform/gdiobjects.h"
#include "platform/olesrvdoc.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

#include <cstring>
#include <functional>

namespace {

using archive_test::Bytes;

// Runs view commands with the dialogs answered by a script. A test queues its answers first and
// then issues the command, because the dialog opens and closes inside that command.
class ViewCommands : public EditTest
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterProgramDialogs();
        // A problem the responder meets becomes a test failure, with its text in the report.
        responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
        EditTest::SetUp();
    }

    // The catalog answers equal attributes with the same object, so the tests compare pens,
    // brushes, fonts and colours by pointer.
    SK_Catalog* Catalog() { return document->GetGlobal()->GetCatalog(); }

    // The ids among the given ones whose check mark is set.
    std::vector<UINT> Checked(std::initializer_list<UINT> ids)
    {
        std::vector<UINT> checked;
        for (UINT id : ids)
            if (State(id).check)
                checked.push_back(id);
        return checked;
    }

    // The order of these two members matters: members are destroyed in reverse, so the installed
    // guard goes first while the responder it refers to still exists.
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed{responder};
};

constexpr std::initializer_list<UINT> kArrowIds = {ID_DIAGRAM_ARROWS_NONE, ID_DIAGRAM_ARROW_END, ID_DIAGRAM_ARROW_START, ID_DIAGRAM_ARROWS_BOTH};

// The target of an attribute command depends on the selection. Without one the document's current
// value changes, which is what the check marks show; with one the components change and the step
// can be undone.
TEST_F(ViewCommands, AttributeCommandsChangeTheSelectionOrElseTheDocumentsCurrentValue)
{
    Boxes("KL");
    // Nothing selected: the document's current values change, nothing is logged.
    Command(ID_DIAGRAM_PEN_DOT);
    EXPECT_EQ(document->GetPen(), Catalog()->GetPen(PS_DOT, 1));
    EXPECT_EQ(Checked({ID_DIAGRAM_PEN_SOLID_1, ID_DIAGRAM_PEN_SOLID_2, ID_DIAGRAM_PEN_NONE, ID_DIAGRAM_PEN_DASH, ID_DIAGRAM_PEN_DOT, ID_DIAGRAM_PEN_UNSET}), std::vector<UINT>{ID_DIAGRAM_PEN_DOT});
    Command(ID_DIAGRAM_ARROW_END);
    EXPECT_EQ(Checked(kArrowIds), std::vector<UINT>{ID_DIAGRAM_ARROW_END});
    Command(ID_DIAGRAM_BRUSH_FDIAGONAL);
    EXPECT_EQ(document->GetBrush(), Catalog()->GetBrush(BS_HATCHED, HS_FDIAGONAL));
    EXPECT_EQ(Checked({ID_DIAGRAM_BRUSH_SOLID, ID_DIAGRAM_BRUSH_NONE, ID_DIAGRAM_BRUSH_FDIAGONAL, ID_DIAGRAM_BRUSH_UNSET}), std::vector<UINT>{ID_DIAGRAM_BRUSH_FDIAGONAL});
    Command(ID_DIAGRAM_BRUSH_UNSET);
    // The unset brush is a null pointer, distinct from the "none" brush, which has a check mark of
    // its own.
    EXPECT_EQ(document->GetBrush(), nullptr);
    EXPECT_EQ(Checked({ID_DIAGRAM_BRUSH_SOLID, ID_DIAGRAM_BRUSH_NONE, ID_DIAGRAM_BRUSH_FDIAGONAL, ID_DIAGRAM_BRUSH_UNSET}), std::vector<UINT>{ID_DIAGRAM_BRUSH_UNSET});
    EXPECT_EQ(Done(), 0u);

    // With a selection: the components change, one logged step each, the marks stay.
    Select("KL");
    Command(ID_DIAGRAM_ARROWS_BOTH);   // no lines among them: still logged
    EXPECT_EQ(Done(), 1u);
    EXPECT_EQ(Checked(kArrowIds), std::vector<UINT>{ID_DIAGRAM_ARROW_END});
    // Set directly, past the command, so it adds no step to the log. K and L now start from
    // different pens, and the undo has to give back a separate old value to each.
    Named("K")->GetGraphic()->SetPen(Catalog()->GetPen(PS_SOLID, 3));
    Command(ID_DIAGRAM_PEN_SOLID_2);
    EXPECT_EQ(Done(), 2u);
    EXPECT_EQ(Named("K")->GetGraphic()->GetPen(), Catalog()->GetPen(PS_SOLID, 2));
    EXPECT_EQ(Named("L")->GetGraphic()->GetPen(), Catalog()->GetPen(PS_SOLID, 2));
    // The selection now has the solid pen of width 2, yet the mark stays on dot: it follows the
    // document's value, which the command left alone.
    EXPECT_EQ(Checked({ID_DIAGRAM_PEN_SOLID_1, ID_DIAGRAM_PEN_SOLID_2, ID_DIAGRAM_PEN_DOT}), std::vector<UINT>{ID_DIAGRAM_PEN_DOT});
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Named("K")->GetGraphic()->GetPen(), Catalog()->GetPen(PS_SOLID, 3));
    // L had no pen of its own before the command, so the undo brings back null and not the
    // document's current pen.
    EXPECT_EQ(Named("L")->GetGraphic()->GetPen(), nullptr);
}

TEST_F(ViewCommands, GridPageBoundsAndSnapAreIndependentSwitchesNeverLogged)
{
    view->SetGrid(document->CreateGrid(view.get()));
    // The page bounds are drawn by the document's grid, an object separate from the view's grid
    // set above. That is why two commands can switch them independently.
    SK_Grid* pageGrid = document->GetGrid();
    ASSERT_NE(pageGrid, nullptr);
    // The starting states are read instead of assumed, so the test checks that each command flips
    // its switch whatever the defaults are.
    const int pageVisible = pageGrid->IsVisible();
    const int gridVisible = view->GetGrid()->IsVisible();
    const int snapping = view->IsSnapToGrid();

    Command(ID_DIAGRAM_GRID_VISIBLE);
    EXPECT_EQ(view->GetGrid()->IsVisible(), !gridVisible);
    EXPECT_EQ(view->IsGridVisible(), !gridVisible);
    EXPECT_EQ(State(ID_DIAGRAM_GRID_VISIBLE).check, !gridVisible ? 1 : 0);
    EXPECT_EQ(pageGrid->IsVisible(), pageVisible);

    Command(ID_DIAGRAM_SHOW_PAGE_BOUNDS);
    EXPECT_EQ(pageGrid->IsVisible(), !pageVisible);
    EXPECT_EQ(State(ID_DIAGRAM_SHOW_PAGE_BOUNDS).check, !pageVisible ? 1 : 0);
    EXPECT_EQ(view->GetGrid()->IsVisible(), !gridVisible);

    Command(ID_DIAGRAM_SNAP_TO_GRID);
    EXPECT_EQ(view->IsSnapToGrid(), !snapping);
    EXPECT_EQ(State(ID_DIAGRAM_SNAP_TO_GRID).check, !snapping ? 1 : 0);
    EXPECT_EQ(view->GetGrid()->IsVisible(), !gridVisible);

    // The second use of the command switches the grid back, and the log is still empty after all
    // four commands.
    Command(ID_DIAGRAM_GRID_VISIBLE);
    EXPECT_EQ(view->GetGrid()->IsVisible(), gridVisible);
    EXPECT_EQ(Done(), 0u);
}

TEST_F(ViewCommands, ThePaletteCommandStaysEnabledAndDoesNothingWithoutAPaletteWindow)
{
    ASSERT_EQ(view->GetPalette(), nullptr);
    // The missing palette window does not grey out the command; only the check mark tells that no
    // palette is shown.
    EXPECT_TRUE(State(ID_DIAGRAM_PALETTE).enabled);
    Command(ID_DIAGRAM_PALETTE);
    EXPECT_EQ(State(ID_DIAGRAM_PALETTE).check, 0);
    EXPECT_TRUE(State(ID_DIAGRAM_INSERT_BITMAP).enabled);
}

TEST_F(ViewCommands, AligningToTheRightLaysComponentsOutInSelectionOrder)
{
    Box("A", 0);
    BoxComp* b = AddBox(100, 40, 130, 60);
    names[b] = "B";
    BoxComp* c = AddBox(-50, 7, -45, 9);
    names[c] = "C";
    // The letters give the order of selection, which differs from the order of creation A, B, C.
    // The first one, C, is the reference for the others.
    Select("CAB");
    const CRect first = c->GetBounds(), placedB = b->GetBounds();
    Command(ID_DIAGRAM_PLACE_RIGHT_OF);
    EXPECT_EQ(Done(), 1u);
    float minX[3], minY[3], maxX[3], maxY[3];
    int i = 0;
    for (const char* name : {"C", "A", "B"}) {
        // The graphic's float bounds are read here, because the gap between neighbours is checked
        // as exactly one unit.
        Named(name)->GetGraphic()->GetBounds(minX[i], minY[i], maxX[i], maxY[i]);
        ++i;
    }
    EXPECT_EQ(c->GetBounds(), first);
    // The chain starts at the reference: with C's right side at -45, A's left side goes to -44,
    // and B then follows A in the same way.
    EXPECT_EQ(minX[1], maxX[0] + 1);
    EXPECT_EQ(minX[2], maxX[1] + 1);
    EXPECT_EQ(minY[2], 40);   // y unchanged
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(b->GetBounds(), placedB);

    // One selected component is its own reference: nothing moves, and it is still logged.
    Select("A");
    const CRect alone = Named("A")->GetBounds();
    Command(ID_DIAGRAM_ALIGN_LEFT_SIDES);
    EXPECT_EQ(Named("A")->GetBounds(), alone);
    // The undo above took the earlier step off the list, so this one step is the alignment of A.
    EXPECT_EQ(Done(), 1u);
}

TEST_F(ViewCommands, AlignToGridMovesByTheSnapOffsetAndARedoReusesIt)
{
    // The corner lies between whole coordinates and rounds to (3, 6), the point handed to the grid
    // below.
    BoxComp* k = AddBox(3.4f, 5.6f, 13.4f, 15.6f);
    names[k] = "K";
    Select("K");
    const CRect placed = k->GetBounds();
    Command(ID_DIAGRAM_ALIGN_TO_GRID);   // the view has no grid yet: nothing moves
    EXPECT_EQ(k->GetBounds(), placed);

    view->SetGrid(document->CreateGrid(view.get()));
    POINT snapped{3, 6};
    view->GetGrid()->Constrain(snapped);
    float minX, minY, maxX, maxY;
    Command(ID_DIAGRAM_ALIGN_TO_GRID);
    k->GetGraphic()->GetBounds(minX, minY, maxX, maxY);
    // The box ends up exactly on the grid point, so the offset is measured from the unrounded
    // corner: it takes away the 0.4 as well.
    EXPECT_FLOAT_EQ(minX, float(snapped.x));
    EXPECT_FLOAT_EQ(minY, float(snapped.y));
    const std::size_t logged = Done();
    // A lower bound is enough, as the earlier command without a grid may have been logged too.
    ASSERT_GE(logged, 1u);

    Command(ID_EDIT_UNDO);
    // With nothing selected, the redo has to work from what the action itself remembers.
    view->GetSelection()->Clear();
    view->GetGrid()->SetSpacing(7, 7);   // snapping afresh would now land elsewhere
    POINT resnapped{3, 6};
    view->GetGrid()->Constrain(resnapped);
    // Guards the test itself: if the 7 by 7 grid gave the same y, a redo that snapped afresh would
    // pass unnoticed.
    ASSERT_NE(resnapped.y, snapped.y);
    Command(ID_EDIT_REDO);
    float again[4];
    k->GetGraphic()->GetBounds(again[0], again[1], again[2], again[3]);
    EXPECT_FLOAT_EQ(again[0], minX);
    EXPECT_FLOAT_EQ(again[1], minY);
}

TEST_F(ViewCommands, ShapesSnapToTheGridByTheirOwnPointNotTheirBoundsCorner)
{
    view->SetGrid(document->CreateGrid(view.get()));
    CPen* pen = SK_Document::GetDefaultPen();
    // The first vertex is (13, 5) while the bounds begin near x = 3, the x of the second vertex.
    // This keeps the snapping point of the line and the poly-line apart from their bounds' corner.
    const POINT vertices[3] = {{13, 5}, {3, 25}, {40, 30}};
    auto* turned = new SK_RectComp(CRect(3, 5, 43, 29), pen);
    float cx, cy;
    turned->GetGraphic()->GetCenter(cx, cy);
    // Half a turn about the centre carries corner 0 from (3, 5) to (43, 29), so the corner
    // numbering no longer matches the positions.
    turned->GetGraphic()->Rotate(180, cx, cy);   // corner 0 now lies bottom right

    // Each shape with the point it snaps by: a line's first end, a poly-line's first vertex, a
    // rectangle's corner 0 and an ellipse's centre; none of them is its bounds' corner.
    struct Case
    {
        const char* name;
        SK_Component* component;
        std::function<POINT(SK_Component*)> point;
    };
    const auto centre = [](SK_Component* c) {
        float x, y;
        c->GetGraphic()->GetCenter(x, y);
        // The grid constrains whole points, so the float centre is rounded before it is snapped.
        return POINT{sk_round(x), sk_round(y)};
    };
    const Case cases[] = {
        {"L", new SK_LineComp(vertices[0], vertices[1], pen),
         [](SK_Component* c) {
             POINT first, second;
             static_cast<SK_LineComp*>(c)->GetEndpoints(first, second);
             return first;
         }},
        {"P", new SK_MultiLineComp(vertices, 3, pen),
         [](SK_Component* c) { return static_cast<SK_MultiLineComp*>(c)->GetVertices().front(); }},
        {"R", turned,
         [](SK_Component* c) {
             POINT corners[4];
             static_cast<SK_RectComp*>(c)->GetCorners(corners);
             return corners[0];
         }},
        {"E", new SK_EllipseComp(CPoint(37, 29), 30, 20, pen), centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->GetRoot()->AddTail(c.component);
        names[c.component] = c.name;
        // The expected position is worked out before the command moves the shape; afterwards the
        // same function reads the point again.
        POINT expected = c.point(c.component);
        view->GetGrid()->Constrain(expected);
        POINT byCorner = c.component->GetBounds().TopLeft();
        view->GetGrid()->Constrain(byCorner);
        // If both points snapped to the same place, the case could not show which of them the
        // command used.
        ASSERT_TRUE(expected.x != byCorner.x || expected.y != byCorner.y);

        Select(c.name);
        Command(ID_DIAGRAM_ALIGN_TO_GRID);
        const POINT snapped = c.point(c.component);
        EXPECT_EQ(snapped.x, expected.x);
        EXPECT_EQ(snapped.y, expected.y);
    }
}

TEST_F(ViewCommands, AColourFromTheDialogBecomesTheCatalogsCellAndCancelChangesNothing)
{
    Boxes("K");
    responder.AnswerNextDialog(IDOK, [](CObject* dialog) {
        auto* colour = dynamic_cast<CColorDialog*>(dialog);
        // A fatal assertion inside the lambda leaves only the lambda; it protects the dereference
        // below it.
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->m_cc.rgbResult, RGB(0, 0, 0));   // no current foreground: black
        colour->SetCurrentColor(RGB(200, 10, 30));
    });
    document->SetForegroundColor(nullptr);
    Command(ID_DIAGRAM_FOREGROUND_COLOR);
    // The document holds the catalog's own cell for this colour, not a pointer to a colour in the
    // dialog.
    EXPECT_EQ(document->GetForegroundColor(), Catalog()->GetColor(200, 10, 30));

    Select("K");
    responder.AnswerNextDialog(IDOK, [](CObject* dialog) {
        auto* colour = static_cast<CColorDialog*>(dialog);
        EXPECT_EQ(colour->m_cc.rgbResult, RGB(200, 10, 30));   // the current fill colour
        colour->SetCurrentColor(RGB(1, 2, 3));
    });
    // The dialog opens with the document's fill colour even though K is selected, while the chosen
    // colour goes to K and is logged.
    document->SetFillColor(Catalog()->GetColor(200, 10, 30));
    Command(ID_DIAGRAM_FILL_COLOR);
    EXPECT_EQ(Named("K")->GetGraphic()->GetFillColor(), Catalog()->GetColor(1, 2, 3));
    EXPECT_EQ(Done(), 1u);

    responder.AnswerNextDialog(IDCANCEL);
    COLORREF* before = Named("K")->GetGraphic()->GetBgColor();
    Command(ID_DIAGRAM_BACKGROUND_COLOR);
    EXPECT_EQ(Named("K")->GetGraphic()->GetBgColor(), before);
    // Still the one step of the fill colour: a cancelled dialog adds nothing to the log.
    EXPECT_EQ(Done(), 1u);
    // An answer left over would mean that one of the three commands never opened its dialog.
    EXPECT_TRUE(responder.AllAnswersUsed());
}

TEST_F(ViewCommands, TheFontDialogStartsFromTheCurrentFontAndAnswersThroughTheCatalog)
{
    responder.AnswerNextDialog(IDOK, [](CObject* dialog) {
        auto* font = dynamic_cast<CFontDialog*>(dialog);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_cf.Flags & CF_SCREENFONTS, CF_SCREENFONTS);
        std::strcpy(font->m_lf.lfFaceName, "Serif");
        // A negative height asks for a character height of 16 instead of a cell height, following
        // the GDI convention.
        font->m_lf.lfHeight = -16;
    });
    document->SetFont(nullptr);
    Command(ID_DIAGRAM_FONT);
    ASSERT_NE(document->GetFont(), nullptr);
    LOGFONT chosen{};
    document->GetFont()->GetLogFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, "Serif");
    // Looking up the same description again gives the same object, so the document's font came
    // from the catalog.
    EXPECT_EQ(document->GetFont(), Catalog()->GetFont(&chosen));
}

TEST_F(ViewCommands, TheZoomDialogOffersTheRoundedPercentAndSetsTheChosenOne)
{
    // A zoom of 0.125 is 12.5 percent, which the dialog offers as 13. Both factors are exact in
    // float, so the zoom can be compared for equality afterwards.
    for (const auto& [zoom, offered] : {std::pair{1.0f, "100"}, {0.125f, "13"}}) {
        view->SetZoom(zoom);
        responder.DriveNextDialog(platform::DialogActions().Escape(), SK_ZoomDlg::IDD);
        Command(ID_VIEW_ZOOM_CUSTOM);
        EXPECT_EQ(responder.Driven().back().shown.Find(SK_ZoomDlg::kPercent)->text.str(), offered);
        // The offered 13 must not flow back on cancel, or the zoom would drift from 0.125 to 0.13.
        EXPECT_EQ(view->GetZoom(), zoom);   // cancelled
    }
    // The custom choice is checked before the percent is typed, and 150 percent becomes the factor
    // 1.5.
    responder.DriveNextDialog(
        platform::DialogActions().Check(SK_ZoomDlg::kCustom).Type(SK_ZoomDlg::kPercent, "150").Click(IDOK),
        SK_ZoomDlg::IDD);
    Command(ID_VIEW_ZOOM_CUSTOM);
    EXPECT_FLOAT_EQ(view->GetZoom(), 1.5f);
}

// ---------------------------------------------------------------- clipboard

class ClipboardCommands : public ViewCommands
{
protected:
    void SetUp() override
    {
        ViewCommands::SetUp();
        // The clipboard outlives a single test, so each one starts with plain text on it and no
        // diagram record from an earlier test.
        PutOnClipboard(CF_TEXT, Bytes{'h', 'i'});
    }

    static void PutOnClipboard(UINT format, const Bytes& bytes)
    {
        COleDataSource source;
        source.CacheData(format, bytes.data(), bytes.size());
        source.SetClipboard();
    }

    static Bytes ClipboardBytes()
    {
        COleDataObject data;
        if (!data.AttachClipboard())
            return {};
        // Empty bytes stand for a failed attach as well as for a clipboard without the diagram
        // format or with data the reader turns down. A test that needs a record therefore checks
        // its size.
        return data.GetGlobalData(SK_Document::GetClipboardFormat(), SK_View::kMaxTransferBytes).value_or(Bytes{});
    }

    // Copies the one part "K" and answers the record it put on the clipboard.
    Bytes CopyOnePart()
    {
        Part("K", 10);
        Select("K");
        Command(ID_EDIT_COPY);
        return ClipboardBytes();
    }

    // The item record of the listed parts, as the document writes it.
    Bytes ItemRecord(const std::string& letters)
    {
        // Stores the parts through the same SerializeItem the document offers, so a test can
        // compare the clipboard byte for byte without knowing the layout.
        return archive_test::Store([&](CArchive& ar) {
            auto* list = new SK_CompList;
            for (char letter : letters)
                list->AddTail(Named(std::string(1, letter)));
            SK_CompItem item(document.get(), list);
            document->SerializeItem(ar, &item);
        });
    }
};

TEST_F(ClipboardCommands, CopyPutsTheItemRecordOnTheClipboardAndAnotherDiagramPastesItTwiceOnTop)
{
    EXPECT_FALSE(State(ID_EDIT_PASTE).enabled);   // text only
    EXPECT_FALSE(State(ID_EDIT_COPY).enabled);   // nothing selected
    Part("K", 10);
    Part("L", 20);
    Part("M", 30);
    Select("MK");
    EXPECT_TRUE(State(ID_EDIT_COPY).enabled);
    Command(ID_EDIT_COPY);
    // M was selected before K, but the record lists K first: the copy follows the drawing order,
    // not the selection order.
    EXPECT_EQ(ClipboardBytes(), ItemRecord("KM"));
    EXPECT_EQ(Done(), 0u);
    EXPECT_EQ(Order(), "K L M");
    EXPECT_TRUE(State(ID_EDIT_PASTE).enabled);

    SK_Document other;
    ASSERT_TRUE(other.OnNewDocument());
    // Declared after the document it is attached to, so it is destroyed before it.
    SK_View otherView;
    other.AddView(&otherView);
    for (int paste = 1; paste <= 2; ++paste) {
        // Sent straight to the second view, because the fixture's own commands act on the first
        // diagram.
        otherView.OnCmdMsg(ID_EDIT_PASTE, CN_COMMAND, nullptr, nullptr);
        ASSERT_EQ(other.GetRoot()->GetCount(), 2 * paste);
        ASSERT_EQ(otherView.GetSelection()->GetCount(), 2);
        // Each paste lands on top, where the copied parts were, and is selected.
        float x, y;
        TranslationOf(other.GetRoot()->GetTail(), x, y);
        // The x translation identifies the part: 30 is M at the very top and 10 is K, the first of
        // the pasted pair.
        EXPECT_EQ(x, 30);
        TranslationOf(otherView.GetSelection()->GetHeadComponent(), x, y);
        EXPECT_EQ(x, 10);
        // The pasted pair starts at index 2*paste - 2: 0 after the first paste and 2 after the
        // second, above the earlier pair.
        EXPECT_EQ(otherView.GetSelection()->GetHeadComponent(), other.GetRoot()->GetAt(other.GetRoot()->FindIndex(2 * paste - 2)));
    }
    SK_ActionList *done, *undone;
    other.GetGlobal()->GetLists(other.GetRoot(), done, undone);
    EXPECT_EQ(done->size(), 2u);
    // The selection and the history are emptied while the view, the document and their components
    // still exist; the locals are destroyed right after.
    otherView.GetSelection()->Clear();
    other.GetGlobal()->ClearHistory(nullptr);
}

TEST_F(ClipboardCommands, CutTakesTheSelectionOutAndPutsItOnTheClipboard)
{
    Part("K", 10);
    Part("L", 20);
    Select("L");
    // Taken before the cut, while L is still in the diagram to be stored.
    const Bytes record = ItemRecord("L");
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Order(), "K");
    EXPECT_EQ(Done(), 1u);
    EXPECT_EQ(ClipboardBytes(), record);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Order(), "K L");
    // The undo restores the place in the drawing order and the selection as well as the part.
    EXPECT_EQ(Selected(), "L");
}

TEST_F(ClipboardCommands, APayloadThatIsNotTheCurrentRecordPastesNothingLogsNothingAndAsksNothing)
{
    const Bytes good = CopyOnePart();
    // The record must be long enough for the bytes changed below to exist and for half of it to be
    // a real truncation.
    ASSERT_GT(good.size(), 16u);
    Bytes older = good;
    older[4] = 2;   // version 2 of the record
    Bytes foreign = good;
    // The magic number comes first and the version follows at byte 4. Changing one byte in each
    // copy leaves the rest valid, so the refusal can only come from that field.
    foreign[0] = 0x56;   // another magic number
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"garbage", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'i', 'a', 'g', 'r', 'a', 'm'}},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"older form", older},
        {"other magic", foreign},
        {"empty", Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutOnClipboard(SK_Document::GetClipboardFormat(), c.bytes);
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(Order(), "K");
        EXPECT_EQ(Done(), 0u);
    }
    // Checked once after all the bad payloads: a refused paste shows neither a message box nor a
    // dialog.
    EXPECT_TRUE(responder.Boxes().empty());
    EXPECT_TRUE(responder.Dialogs().empty());

    // The good payload still pastes.
    PutOnClipboard(SK_Document::GetClipboardFormat(), good);
    // Shows that the refusals above came from the payloads and left the view able to paste.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Root()->GetCount(), 2);
    EXPECT_EQ(Done(), 1u);
}

TEST_F(ClipboardCommands, APayloadOfUpTo64MiBPastesAndOneByteMoreIsRefused)
{
    // 64 shifted left by 20 bits is 67108864 bytes.
    constexpr std::size_t kLimit = std::size_t{64} << 20;
    const Bytes record = CopyOnePart();
    ASSERT_GT(record.size(), 16u);
    // The reader stops at the record's end, so padding behind it only makes the payload larger.
    Bytes payload = record;
    payload.resize(kLimit + 1, 0);
    PutOnClipboard(SK_Document::GetClipboardFormat(), payload);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Root()->GetCount(), 1) << "one byte over the limit";
    // Dropping the last padding byte leaves the record itself untouched, so the size alone decides
    // between the two outcomes.
    payload.resize(kLimit);
    PutOnClipboard(SK_Document::GetClipboardFormat(), payload);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Root()->GetCount(), 2) << "exactly the limit";
    PutOnClipboard(CF_TEXT, Bytes{'h', 'i'});   // the large payload is not kept for later tests
}

} // namespace
