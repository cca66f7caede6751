// The two panes of a standard-basis window: the basis tree of the library's kind on the left,
// whose edit requests go to the document, and the grid-spec window on the right, which shows
// the specification being edited.
#pragma once

#include "basis/projbasisview.h"
#include "platform/document.h"

#include <memory>

class CvlGXGridSpecWnd;
class CvlObjectUI;

// The tree of a library file: the project-basis tree on another definition file, asking its
// left view (and so the document) to edit a key.
class CStdBasisTreeCtrl : public CProjBasisView
{
public:
    explicit CStdBasisTreeCtrl(ZovShell* shell);

    void SetDefinitionFileName(const CString& name) { m_definitionFileName = name; }
    CString GetDefinitionFileName() const override { return m_definitionFileName; }
    // Sends the key to the parent window; nonzero when an editor opened there.
    int EditKey(const char* key) override;

private:
    CString m_definitionFileName;
};

class CStdBasisLeftView : public CView
{
    DECLARE_DYNCREATE(CStdBasisLeftView)
public:
    static constexpr UINT kTreeId = 59394;
    // The tree's request to edit a key (wParam: the key's text); answers 1 when an editor opened.
    static constexpr UINT kEditKeyMessage = WM_USER + 1;

    CStdBasisLeftView();
    ~CStdBasisLeftView() override;

    // The definition file of the tree by the document's path kind and the editions.
    static CString DefinitionFileNameOf(int pathKind, const ZovShell* shell);

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    CStdBasisTreeCtrl* GetTree() const { return m_tree.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);

private:
    std::unique_ptr<CStdBasisTreeCtrl> m_tree;
    ZovShell* m_shell = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CStdBasisView : public CView
{
    DECLARE_DYNCREATE(CStdBasisView)
public:
    static constexpr UINT kGridId = 9013;

    CStdBasisView();
    ~CStdBasisView() override;

    // The grid-spec window shows the editor's specification and keeps the editor.
    virtual int OpenSpecDocument(std::unique_ptr<CvlObjectUI> editor);
    // Closes the shown specification; TRUE when none is left open.
    BOOL CloseGridDocument();
    CvlGXGridSpecWnd* GetGrid() const { return m_grid.get(); }

    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    std::unique_ptr<CvlGXGridSpecWnd> m_grid;

    DECLARE_MESSAGE_MAP()
};
