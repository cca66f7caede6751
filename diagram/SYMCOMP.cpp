/*
 * Implements a diagram symbol, a composite that may end in a text label, and the document type
 * whose root is such a symbol. Labels are found by position from the tail and by class, so the
 * order of the children matters throughout. Interpret and Uninterpret handle label changes
 * themselves, take along what lies on a container, and counter a scale so that the text keeps its
 * size; the rest goes to the composite. Manipulators are passed on to the label when the tool or
 * the pointer is meant for it.
 */
#include "diagram/SYMCOMP.h"

#include "diagram/SKPALETTE.h"

#include "diagram/ALIGNACT.h"
#include "diagram/COMPKIND.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRCOMP.h"
#include "diagram/GRMATRIX.h"
#include "diagram/READCTX.h"
#include "diagram/SHAPEARC.h"
#include "diagram/SHAPEMAN.h"
#include "diagram/SKITEM.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"
#include "diagram/TEXTACT.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/TEXTMANIP.h"
#include "diagram/TOOL.h"

#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/cmdtarget.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

IMPLEMENT_SERIAL(SK_SymbolComp, SK_Composite, 0)
IMPLEMENT_SERIAL(SK_SymbolDocument, SK_Document, 0)

namespace {

constexpr int kSymbolVersion = 2;

SK_SymbolTextComp* AsLabel(SK_Component* component)
{
    // The class test must come before the static_cast: a child of another class gives null, not a
    // wrongly typed pointer.
    return sk_is_kind_of(component, kSymbolTextCompClass) ? static_cast<SK_SymbolTextComp*>(component) : nullptr;
}

template <typename T>
T* SymbolActionAs(SK_Action* action)
{
    return dynamic_cast<T*>(action);
}

// Scales a graphic by (sx, sy) about the anchor of gravity code 0.
void ScaleAboutTopLeft(SK_Graphic* graphic, float sx, float sy)
{
    // The anchor is read before scaling and serves as the fixed point, so that corner stays put:
    // at 0.5 a 40 by 20 box becomes 20 by 10 from the same corner.
    float x = 0, y = 0;
    graphic->GetAnchorPoint(0, x, y);
    graphic->Scale(sx, sy, x, y);
}

SK_Composite* RootOfView(SK_View* view) { return view ? view->GetRoot() : nullptr; }

std::string WithSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal reads b as far as a is long.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// ---------------------------------------------------------------- paths

std::string sk_symbol_path(const std::string& folder, const std::string& name)
{
    // Accepts a bare name only; an empty name, a separator or ".." gives an empty string, which
    // the caller must test for. "pump" becomes pump.sym in the folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
        return {};
    return (std::filesystem::path(WithSlashes(folder)) / (name + ".sym")).string();
}

std::string sk_symbol_file_of(const std::string& name)
{
    std::string path = WithSlashes(name);
    // The dot is sought in the last part of the path only: "v1.2/pump" still gets the suffix,
    // while "pump.old" is left as it is.
    const std::size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (fileName.find('.') == std::string::npos)
        path += ".SYM";
    std::error_code error;
    const std::filesystem::path wanted(path);
    if (std::filesystem::exists(wanted, error))
        return path;
    // The exact spelling was not found. Where file names are case-sensitive, the folder may still
    // hold one that differs in case only, such as pump.sym for pump.SYM.
    const std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : std::filesystem::path(".");
    const std::string wantedName = wanted.filename().string();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (SameIgnoringCase(it->path().filename().string(), wantedName) && it->is_regular_file(error))
            return wanted.has_parent_path() ? (folder / it->path().filename()).string() : it->path().filename().string();
    // Without a match the completed path is still answered, and the caller's attempt to open it
    // shows that the file is missing.
    return path;
}

// ---------------------------------------------------------------- SK_SymbolComp

SK_SymbolComp::SK_SymbolComp(const char* name) : m_name(name ? name : "") {}

SK_SymbolComp::SK_SymbolComp(const SK_Graphic* graphic, const char* name) : SK_Composite(graphic), m_name(name ? name : "") {}

SK_Component* SK_SymbolComp::Clone()
{
    auto* copy = new SK_SymbolComp(GetGraphic(), m_name.c_str());
    copy->m_container = m_container;
    // Cloning in order keeps the label at the tail, where GetLabel looks for it in the copy. A
    // child whose Clone answers null is left out.
    for (POSITION pos = GetHeadPosition(); pos;)
        if (SK_Component* child = GetNext(pos)->Clone())
            copy->AddTail(child);
    return copy;
}

void SK_SymbolComp::Serialize(CArchive& ar)
{
    // The fields must be written in the order in which they are read below. The identifier is not
    // written, as version 2 has none.
    if (ar.IsStoring()) {
        ar << kSymbolVersion;
        SK_Composite::Serialize(ar);
        ar << static_cast<BYTE>(m_container ? 1 : 0);
        WriteSharedString(m_name.c_str(), ar);
        return;
    }
    const bool sixteenBit = SK_ReadContext::Of(ar).IsSixteenBitFile();
    const int version = sk_read_derived_opening(ar, [&] { SK_Composite::Serialize(ar); }, kSymbolVersion);
    // Sixteen-bit files and version 1 hold an identifier between the composite's record and the
    // container flag. Reading it from a version 2 file would shift the flag and the name.
    if (sixteenBit || version == 1) {
        ar >> m_identifier;
        CheckIdentifier();
    }
    // The flag is two bytes wide in a sixteen-bit file and one byte otherwise. Reading the wrong
    // width would make the name start at the wrong byte.
    if (sixteenBit) {
        WORD flag = 0;
        ar >> flag;
        m_container = flag;
    } else {
        BYTE flag = 0;
        ar >> flag;
        m_container = flag;
    }
    // The array read belongs to this method and is freed on return; null becomes an empty name.
    const std::unique_ptr<char[]> name(ReadSharedString(ar));
    m_name = name ? name.get() : "";
}

int SK_SymbolComp::LoadSymbol(const char* name)
{
    if (!name)
        return 0;
    const std::string path = sk_symbol_file_of(name);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    // The temporary document owns what it reads and goes away on return, so the graphic and the
    // children are copied out of it below.
    auto document = std::make_unique<SK_SymbolDocument>();
    if (!document->OnOpenDocument(path.c_str()))
        return 0;
    SK_Composite* root = document->GetRoot();
    if (!root)
        return 0;
    // The name is kept as the caller gave it, not as the path found for it.
    SetName(name);
    SetDocument(nullptr);
    if (!root->GetGraphic())
        return 0;
    // The old children are deleted only after the last check that can fail, so a failed load
    // leaves them in place.
    while (!IsEmpty())
        delete RemoveHead();
    (void)SetGraphic(new SK_CompGraphic(root->GetGraphic()));
    // Only a symbol as root supplies the flag; with a plain composite the present value stays.
    if (auto* symbol = dynamic_cast<SK_SymbolComp*>(root))
        m_container = symbol->IsContainer();
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (SK_Component* child = root->GetNext(pos)->Clone())
            AddTail(child);
    return 1;
}

SK_SymbolTextComp* SK_SymbolComp::GetLabel(int n)
{
    // Counts from the tail: with five children, n = 0 looks at index 4 and n = 1 at index 3. An
    // empty symbol gives index -1 and so null, and a child there that is no label gives null too.
    const INT_PTR index = GetCount() - n - 1;
    if (n < 0 || index < 0)
        return nullptr;
    return AsLabel(GetAt(FindIndex(index)));
}

void SK_SymbolComp::SetLabel(SK_SymbolTextComp* label, int n)
{
    // Steps back over up to n labels at the tail and stops at the first child that is none. For a
    // shape followed by labels A and B, n = 1 passes B and stops at A.
    POSITION pos = GetTailPosition();
    int passed = 0;
    while (pos && passed < n && AsLabel(GetAt(pos))) {
        GetPrev(pos);
        ++passed;
    }
    // Label n exists and is replaced or unlinked here, but not deleted: the caller keeps or
    // deletes the old one and must fetch it beforehand.
    if (pos && passed == n && AsLabel(GetAt(pos))) {
        if (label)
            SetAt(pos, label);
        else
            RemoveAt(pos);
        return;
    }
    if (!label)
        return;
    // Label n does not exist yet. For a shape followed by label A, n = 1 passes A, stops at the
    // shape and inserts after it, so A stays label 0 and the new one becomes label 1. In an empty
    // symbol the label becomes the only child.
    if (!pos)
        AddTail(label);
    else if (passed == n)
        InsertAfter(pos, label);
    else
        InsertBefore(pos, label);
}

void SK_SymbolComp::SetLabelText(const char* text, const CPoint& offset)
{
    // Read before the label changes, so that the offset is measured from the symbol as it was.
    const CRect before = GetBounds();
    SK_SymbolTextComp* old = GetLabel(0);
    const bool empty = !text || !*text;
    if (empty) {
        if (old) {
            SetLabel(nullptr, 0);
            delete old;
        }
        return;
    }
    // The old label's graphic supplies the state of the new one, so the old label must live until
    // the new one is built.
    const SK_Graphic* state = old ? old->GetGraphic() : SK_Document::GetDefaultGraphic();
    auto* label = new SK_SymbolTextComp(new SK_TextGraphic(text, state));
    SetLabel(label, 0);
    delete old;
    SK_Graphic* g = label->GetGraphic();
    // The document's font and colours override the state taken over above, each only where the
    // document has one set.
    if (SK_Document* document = GetDocument()) {
        if (document->GetFont())
            g->SetFont(document->GetFont());
        if (document->GetForegroundColor())
            g->SetFgColor(document->GetForegroundColor());
        if (document->GetBackgroundColor())
            g->SetBgColor(document->GetBackgroundColor());
    }
    // The label is also subject to the symbol's own scale and gets the inverse: in a symbol scaled
    // by 2, the label's 0.5 brings the text back to its normal size.
    float sx = 1, sy = 1;
    GetGraphic()->GetScale(sx, sy);
    ScaleAboutTopLeft(g, 1 / sx, 1 / sy);
    // Measured after the scaling, which changes the bounds. With before.left 100, offset.x 10 and
    // now.left 30 the label moves by 80, which puts its left edge at 110.
    const CRect now = label->GetBounds();
    label->MoveBy(static_cast<float>(before.left + offset.x - now.left), static_cast<float>(before.top + offset.y - now.top));
    Update();
    if (SK_Document* document = GetDocument())
        document->UpdateAll();
}

void SK_SymbolComp::ScaleLabel(float sx, float sy)
{
    SK_SymbolTextComp* label = GetLabel(0);
    if (!label || !label->GetText() || !label->GetGraphic())
        return;
    ScaleAboutTopLeft(label->GetGraphic(), sx, sy);
}

std::vector<SK_Component*> SK_SymbolComp::CarriedComponents(SK_Action* action, const CRect& bounds)
{
    std::vector<SK_Component*> carried;
    SK_Composite* root = RootOfView(action->GetView());
    if (!root)
        return carried;
    // The selection answered by AllWithin belongs to this method and is deleted on return; its
    // components stay in the diagram.
    const std::unique_ptr<SK_Selection> within(root->AllWithin(bounds));
    if (!within)
        return carried;
    SK_CompList* list = action->GetCompList();
    SK_SymbolTextComp* label = GetLabel(0);
    for (POSITION pos = within->GetHeadPosition(); pos;) {
        SK_Component* component = within->GetNextComponent(pos);
        // Leaves out the symbol and its label, whatever is not a direct child of the root, and
        // what the action already lists, since a listed component would otherwise be shifted
        // twice.
        if (component == this || component == label || component->GetParent() != root || (list && list->Includes(component)))
            continue;
        carried.push_back(component);
    }
    return carried;
}

void SK_SymbolComp::Interpret(SK_Action* action)
{
    if (!action)
        return;
    if (SymbolActionAs<SK_SetTextAct>(action)) {
        InterpretSetText(action);
        return;
    }
    if (SymbolActionAs<SK_MoveAct>(action) && m_container) {
        // The list must be there before the search, because CarriedComponents skips what it
        // already holds.
        action->TakeSelection();
        // These are the bounds at the old place; the symbol itself moves only in the composite's
        // Interpret at the end.
        CRect bounds;
        GetGraphic()->GetBoundsRect(bounds);
        if (SK_CompList* list = action->GetCompList())
            for (SK_Component* component : CarriedComponents(action, bounds)) {
                // A carried component may be a container itself and then takes this same branch
                // for what lies on it.
                list->AddHead(component);
                component->Interpret(action);
            }
    } else if (SymbolActionAs<SK_AlignAct>(action)) {
        // The bounds are kept before aligning because the offset is known only afterwards, from
        // the SK_MoveData stored for this symbol.
        CRect bounds;
        GetGraphic()->GetBoundsRect(bounds);
        SK_Composite::Interpret(action);
        auto* offset = dynamic_cast<SK_MoveData*>(action->GetData(this));
        SK_CompList* list = action->GetCompList();
        if (!offset || !list)
            return;
        float dx, dy;
        offset->GetOffset(dx, dy);
        for (SK_Component* component : CarriedComponents(action, bounds)) {
            list->AddHead(component);
            // Shifted directly by the symbol's offset: interpreting the action would align the
            // component on its own account instead of keeping its place on the symbol.
            component->GetGraphic()->Translate(dx, dy);
            // The carried component keeps the offset, so that undoing the align brings it back.
            action->SetData(component, new SK_MoveData(dx, dy));
            component->Update();
        }
        return;
    } else if (auto* scale = SymbolActionAs<SK_ScaleAct>(action)) {
        SK_Composite::Interpret(action);
        float sx, sy;
        scale->GetFactors(sx, sy);
        // The symbol has just grown by sx and sy, so its label shrinks by the same: 2 times 0.5
        // leaves the text size unchanged.
        ScaleLabel(1 / sx, 1 / sy);
        Update();
        // The composite has already interpreted the action; going on to the call at the end would
        // scale the symbol twice.
        return;
    }
    SK_Composite::Interpret(action);
}

void SK_SymbolComp::Uninterpret(SK_Action* action)
{
    if (!action)
        return;
    if (SymbolActionAs<SK_SetTextAct>(action)) {
        UninterpretSetText(action);
        return;
    }
    if (auto* scale = SymbolActionAs<SK_ScaleAct>(action)) {
        SK_Composite::Uninterpret(action);
        float sx, sy;
        scale->GetFactors(sx, sy);
        // Reverses the label's part of the scale: Interpret multiplied by 1 / sx, so multiplying
        // by sx restores it.
        ScaleLabel(sx, sy);
        Update();
        return;
    }
    SK_Composite::Uninterpret(action);
}

void SK_SymbolComp::InterpretSetText(SK_Action* action)
{
    auto* setText = static_cast<SK_SetTextAct*>(action);
    SK_View* view = action->GetView();
    SK_Selection* selection = view ? view->GetSelection() : nullptr;
    // Cleared first, so that the old label does not stay selected once it has left the symbol.
    if (selection)
        selection->Clear();
    SK_SymbolTextComp* old = GetLabel(0);
    // Keeps the old label, or null if there was none, for UninterpretSetText to put back.
    action->SetData(this, new SK_VoidData(old));
    SK_SymbolTextComp* label = setText->GetTextComp();
    // Only a first label is fitted to the symbol; one that replaces another is taken as it comes.
    if (label && !old && label->GetGraphic()) {
        SK_Graphic* g = label->GetGraphic();
        float minX, minY, maxX, maxY;
        g->GetBounds(minX, minY, maxX, maxY);
        // As a child the label also goes through the symbol's transformation, so its corner is
        // mapped back through the inverse and becomes its own translation. In a symbol shifted by
        // (100, 50), a corner at (130, 70) becomes (30, 20).
        SK_Transformer total;
        GetGraphic()->GetTotalTransformation(total);
        float x = minX, y = minY;
        (void)total.InvTransform(minX, minY, x, y);
        (void)g->SetTransformer(nullptr);
        g->Translate(x, y);
        float sx = 1, sy = 1;
        GetGraphic()->GetScale(sx, sy);
        ScaleAboutTopLeft(g, 1 / sx, 1 / sy);
    }
    if (old)
        old->Update();
    SetLabel(label, 0);
    // When the label is removed, the symbol itself is selected in its place.
    SK_Component* selected = label ? static_cast<SK_Component*>(label) : this;
    if (selection) {
        selection->AddTail(selected);
        selection->Update();
    }
    selected->Update();
}

void SK_SymbolComp::UninterpretSetText(SK_Action* action)
{
    // A null pointer in the record means that there was no label before; SetLabel then simply
    // unlinks the current one.
    auto* record = dynamic_cast<SK_VoidData*>(action->GetData(this));
    auto* stored = static_cast<SK_SymbolTextComp*>(record ? record->GetPointer() : nullptr);
    SK_Selection* selection = action->GetView() ? action->GetView()->GetSelection() : nullptr;
    if (SK_SymbolTextComp* current = GetLabel(0)) {
        current->Update();
        // The label taken off now belongs to the action, which may delete it: it must not
        // stay selected.
        if (selection && selection->Includes(current)) {
            selection->Remove(current);
            current->HideHandles();
        }
    }
    SetLabel(stored, 0);
    if (stored)
        stored->Update();
}

SK_Manipulator* SK_SymbolComp::CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool)
{
    const SK_ToolKind kind = sk_tool_kind(tool);
    SK_SymbolTextComp* label = GetLabel(0);
    // Reshaping a symbol means editing its text: an existing label handles it, and without one a
    // new text manipulator starts.
    if (kind == SK_ToolKind::kReshape) {
        if (label)
            return label->CreateManipulator(view, event, transformer, tool);
        return sk_new_text_manip(view, transformer, tool);
    }
    const bool picksParts = kind == SK_ToolKind::kMove || kind == SK_ToolKind::kScale || kind == SK_ToolKind::kRotate ||
                            sk_is_kind_of(tool, "SK_StretchTool");
    if (label && view && picksParts) {
        // The square reaches 3 units to each side of the pointer: (50, 40) gives (47, 37) to (53,
        // 43). It is built before unzooming, so its size at the pointer does not depend on the
        // zoom.
        CRect pick(event.point.x - 3, event.point.y - 3, event.point.x + 3, event.point.y + 3);
        view->UnzoomRect(pick);
        const std::unique_ptr<SK_Selection> hits(TopmostIntersecting(pick));
        SK_Component* hit = hits && !hits->IsEmpty() ? hits->GetHeadComponent() : nullptr;
        // Only the topmost hit counts, so where another part covers the label the symbol is
        // grasped as a whole.
        if (hit == label && IsPartPickAllowed()) {
            SK_Selection* selection = view->GetSelection();
            if (selection) {
                // The label takes the symbol's place in the selection, so that the two are not
                // selected together.
                if (selection->Includes(this)) {
                    selection->Remove(this);
                    HideHandles();
                }
                if (!selection->Includes(label)) {
                    selection->AddTail(label);
                    selection->Update();
                }
            }
            // With the label alone selected its own manipulator is used. With more components the
            // qualified call below passes over the label's override and takes the general one.
            if (!selection || selection->GetCount() < 2)
                return label->CreateManipulator(view, event, transformer, tool);
            return label->SK_Component::CreateManipulator(view, event, transformer, tool);
        }
    }
    return SK_Component::CreateManipulator(view, event, transformer, tool);
}

