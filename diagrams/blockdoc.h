// The block flow diagram bound to the open project: the document turns the controller's item
// notices into blocks and streams, answers names and ids from the project object tree and sends
// clicks on blocks and streams to the item commands; the view finds an item dragged from the
// project explorer. Both come with their document template.
#pragma once

#include "diagrams/blockdiagramdoc.h"
#include "diagrams/blockview.h"
#include "diagrams/projectdiagramview.h"

#include "platform/doctemplate.h"

class CZOVObjTree;
class CZOVObjTreeNode;
class ZovShell;

class CZOVBlockDoc : public CBlockDoc
{
    DECLARE_DYNCREATE(CZOVBlockDoc)
public:
    static constexpr COLORREF kMappedColor = RGB(0, 255, 0);
    static constexpr COLORREF kUnmappedColor = RGB(255, 255, 0);
    static constexpr int kSimulatorStreamClass = 3005;
    // The object id of the drawing's own named item: its tip is its stored name, and the right
    // button leaves it alone.
    static constexpr DWORD_PTR kOwnItemId = 10;

    CZOVBlockDoc();

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // A block diagram window closes without asking to save: the file is scratch.
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    BOOL OnObjectAdded(DWORD_PTR id) override;
    BOOL OnObjectUpdated(DWORD_PTR id) override;
    BOOL OnObjectDeleted(DWORD_PTR id) override;

    int OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;
    int OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;
    int OnComponentHook(SK_View* view, SK_Component* component, CPoint point, CString& text, CRect& rect,
                        SK_Component* pin) override;

    int RemoveStream(DWORD_PTR objectId) override;
    DWORD_PTR IdOfName(const char* name) override;
    std::optional<CString> NameOfId(DWORD_PTR id) override;

    afx_msg void OnUpdatePrint(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()

private:
    ZovShell* Shell() const;
    CZOVObjTree* Tree() const;
    CZOVObjTreeNode* Node(DWORD_PTR id) const;
    // The model's record name (the block's name in the block-diagram file); empty for none.
    CString ModelRecordName(DWORD_PTR id) const;
    COLORREF* BlockColor(const CZOVObjTreeNode& model) const;
    int AddModelBlock(DWORD_PTR id);
    int RecolorModelBlock(DWORD_PTR id);
    int CutModelBlock(DWORD_PTR id);
    int AddProjectStream(DWORD_PTR id);
};

class CZOVBlockView : public CProjectDiagramView<CBlockView>
{
    DECLARE_DYNCREATE(CZOVBlockView)
public:
    CZOVBlockView();

    // The diagram view's creation (which takes drops); then the view shows maximised.
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    // The base's initial update; then the diagram window around the view is maximised.
    void OnInitialUpdate() override;

protected:
    DECLARE_MESSAGE_MAP()
};

// The block flow diagram's template (resource 130, container resources 131, server resources
// 132 and 133). Its documents open in diagram frames.
CMultiDocTemplate* CreateBlockDocTemplate();
