// Symbols: which child is the label and how labels are set, container moves, scaling that keeps
// the label's size, the set-text action, labels cut, copied, pasted and erased, the symbol
// record and symbol files, and the paths symbols load from.
#include "edit_fixtures.h"
#include "record_fixtures.h"

#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKITEM.h"
#include "diagram/SYMCOMP.h"
#include "diagram/TEXTACT.h"
#include "diagram/TEXTCOMP.h"

#include "platform/afxres.h"
#include "platform/carchive.h"
#include "platform/cmdtarget.h"
#include "platform/winapp.h"
#include "tests/unique_temp_folder.h"

#include <filesystem>
#include <fstream>

namespace {

using archive_test::Bytes;
using archive_test::Hex;
using archive_test::Load;
using archive_test::Store;
using archive_test::operator+;

using record_bytes::Le32;

// Each call makes a fresh label that has no parent yet, built on the document's default graphic.
// Whoever calls it must give it to a composite or delete it.
SK_SymbolTextComp* NewLabel(const char* text)
{
    return new SK_SymbolTextComp(new SK_TextGraphic(text, SK_Document::GetDefaultGraphic()));
}

class SymbolTest : public EditTest
{
protected:
    // The GUI application has to exist before the base fixture starts building its document and
    // view, so the call comes ahead of EditTest::SetUp.
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        EditTest::SetUp();
    }

    // A symbol of one box at (x, y) .. (x + 40, y + 30) on top of the root, with a label below
    // the box when the text is given.
    SK_SymbolComp* Symbol(const std::string& name, int x, int y, const char* label = nullptr)
    {
        // The box goes in first and the label last. Tests rely on this order: GetHead() is the
        // box, and the label is the topmost child, the only place where GetLabel looks.
        auto* symbol = new SK_SymbolComp(name.c_str());
        symbol->AddTail(new BoxComp(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 40),
                                    static_cast<float>(y + 30)));
        Root()->AddTail(symbol);
        names[symbol] = name;
        if (label)
            symbol->SetLabelText(label, CPoint(0, 35));
        return symbol;
    }

    void Select(std::initializer_list<SK_Component*> components)
    {
        // The old selection is dropped first, so an action built from the view afterwards sees
        // exactly the components listed, in the order given.
        SK_Selection* selection = view->GetSelection();
        selection->Clear();
        for (SK_Component* c : components)
            selection->AddTail(c);
    }
};

} // namespace

TEST_F(SymbolTest, TheLabelIsTheTopmostChildOnlyWhenItIsASymbolText)
{
    SK_SymbolComp symbol;
    EXPECT_EQ(symbol.GetLabel(0), nullptr);
    auto* first = NewLabel("A");
    symbol.AddTail(first);
    symbol.AddTail(new BoxComp(0, 0, 10, 10));
    EXPECT_EQ(symbol.GetLabel(0), nullptr);   // a label lower down does not count
    symbol.SetLabel(nullptr, 0);              // nothing to remove
    EXPECT_EQ(symbol.GetCount(), 2);

    auto* second = NewLabel("B");
    symbol.SetLabel(second, 0);   // becomes the new topmost child
    EXPECT_EQ(symbol.GetLabel(0), second);
    EXPECT_EQ(symbol.GetCount(), 3);
    auto* third = NewLabel("C");
    symbol.SetLabel(third, 0);    // replaces it; the old one leaves the children, not deleted
    EXPECT_EQ(symbol.GetLabel(0), third);
    EXPECT_EQ(symbol.GetCount(), 3);
    EXPECT_EQ(second->GetParent(), nullptr);
    delete second;
    // The children are now the first label, the box and the third label. Taking the third off
    // leaves the box on top, so GetLabel returns null again although the first label is still a
    // child at the bottom.
    symbol.SetLabel(nullptr, 0);
    EXPECT_EQ(symbol.GetLabel(0), nullptr);
    delete third;
}