SK_Action* SK_SymbolComp::InterpretManipulator(SK_Manipulator* manipulator)
{
    if (!manipulator || sk_tool_kind(manipulator->GetTool()) != SK_ToolKind::kReshape)
        return SK_Component::InterpretManipulator(manipulator);
    if (SK_SymbolTextComp* label = GetLabel(0))
        return label->InterpretManipulator(manipulator);
    // Without a label, a temporary one lends its handling of the typed text; it is gone on return.
    SK_SymbolTextComp typed(new SK_TextGraphic("x", SK_Document::GetDefaultGraphic()));
    return typed.InterpretManipulator(manipulator);
}

// ---------------------------------------------------------------- SK_SymbolDocument

BEGIN_MESSAGE_MAP(SK_SymbolDocument, SK_Document)
    ON_COMMAND(ID_DIAGRAM_TOGGLE_CONTAINER, &SK_SymbolDocument::OnToggleContainer)
    ON_UPDATE_COMMAND_UI(ID_DIAGRAM_TOGGLE_CONTAINER, &SK_SymbolDocument::OnUpdateToggleContainer)
END_MESSAGE_MAP()

SK_Palette* SK_SymbolDocument::CreatePalette(CWnd* parent)
{
    std::unique_ptr<SK_Palette> palette = CreatePaletteWindow(parent);
    if (palette)
        palette->AddStandardTools();
    // Ownership passes to the caller, who gets null when no palette window was made.
    return palette.release();
}

