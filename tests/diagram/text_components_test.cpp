// Text components: the text box and its lines, equality, the actions a text takes or ignores,
// the scaled extent, the records of texts and symbol labels (golden bytes, round trips, older
// forms), and text typed and edited in place in a view.
#include "edit_fixtures.h"
#include "record_fixtures.h"
#include "view_window.h"

#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHACT.h"
#include "diagram/GRUTILS.h"
#include "diagram/SKGLBLS.h"
#include "diagram/STRCTACT.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTACT.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/TEXTMANIP.h"

#include "platform/carchive.h"
#include "platform/controls.h"

#include <QtCore/QString>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::Store;
using archive_test::operator+;

using namespace record_bytes;

// A text record of "Hi" with no colours, font or transformer of its own.
Bytes TextRecord(DWORD id) { return Le32(1) + ComponentRecord(id) + Hex("01 0200") + Bytes{'H', 'i'} + Hex("00 00 00 00 00"); }

// Expected sizes are measured with the default font at run time instead of being written as pixel
// numbers, so the tests hold whichever font the machine supplies.
class TextTest : public EditTest
{
protected:
    CFont* Font() { return SK_Document::GetDefaultFont(); }
    int Width(const char* line) { return static_cast<int>(sk_text_extent(Font(), line, -1).cx); }
    int LineHeight() { return sk_font_line_height(Font()); }
};

} // namespace