TEST_F(SymbolTest, SetLabelTextPlacesTheLabelAtTheOffsetAndEmptyTextDeletesIt)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Feed");
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetText(), "Feed");
    // The offset counts from the top left corner of the box's bounds, not from the root's origin.
    // The box is 30 high, so an offset of 35 puts the label just below it.
    CPoint expected = symbol->GetHead()->GetBounds().TopLeft();
    expected.Offset(0, 35);
    EXPECT_EQ(label->GetBounds().TopLeft(), expected);
    // A second text replaces the label rather than adding one, so the count stays at two: the box
    // and its label.
    symbol->SetLabelText("Product", CPoint(0, 35));
    EXPECT_STREQ(symbol->GetLabel(0)->GetText(), "Product");
    EXPECT_EQ(symbol->GetCount(), 2);
    symbol->SetLabelText(nullptr, CPoint(0, 0));
    EXPECT_EQ(symbol->GetLabel(0), nullptr);
    EXPECT_EQ(symbol->GetCount(), 1);
}

TEST_F(SymbolTest, AContainerMoveCarriesWhatLiesWithinIt)
{
    SK_SymbolComp* container = Symbol("C", 0, 0);
    container->GetHead()->GetGraphic()->Scale(5, 5, 0, 0);   // 0, 0 .. 200, 150
    auto* inside = new SK_TextComp("in");
    inside->GetGraphic()->Translate(20, 20);
    Root()->AddTail(inside);
    BoxComp* across = Box("X", 190);   // 190 .. 200 lies within; a wider one would not
    // Scaling by 3 about x = 190 holds the left edge and stretches the width from 10 to 30. The
    // right edge at 220 then passes the container's at 200, which makes this box the
    // counterexample for the second move.
    across->GetGraphic()->Scale(3, 1, 190, 0);   // now 190 .. 220: overlaps only
    const CRect insideBefore = inside->GetBounds(), acrossBefore = across->GetBounds();

    Select({container});
    document->DoAction(new SK_MoveAct(view.get(), 10, 5));
    EXPECT_EQ(inside->GetBounds(), insideBefore);   // only the selection moves
    // Undoing puts the container back at 0, 0 .. 200, 150, so the second move starts from the same
    // layout and differs only in the container flag.
    document->GetGlobal()->Undo(Root(), 1);
    CRect expected = insideBefore;
    expected.OffsetRect(10, 5);

    container->SetContainer(1);
    Select({container});
    document->DoAction(new SK_MoveAct(view.get(), 10, 5));
    EXPECT_EQ(inside->GetBounds(), expected);
    EXPECT_EQ(across->GetBounds(), acrossBefore);
    // The text was never selected, yet a single undo step has to bring it back, so the move must
    // have recorded what the container carried along.
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(inside->GetBounds(), insideBefore);
}

TEST_F(SymbolTest, ScalingKeepsTheLabelsSizeAndUndoRestoresIt)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Label");
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    const CSize labelSize = label->GetBounds().Size();
    const CRect symbolBefore = symbol->GetHead()->GetBounds();
    document->DoAction(new SK_ScaleAct(new SK_CompList(symbol), 2, 2, 0));
    EXPECT_GT(symbol->GetHead()->GetBounds().Width(), symbolBefore.Width());
    // The symbol's box grows while the label may differ by one unit at most. The bounds are whole
    // numbers, so the scaled label can round differently from the original.
    EXPECT_NEAR(label->GetBounds().Width(), labelSize.cx, 1);
    EXPECT_NEAR(label->GetBounds().Height(), labelSize.cy, 1);
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(symbol->GetHead()->GetBounds(), symbolBefore);
    // The label's own transformer is back to a plain translation where it was.
    EXPECT_EQ(label->GetBounds().Size(), labelSize);
    // The diagonal starts at 1 because a graphic may have no transformer at all, which counts as
    // unscaled. GetMatrix overwrites the values when there is one; the other four are only filled
    // in and not compared.
    float a00 = 1, a01, a10, a11 = 1, tx, ty;
    if (const SK_Transformer* t = label->GetGraphic()->GetTransformer())
        t->GetMatrix(a00, a01, a10, a11, tx, ty);
    EXPECT_NEAR(a00, 1, 1e-5);
    EXPECT_NEAR(a11, 1, 1e-5);
}