BOOL SK_SymbolDocument::OnNewDocument()
{
    // The base sets the document up first; then a symbol becomes the root, which the container
    // command needs, as it does nothing with a root of another class.
    if (!SK_Document::OnNewDocument())
        return FALSE;
    (void)ReplaceRoot(std::make_unique<SK_SymbolComp>());
    return TRUE;
}

void SK_SymbolDocument::SerializeItem(CArchive& ar, SK_CompItem* item)
{
    // Only storing an item that has components needs the temporary root; reading and whole
    // documents go to the base.
    if (!ar.IsStoring() || !item || !item->GetComponents()) {
        SK_Document::SerializeItem(ar, item);
        return;
    }
    auto temporary = std::make_unique<SK_SymbolComp>();
    // The temporary root is filled with clones, so the item's own components keep their parent and
    // their place.
    const std::unique_ptr<SK_CompList> clones(item->GetComponents()->CloneAll());
    for (POSITION pos = clones->GetHeadPosition(); pos;)
        temporary->AddTail(clones->GetNextComponent(pos));
    // The document's own root and background come back also when writing fails.
    struct Restore
    {
        // Initialised in order of declaration: the document first, then the root and the
        // background that the two Replace calls hand back.
        SK_SymbolDocument& document;
        std::unique_ptr<SK_Composite> root;
        std::unique_ptr<SK_Component> background;
        ~Restore()
        {
            (void)document.ReplaceRoot(std::move(root));
            (void)document.ReplaceBackground(std::move(background));
        }
    } restore{*this, ReplaceRoot(std::move(temporary)), ReplaceBackground(nullptr)};
    // Writes a complete symbol document whose root holds just the clones and which has no
    // background. The swap is reversed when restore goes out of scope.
    Serialize(ar);
}

void SK_SymbolDocument::OnToggleContainer()
{
    if (auto* symbol = dynamic_cast<SK_SymbolComp*>(GetRoot()))
        symbol->SetContainer(!symbol->IsContainer());
}

void SK_SymbolDocument::OnUpdateToggleContainer(CCmdUI* cmdUI)
{
    // With a root of another class the command's check mark is left untouched.
    if (auto* symbol = dynamic_cast<SK_SymbolComp*>(GetRoot()))
        cmdUI->SetCheck(symbol->IsContainer() ? 1 : 0);
}