TEST_F(TextTest, TheBoxCountsLinesAndTheWidestLine)
{
    struct Case
    {
        const char* text;
        int lines;
        const char* widest;
    } cases[] = {
        {"A\r\nBBB", 2, "BBB"},   // the carriage return belongs to no line
        {"A\n", 1, "A"},          // a final line feed adds no line
        {"\n", 1, nullptr},       // one empty line
        {"", 0, nullptr},
        {"WW\nW\nWWW", 3, "WWW"},
    };
    ASSERT_GT(LineHeight(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SK_TextGraphic text(c.text);
        const CRect box = text.GetTextBox(Font());
        EXPECT_EQ(box.bottom, c.lines * LineHeight());
        EXPECT_EQ(box.right, c.widest ? Width(c.widest) - 1 : 0);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
    }
    EXPECT_EQ(SK_TextGraphic("A").GetTextBox(nullptr), CRect(0, 0, 0, 0));
}

TEST_F(TextTest, EqualityIsByteForByte)
{
    EXPECT_TRUE(SK_TextGraphic("Reactor") == SK_Label("Reactor"));
    EXPECT_TRUE(SK_TextGraphic("Reactor") != SK_Label("reactor"));
    EXPECT_TRUE(SK_TextGraphic("Reactor") != SK_Label("Reactor 2"));
}

TEST_F(TextTest, ScaledTextExtendsATenthWider)
{
    SK_TextGraphic text("Column");
    text.SetFont(Font());
    const CRect box = text.GetTextBox(Font());
    text.Translate(10, 20);
    // Scaling about (10, 20), the point the text was just moved to, leaves that corner in place,
    // so left and bottom can be compared with it directly.
    text.Scale(2, 2, 10, 20);
    float left, bottom, cx, cy, tolerance;
    text.GetExtent(left, bottom, cx, cy, tolerance, &text);
    EXPECT_FLOAT_EQ(left, 10);
    EXPECT_FLOAT_EQ(bottom, 20);
    // The extent gives the centre, so cx - left is half the width. The half is taken in whole
    // numbers before scaling: a box 41 wide gives 20, and 20 * 2.2 is 44. The factor 2.2 is the
    // scale of 2 plus a tenth; the height gets a plain 2.
    EXPECT_NEAR(cx - left, (box.Width() / 2) * 2.2, 1e-3);
    EXPECT_NEAR(cy - bottom, (box.Height() / 2) * 2.0, 1e-3);
}

TEST_F(TextTest, ScaleAndRotateLeaveTextAloneAndAFontActionUndoesExactly)
{
    auto* text = new SK_TextComp("Feed");
    Root()->AddTail(text);
    const CRect before = text->GetBounds();
    document->DoAction(new SK_ScaleAct(new SK_CompList(text), 3, 3, 0));
    document->DoAction(new SK_RotateAct(new SK_CompList(text), 90));
    EXPECT_EQ(text->GetBounds(), before);
    // Equal bounds alone could hide a transformer that happens to change nothing. The null check
    // shows that neither action gave the text one.
    EXPECT_EQ(text->GetGraphic()->GetTransformer(), nullptr);

    CFont* oldFont = text->GetGraphic()->GetFont();
    CFont sans;
    ASSERT_TRUE(sans.CreatePointFont(240, "Sans"));
    // The action is given the font that the shared catalog returns for this description, not the
    // local object. That pointer is what the text must hold afterwards, and undo must bring back
    // exactly the earlier one.
    CFont* big = SK_Document::GetSharedCatalog()->GetFont(&sans);
    ASSERT_NE(big, nullptr);
    document->DoAction(new SK_FontAct(new SK_CompList(text), big));
    EXPECT_EQ(text->GetGraphic()->GetFont(), big);
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(text->GetGraphic()->GetFont(), oldFont);
}

TEST_F(TextTest, ASymbolLabelStaysPutForStructuralEditsAndMovesWithAMove)
{
    auto* label = new SK_SymbolTextComp(new SK_TextGraphic("L1", SK_Document::GetDefaultGraphic()));
    Root()->AddTail(label);
    const CRect before = label->GetBounds();
    // The actions are wrapped in functions so that each is created just before its turn and
    // destroyed at the end of its pass, instead of all of them holding the label at once.
    const std::function<SK_Action*()> ignored[] = {
        [&] { return new SK_CopyAct(new SK_CompList(label)); },  [&] { return new SK_DeleteAct(new SK_CompList(label)); }, [&] { return new SK_CutAct(new SK_CompList(label)); },
        [&] { return new SK_GroupAct(new SK_CompList(label), nullptr); }, [&] { return new SK_FrontAct(new SK_CompList(label)); },
        [&] { return new SK_BackAct(new SK_CompList(label)); },  [&] { return new SK_ScaleAct(new SK_CompList(label), 2, 2, 0); },
    };
    for (const auto& make : ignored) {
        std::unique_ptr<SK_Action> action(make());
        // Interpret is called on the label itself instead of going through DoAction, so only the
        // label's own response is tested and nothing enters the document's history.
        label->Interpret(action.get());
        EXPECT_EQ(label->GetBounds(), before);
    }
    SK_MoveAct move(new SK_CompList(label), 7, 3);
    label->Interpret(&move);
    CRect moved = before;
    moved.OffsetRect(7, 3);
    EXPECT_EQ(label->GetBounds(), moved);
    label->Uninterpret(&move);
    EXPECT_EQ(label->GetBounds(), before);
}

// ---------------------------------------------------------------- records

class TextRecords : public ComponentRecords
{
protected:
    CFont* Font() { return SK_Document::GetDefaultFont(); }
};

TEST_F(TextRecords, GoldenBytesOfTextAndLabel)
{
    SK_TextComp text(new SK_TextGraphic("Hi"));
    text.GetId();
    EXPECT_EQ(Save(text), TextRecord(100));

    // After the text record come three 32-bit values: a zero, then x and y. The -4 shows that the
    // coordinates are signed in this version, and saving the label again must give the same bytes.
    auto label = Read<SK_SymbolTextComp>(Le32(3) + TextRecord(101) + Ints({0, 12, -4}));
    EXPECT_EQ(label->GetPlacement(), CPoint(12, -4));
    EXPECT_EQ(Save(*label), Le32(3) + TextRecord(101) + Le32(0) + Le32(12) + Le32(static_cast<DWORD>(-4)));
}

TEST_F(TextRecords, WriteReadWriteKeepsTextColoursFontAndTransformer)
{
    SK_Catalog* catalog = SK_Document::GetSharedCatalog();
    auto text = std::make_unique<SK_TextComp>("Two\r\nlines");
    text->GetId();
    SK_Graphic* g = text->GetGraphic();
    g->SetFgColor(catalog->GetColor(255, 0, 0));
    g->SetBgColor(catalog->GetColor(0, 0, 255));
    g->Translate(30, 40);
    const Bytes first = Save(*text);
    // The original must be gone before its record is read. While it lived its identifier would be
    // taken, the copy would be given another, and the final byte comparison would fail.
    text.reset();
    auto copy = Read<SK_TextComp>(first);
    EXPECT_STREQ(copy->GetText(), "Two\r\nlines");
    EXPECT_EQ(copy->GetGraphic()->GetFgColor(), catalog->GetColor(255, 0, 0));
    EXPECT_EQ(copy->GetGraphic()->GetFont(), Font());
    EXPECT_EQ(Save(*copy), first);
}

TEST_F(TextRecords, OlderLabelsReadWordCoordinatesOrNone)
{
    // Version 2 stores each coordinate in 16 bits without a sign, so 0xFFF0 is read as 65520 and
    // not as -16.
    auto version2 = Read<SK_SymbolTextComp>(Le32(2) + TextRecord(100) + Le32(0) + Le16(0xFFF0) + Le16(9));
    EXPECT_EQ(version2->GetPlacement(), CPoint(0xFFF0, 9));   // zero-extended words
    EXPECT_STREQ(version2->GetText(), "Hi");
    // Version 1 ends with the text record, so there is no placement to read and it stays at the
    // origin. The identifier differs from the one above because that label is still alive.
    auto version1 = Read<SK_SymbolTextComp>(Le32(1) + TextRecord(102));
    EXPECT_EQ(version1->GetPlacement(), CPoint(0, 0));
    // Base record first, as files without the derived-first flag have it.
    ReadingState(0, 0, 6);
    // Here the order is turned round: the component record, then the text's version and data, then
    // the label's version 3 with its zero, x = 5 and y = 6. The newer form starts with the label's
    // version instead.
    auto baseFirst = Read<SK_SymbolTextComp>(ComponentRecord(103) + Le32(1) + Hex("01 0200") + Bytes{'H', 'i'} +
                                             Hex("00 00 00 00 00") + Le32(3) + Le32(0) + Le32(5) + Le32(6));
    EXPECT_EQ(baseFirst->GetPlacement(), CPoint(5, 6));
}

// ---------------------------------------------------------------- typing in a view

class TextTyping : public TextTest, protected ViewWindow
{
protected:
    // The GUI has to be ready before the base fixture runs, and the window can open only
    // afterwards, once the base has made the view. TearDown goes the other way and closes the
    // window while the view still exists.
    void SetUp() override
    {
        PrepareGui();
        TextTest::SetUp();
        Open(*view, "text");
    }
    void TearDown() override
    {
        Close(*view);
        TextTest::TearDown();
    }

    // Keys typed into the open in-place edit: "\n" is Enter.
    void Type(const char* keys)
    {
        auto* manip = dynamic_cast<SK_TextManip*>(view->GetManipulator());
        ASSERT_NE(manip, nullptr);
        ASSERT_NE(manip->GetEdit(), nullptr);
        QWidget* target = platform::InputWidget(*manip->GetEdit());
        for (const char* k = keys; *k; ++k) {
            const bool enter = *k == '\n';
            // The key code is counted from 'a', so 'c' becomes Key_C. Only lower case letters and
            // "\n" are supported; other characters would get a wrong key code.
            const int key = enter ? Qt::Key_Return : Qt::Key_A + (*k - 'a');
            const QString text = enter ? QStringLiteral("\r") : QString(QChar(*k));
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            // sendEvent delivers the event before it returns, so the event can live on the stack
            // and the edit has handled each key before the next one is sent.
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
        }
    }

    void StartTextTool()
    {
        view->GetCompTool()->SetPrototype(&prototype);
        view->SetTool(view->GetCompTool());
        ASSERT_EQ(view->GetMode(), SK_View::kTextReady);
    }

    // The tool is given the address of this component, so it is a fixture member and lives as long
    // as the test does, not just as long as StartTextTool.
    SK_TextComp prototype{"x"};
};

TEST_F(TextTyping, TypedLinesComeBackWithCarriageReturnsAndCountTheTerminator)
{
    SK_Transformer identity;
    SK_TextManip manip(view.get(), new SK_Transformer(identity), Font(), SK_Document::GetDefaultForegroundColor(),
                       SK_Document::GetDefaultBackgroundColor(), view->GetCompTool());
    SK_Event press;
    press.type = SK_Event::kPress;
    press.point = CPoint(50, 60);
    // The press opens the edit at its point. The manipulator is driven directly here, without the
    // view's tools, so Grasp, the typed keys and Effect have to follow in that order.
    manip.Grasp(press);
    ASSERT_NE(manip.GetEdit(), nullptr);
    // The edit is never smaller than three lines of twenty wide characters.
    CRect client;
    manip.GetEdit()->GetWindowRect(&client);
    EXPECT_GE(client.Height(), 3 * LineHeight());
    EXPECT_GE(client.Width(), Width("mmmmmmmmmmmmmmmmmmmm") - 1);

    QWidget* target = platform::InputWidget(*manip.GetEdit());
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_B, "b"}, {Qt::Key_Return, "\r"}, {Qt::Key_C, "c"}}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(target, &event);
    }
    manip.Effect(press);
    int length = 0;
    const char* typed = manip.GetText(length);
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(typed, "ab\r\nc");
    // Enter is stored as two characters, so the text is a, b, carriage return, line feed and c.
    // With the terminator that makes 6.
    EXPECT_EQ(length, 6);
}