TEST_F(SymbolTest, SetTextActionGivesAndTakesTheLabelUndoably)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Old");
    SK_SymbolTextComp* old = symbol->GetLabel(0);
    auto* action = new SK_SetTextAct(symbol, "New");
    // The action needs the view because carrying it out also selects the new label, which is
    // checked below.
    action->SetView(view.get());
    document->DoAction(action);
    ASSERT_NE(symbol->GetLabel(0), nullptr);
    EXPECT_STREQ(symbol->GetLabel(0)->GetText(), "New");
    // The action keeps the replaced label itself, not just its text. Undo therefore puts the same
    // object back, and the test can compare pointers.
    EXPECT_EQ(action->GetOldText(), old);
    EXPECT_TRUE(view->GetSelection()->Includes(symbol->GetLabel(0)));
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(symbol->GetLabel(0), old);

    // A clone shares the labels and owns neither: both may be destroyed.
    std::unique_ptr<SK_Action> clone(action->Clone());
    // The clone is destroyed while the undone action still refers to the same two labels. If the
    // clone deleted either of them, ClearHistory would delete the new one twice, or the symbol
    // would be left with a dangling old one.
    clone.reset();
    document->GetGlobal()->ClearHistory(nullptr);   // the unexecuted action deletes its new label
    EXPECT_EQ(symbol->GetLabel(0), old);
}

TEST_F(SymbolTest, ALabelCutAlonePastesWhereItWasAndUndoGivesItBack)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Cut me");
    SK_SymbolTextComp* label = symbol->GetLabel(0);
    // The place is read before the cut, because the label has left its symbol by the time the
    // pasted text is compared with it.
    const CPoint where = label->GetBounds().TopLeft();
    Select({label});
    Command(ID_EDIT_CUT);   // cut
    EXPECT_EQ(symbol->GetLabel(0), nullptr);
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(symbol->GetLabel(0), label);

    Select({label});
    Command(ID_EDIT_CUT);
    Command(ID_EDIT_PASTE);   // paste: a free text at the label's place
    auto* pasted = dynamic_cast<SK_TextComp*>(Root()->GetTail());
    ASSERT_NE(pasted, nullptr);
    // Outside a symbol the text must not stay a label, so the paste yields a plain SK_TextComp.
    // The first cast accepts the text and this one makes sure it is not the label type.
    EXPECT_EQ(dynamic_cast<SK_SymbolTextComp*>(pasted), nullptr);
    EXPECT_STREQ(pasted->GetText(), "Cut me");
    EXPECT_EQ(pasted->GetBounds().TopLeft(), where);
}

TEST_F(SymbolTest, CopyingALabelAloneCopiesAFreeTextAtItsPlace)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Copy me");
    const CPoint where = symbol->GetLabel(0)->GetBounds().TopLeft();
    Select({symbol->GetLabel(0)});
    SK_CopyAct copy(view.get());
    // The action is never carried out here. TakeSelection alone fills its component list, and that
    // is where the label turns into free text.
    copy.TakeSelection();
    ASSERT_EQ(copy.GetCompList()->GetCount(), 1);
    auto* text = copy.GetCompList()->GetHeadComponent();
    EXPECT_EQ(dynamic_cast<SK_SymbolTextComp*>(text), nullptr);
    EXPECT_EQ(text->GetBounds().TopLeft(), where);
    EXPECT_EQ(symbol->GetLabel(0)->GetParent(), symbol);   // the label stays
}

TEST_F(SymbolTest, ErasingTwoSymbolsAndAThirdsLabelLogsTwoActions)
{
    SK_SymbolComp* a = Symbol("A", 0, 0);
    SK_SymbolComp* b = Symbol("B", 100, 0);
    SK_SymbolComp* c = Symbol("C", 200, 0, "Third");
    SK_SymbolTextComp* label = c->GetLabel(0);
    Select({a, b, label});
    Command(ID_EDIT_CLEAR);
    // The two symbols go in one action and the label in another. The label's action is logged
    // last, so a single undo gives the label back.
    EXPECT_EQ(Done(), 2u);
    EXPECT_EQ(Root()->GetCount(), 1);
    EXPECT_EQ(c->GetLabel(0), nullptr);
    document->GetGlobal()->Undo(Root(), 1);
    EXPECT_EQ(c->GetLabel(0), label);
}

TEST_F(SymbolTest, APressOnTheLabelPicksTheLabel)
{
    SK_SymbolComp* symbol = Symbol("S", 100, 50, "Pick");
    const CRect labelBox = symbol->GetLabel(0)->GetBounds();
    EXPECT_EQ(view->HitComponent(CPoint(labelBox.left + 2, labelBox.top + 2)), symbol->GetLabel(0));
    // The point (110, 60) lies inside the box at (100, 50) .. (140, 80). A hit there yields the
    // whole symbol and not its BoxComp child; of the two children only the label can be picked by
    // itself.
    EXPECT_EQ(view->HitComponent(CPoint(110, 60)), symbol);
}

