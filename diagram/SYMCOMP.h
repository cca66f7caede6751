// Symbols: SK_SymbolComp, a named composite whose topmost child, when it is a symbol text, is
// its label; a container symbol carries the components lying inside it when it moves or is
// aligned. SK_SymbolDocument, the document of a symbol file, whose root is a symbol.
#pragma once

#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"

#include "platform/afxres.h"
#include "platform/cstring.h"

#include <string>

class SK_SymbolTextComp;

class SK_SymbolComp : public SK_Composite
{
    DECLARE_SERIAL(SK_SymbolComp)
public:
    explicit SK_SymbolComp(const char* name = nullptr);
    // The composite graphic copies the state of the given graphic, not its children.
    SK_SymbolComp(const SK_Graphic* graphic, const char* name);

    // Version 2, the composite record, the container flag as one byte, the name; older forms
    // carry the component's identifier after the composite record.
    void Serialize(CArchive& ar) override;
    SK_Component* Clone() override;
    void Interpret(SK_Action* action) override;
    void Uninterpret(SK_Action* action) override;
    // The reshape tool edits the label in place (or starts one); the other tools pick the label
    // when the press is on it.
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event& event, SK_Transformer* transformer, SK_Tool* tool) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;

    CString GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name ? name : ""; }
    int IsContainer() const { return m_container; }
    void SetContainer(int flag) { m_container = flag; }

    // Replaces this symbol's graphic and children by those of the symbol file: 1 on success.
    // The name gets ".SYM" when its file name has no dot; a missing file is also looked for
    // under a name that differs only in letter case.
    int LoadSymbol(const char* name);

    // Label n: the child n places below the top when it is a symbol text, else null.
    SK_SymbolTextComp* GetLabel(int n);
    // Installs, replaces or removes (null) label n; a replaced or removed label is taken out of
    // the children, not deleted.
    void SetLabel(SK_SymbolTextComp* label, int n);
    // A new label 0 of the text (an empty or null text removes and deletes the label), kept
    // at the symbol's size and placed at the top-left of the symbol's bounds plus the offset.
    void SetLabelText(const char* text, const CPoint& offset);

private:
    void InterpretSetText(SK_Action* action);
    void UninterpretSetText(SK_Action* action);
    // Components of the root lying within the rectangle, not yet in the action's list, that a
    // container move or an align carries along; added at the head of the action's list.
    std::vector<SK_Component*> CarriedComponents(SK_Action* action, const CRect& bounds);
    // Keeps the label at its size when the symbol scales by (sx, sy).
    void ScaleLabel(float sx, float sy);

    CString m_name;
    int m_container = 0;
};

// The path of a symbol file in the folder: folder/name.sym. Empty when the name is empty or
// holds "/", "\" or "..", so a name from project data never leaves the folder.
std::string sk_symbol_path(const std::string& folder, const std::string& name);
// The path LoadSymbol opens for the name: ".SYM" appended when the file name (after the last
// "/" or "\") holds no dot; when that file is missing, a file of the same folder whose name
// differs only in letter case.
std::string sk_symbol_file_of(const std::string& name);

class SK_SymbolDocument : public SK_Document
{
    DECLARE_SERIAL(SK_SymbolDocument)
public:
    SK_SymbolDocument() = default;

    // The new document's root is an unnamed symbol.
    BOOL OnNewDocument() override;
    // An item's components are stored as the children of a temporary unnamed symbol.
    void SerializeItem(CArchive& ar, SK_CompItem* item) override;
    // Symbols are drawn with the built-in tools only: no palette file is read.
    SK_Palette* CreatePalette(CWnd* parent = nullptr) override;

    afx_msg void OnToggleContainer();
    afx_msg void OnUpdateToggleContainer(CCmdUI* cmdUI);

    static constexpr UINT kToggleContainerCommand = ID_DIAGRAM_TOGGLE_CONTAINER;

private:
    DECLARE_MESSAGE_MAP()
};