TEST_F(TextTyping, ANewTextIsPastedWhereClickedAndAnUntypedOneCreatesNothing)
{
    StartTextTool();
    user->Click(40, 50, Later());
    EXPECT_EQ(view->GetMode(), SK_View::kTyping);
    Type("ab\nc");
    user->Click(300, 250, Later());   // the next press ends the typing
    ASSERT_EQ(Root()->GetCount(), 1);
    auto* text = dynamic_cast<SK_TextComp*>(Root()->GetTail());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText(), "ab\r\nc");
    float x = 0, y = 0;
    // Mapping (0, 0) through the text's transformer gives the point where the text starts, which
    // must be the click at (40, 50).
    text->GetGraphic()->Transform(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 50);

    StartTextTool();
    user->Click(100, 150, Later());
    user->Click(300, 250, Later());
    // The second round opens an edit and closes it with nothing typed. The count stays at the one
    // text from the first round.
    EXPECT_EQ(Root()->GetCount(), 1);
}

TEST_F(TextTyping, EditingATextInPlaceReplacesItAndEmptyingItDeletesIt)
{
    auto* text = new SK_TextComp("old");
    text->GetGraphic()->Translate(60, 60);
    Root()->AddTail(text);
    const CRect box = text->GetBounds();
    DoubleClick(box.left + 2, box.top + 2);
    ASSERT_EQ(view->GetMode(), SK_View::kEditingInPlace);
    auto* manip = dynamic_cast<SK_TextManip*>(view->GetManipulator());
    ASSERT_NE(manip, nullptr);
    EXPECT_STREQ(manip->GetEdit()->GetWindowText().c_str(), "old");
    CPoint origin;
    manip->GetOrigin(origin);
    EXPECT_EQ(origin, CPoint(60, 60));   // the text's own origin, not the press
    EXPECT_EQ(view->GetSelection()->GetCount(), 0);   // handles hidden while typing
    Type("z");
    user->Click(300, 250, Later());
    // The edited text takes the old one's place, so there is still one component. It is fetched
    // from the root again because it need not be the same object.
    ASSERT_EQ(Root()->GetCount(), 1);
    auto* edited = dynamic_cast<SK_TextComp*>(Root()->GetTail());
    EXPECT_STREQ(edited->GetText(), "zold");   // the caret starts before the text
    EXPECT_EQ(edited->GetBounds().TopLeft(), box.TopLeft());

    DoubleClick(box.left + 2, box.top + 2);
    manip = dynamic_cast<SK_TextManip*>(view->GetManipulator());
    ASSERT_NE(manip, nullptr);
    manip->GetEdit()->SetWindowText("");
    user->Click(300, 250, Later());
    EXPECT_EQ(Root()->GetCount(), 0);
    // Emptying the text removed the component as one undoable step, so a single undo brings it
    // back.
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(Root()->GetCount(), 1);
}