TEST_F(SymbolTest, OpeningAnItemFreesTheLabelsLyingAtTheTop)
{
    auto* label = NewLabel("Loose");
    label->SetPlacement(CPoint(30, 40));
    Root()->AddTail(label);
    SK_CompItem item(document.get(), nullptr);
    // OnShow swaps the loose label for a free text at the same placement. The count stays at one,
    // so it is a replacement, and the old label pointer is not used after this call.
    item.OnShow();
    ASSERT_EQ(Root()->GetCount(), 1);
    auto* text = Root()->GetTail();
    EXPECT_EQ(dynamic_cast<SK_SymbolTextComp*>(text), nullptr);
    EXPECT_EQ(text->GetBounds().TopLeft(), CPoint(30, 40));
}

// ---------------------------------------------------------------- records and files

class SymbolFiles : public SymbolTest
{
protected:
    void SetUp() override
    {
        // Identifiers are part of the records, so a fixed seed makes the stored bytes predictable.
        // It is set before the base fixture creates components and, being static, has to be reset
        // in TearDown.
        SK_Component::SetIdSeedSource([](const SK_Component*) { return std::uintptr_t{100}; });
        SymbolTest::SetUp();
        std::filesystem::create_directories(folder / "with.dot");
    }
    void TearDown() override
    {
        SymbolTest::TearDown();
        SK_Component::SetIdSeedSource(nullptr);
    }

    // A symbol file of a rectangle and a label, container flag set.
    void WriteSymbolFile(const std::filesystem::path& path)
    {
        // The file is written by a real symbol document, so it has the form OnSaveDocument
        // produces. A failing ASSERT leaves only this helper; the calling test runs on.
        SK_SymbolDocument symbolDocument;
        ASSERT_TRUE(symbolDocument.OnNewDocument());
        auto* root = dynamic_cast<SK_SymbolComp*>(symbolDocument.GetRoot());
        ASSERT_NE(root, nullptr);
        root->AddTail(new SK_RectComp(RECT{0, 0, 40, 30}, nullptr));
        root->AddTail(NewLabel("Tank"));
        root->SetContainer(1);
        ASSERT_TRUE(symbolDocument.OnSaveDocument(path.c_str()));
    }

    UniqueTempFolder m_folder{"velmar-symbols"};
    // This reference is bound to the member above. Members are initialised in declaration order,
    // so m_folder has to stay first.
    const std::filesystem::path& folder = m_folder.Root();
};