TEST_F(TextTyping, TypingOnASymbolGivesItALabelAndEmptyingTheLabelRemovesIt)
{
    auto* symbol = new SK_SymbolComp("S");
    symbol->AddTail(new BoxComp(100, 100, 160, 140));
    Root()->AddTail(symbol);
    // The point is the centre of the box, and the symbol has no label yet. The double click
    // therefore starts an empty edit for a new label.
    DoubleClick(130, 120);
    ASSERT_EQ(view->GetMode(), SK_View::kEditingInPlace);
    Type("pump");
    user->Click(300, 250, Later());
    ASSERT_NE(symbol->GetLabel(0), nullptr);
    EXPECT_STREQ(symbol->GetLabel(0)->GetText(), "pump");
    // The label has to arrive through the set-text action and not by a direct change to the
    // symbol, otherwise the typing could not be undone.
    EXPECT_NE(dynamic_cast<SK_SetTextAct*>(document->GetGlobal()->GetLastDone(Root())), nullptr);

    const CRect label = symbol->GetLabel(0)->GetBounds();
    DoubleClick(label.left + 2, label.top + 2);
    auto* manip = dynamic_cast<SK_TextManip*>(view->GetManipulator());
    ASSERT_NE(manip, nullptr);
    manip->GetEdit()->SetWindowText("");
    user->Click(300, 250, Later());
    EXPECT_EQ(symbol->GetLabel(0), nullptr);
    document->GetGlobal()->Undo(Root(), 1);
    ASSERT_NE(symbol->GetLabel(0), nullptr);
    EXPECT_STREQ(symbol->GetLabel(0)->GetText(), "pump");
}