TEST_F(SymbolFiles, GoldenBytesAndRoundTripOfTheRecord)
{
    SK_SymbolComp symbol("Pump");
    symbol.SetContainer(1);
    symbol.GetId();
    const Bytes written = Store([&](CArchive& ar) { symbol.Serialize(ar); });
    const Bytes composite = Store([&](CArchive& ar) { symbol.SK_Composite::Serialize(ar); });
    // The record is the version, the composite's own record, the container byte and the name,
    // whose length 4 is stored as the little-endian word 0400. The composite part comes from the
    // base class, so only what the symbol adds is pinned here.
    EXPECT_EQ(written, Le32(2) + composite + Hex("01") + Hex("01 0400") + Hex("50756d70"));   // "Pump"

    SK_SymbolComp copy;
    Load(written, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(copy.GetName(), CString("Pump"));
    EXPECT_EQ(copy.IsContainer(), 1);
}

TEST_F(SymbolFiles, AVersionOneRecordCarriesItsIdentifierAndADuplicateIsRenumbered)
{
    SK_SymbolComp holder("Holder");
    const int taken = holder.GetId();
    SK_SymbolComp source("Old");
    const Bytes composite = Store([&](CArchive& ar) { source.SK_Composite::Serialize(ar); });
    // A version 1 record has the identifier as four extra bytes between the composite record and
    // the container byte. Holder is still alive with that number, so the symbol being read has to
    // take another one.
    const Bytes record = Le32(1) + composite + Le32(static_cast<DWORD>(taken)) + Hex("00") + Hex("01 0300") + Bytes{'O', 'l', 'd'};
    SK_SymbolComp read;
    Load(record, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_NE(read.GetId(), taken);
    EXPECT_EQ(holder.GetId(), taken);
    EXPECT_EQ(read.GetName(), CString("Old"));
}

TEST_F(SymbolFiles, LoadSymbolTakesTheFilesChildrenAndKeepsTheGivenName)
{
    WriteSymbolFile(folder / "with.dot" / "tank.sym");
    SK_SymbolComp symbol;
    const std::string name = (folder / "with.dot" / "tank").string();   // a dot in a folder only
    ASSERT_EQ(symbol.LoadSymbol(name.c_str()), 1);
    EXPECT_EQ(symbol.GetName(), CString(name.c_str()));
    EXPECT_EQ(symbol.GetCount(), 2);
    EXPECT_EQ(symbol.IsContainer(), 1);
    ASSERT_NE(symbol.GetLabel(0), nullptr);
    EXPECT_STREQ(symbol.GetLabel(0)->GetText(), "Tank");
    // The children come out of a file written by a document, but the loaded symbol must not end up
    // belonging to one.
    EXPECT_EQ(symbol.GetDocument(), nullptr);

    SK_SymbolComp missing;
    EXPECT_EQ(missing.LoadSymbol((folder / "none").c_str()), 0);
    EXPECT_EQ(missing.GetCount(), 0);
}

TEST_F(SymbolFiles, PathsOfSymbolFiles)
{
    const std::string f = folder.string();
    std::ofstream(folder / "upper.SYM") << "x";
    std::ofstream(folder / "lower.sym") << "x";
    // The files hold only "x", since just the path is worked out and nothing is parsed. No tank
    // file exists in this test, so its row shows the result when nothing is found: the name with
    // ".SYM" appended.
    struct Case
    {
        std::string name, path;
    } files[] = {
        {f + "/lower", f + "/lower.sym"},             // ".SYM" appended, found under its case
        {f + "/upper", f + "/upper.SYM"},
        {f + "\\lower", f + "/lower.sym"},            // a backslash separates too
        {f + "/with.dot/tank", f + "/with.dot/tank.SYM"},
        {f + "/lower.sym", f + "/lower.sym"},         // a dot in the file name: as given
    };
    for (const Case& c : files)
        EXPECT_EQ(sk_symbol_file_of(c.name), c.path) << c.name;

    // A plain name gets the folder in front and ".sym" behind. An empty name, one with either
    // separator, or one with two dots in a row anywhere gives an empty path, so even "x..y" is
    // refused.
    struct NameCase
    {
        std::string name, path;
    } names[] = {
        {"Pump", f + "/Pump.sym"}, {"", ""}, {"..", ""}, {"a/b", ""}, {"a\\b", ""}, {"x..y", ""},
    };
    for (const NameCase& c : names)
        EXPECT_EQ(sk_symbol_path(f, c.name), c.path) << c.name;
}

TEST_F(SymbolFiles, ToggleContainerCommandTwiceLeavesTheFlag)
{
    SK_SymbolDocument symbolDocument;
    ASSERT_TRUE(symbolDocument.OnNewDocument());
    auto* root = dynamic_cast<SK_SymbolComp*>(symbolDocument.GetRoot());
    ASSERT_NE(root, nullptr);
    symbolDocument.OnCmdMsg(ID_DIAGRAM_TOGGLE_CONTAINER, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(root->IsContainer(), 1);
    // The command's check mark has to follow the flag, so the state is queried between the two
    // toggles, while the flag is 1.
    EXPECT_EQ(platform::QueryCommandState(symbolDocument, ID_DIAGRAM_TOGGLE_CONTAINER).check, 1);
    symbolDocument.OnCmdMsg(ID_DIAGRAM_TOGGLE_CONTAINER, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(root->IsContainer(), 0);
}

TEST_F(SymbolFiles, ASymbolFileReadsBackAsASymbolAndWritesTheSameBytes)
{
    const std::filesystem::path first = folder / "first.sym", second = folder / "second.sym";
    WriteSymbolFile(first);
    SK_SymbolDocument reread;
    ASSERT_TRUE(reread.OnOpenDocument(first.c_str()));
    auto* root = dynamic_cast<SK_SymbolComp*>(reread.GetRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->IsContainer(), 1);
    ASSERT_NE(root->GetLabel(0), nullptr);
    ASSERT_TRUE(reread.OnSaveDocument(second.c_str()));
    // Binary mode keeps the stream from translating line ends, which could hide a difference.
    // Comparing whole files also covers fields that no check above reads.
    const auto bytesOf = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytesOf(first), bytesOf(second));
}
