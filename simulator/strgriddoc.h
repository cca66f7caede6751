// The stream list: a read-only grid of the open project's streams, one row per stream in name
// order and one column per attribute of the label template. The document keeps the grid's layout
// (its parameter object) in a ".str" file beside the list; the view shows it.
#pragma once

#include "imports/base_object/object.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/gridview.h"
#include "simulator/streamlabels.h"

#include <memory>

class CvlProject;
class CvlSimCase;

class CStrGridDoc : public CDocument
{
    DECLARE_DYNCREATE(CStrGridDoc)
public:
    // Read by every document made afterwards: the opener sets them before it opens a list.
    static void SetProjectName(const char* name);
    static CString GetProjectName();
    static void SetScenarioName(const char* name);
    static CString GetScenarioName();
    // Nonzero: only simulator streams (class 3005) are listed; 0: all streams.
    static void SetStreamKindFlag(int flag);
    static int GetStreamKindFlag();
    // The file name a new document stands for.
    static void SetDefaultFileName(const char* name);
    static CString GetDefaultFileName();
    static void SetLabelTemplateFile(const char* path);
    static CString GetLabelTemplateFile();

    // Opens the project and the simulation case "dummy" and reads the label template; a failure
    // is shown and leaves the document with its error flag set.
    CStrGridDoc();
    ~CStrGridDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    // Reads the layout from the path's ".str" file when there is one. A damaged one is reported,
    // set aside as "<name>.str.damaged", and the list opens with the standard layout.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Writes the layout to the path's ".str" file.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Keeps the layout in the list's own ".str" file (the one the next open reads) before the
    // frame closes; a failed save is reported and the frame closes all the same.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    BOOL HasError() const { return m_bError; }
    BOOL IsFillPending() const { return m_bFillPending; }
    void ClearFillPending() { m_bFillPending = FALSE; }
    CGXGridParam* GetGridParam() { return m_param.get(); }
    const StreamLabelTemplate& GetLabels() const { return m_labels; }

    // "Set St&yle" (32776): the style dialog of the active view of the main window's active frame.
    afx_msg void OnSetStyle();

    // The grid's size, column headings, widths and row fonts for the project's streams.
    void FillStreamRows(CGXGridCore& grid);
    // One row per stream, in name order, and the cells from the label template.
    void FillStreamValues(CGXGridCore& grid);

    // Replaces the extension by a three-letter one; FALSE (path unchanged) for an empty path or
    // another extension length.
    static BOOL ReplaceExtension(CString& path, const char* ext);

private:
    void OpenProject();
    void ReadLabelTemplate();
    // Fills a row from a stream; FALSE when the stream cannot be shown.
    BOOL FormatStreamValue(CGXGridCore& grid, const CvlObject& stream, ROWCOL row);
    BOOL LoadLayout(const CString& layoutPath);

    BOOL m_bFillPending = FALSE;
    BOOL m_bError = TRUE;
    std::unique_ptr<CGXGridParam> m_param;
    StreamLabelTemplate m_labels;
    std::unique_ptr<CvlProject> m_project;
    std::unique_ptr<CvlObjectInfoList> m_streams;
    std::unique_ptr<CvlSimCase> m_simCase;

    DECLARE_MESSAGE_MAP()
};

class CStrGridView : public CGXGridView
{
    DECLARE_DYNCREATE(CStrGridView)
public:
    CStrGridDoc* GetDocument() const;

    // Shows the document's layout; the first view of a freshly opened list fills it from the
    // project and makes it read-only.
    void OnInitialUpdate() override;

    // The cell-style dialog on the selected cells (the current cell when none is selected); the
    // list stays read-only. Printing and its preview are the grid's own (commands 57607, 57609).
    void SetStyleOfSelection();
    // The style the dialog edits: the current cell's, else the table-wide style.
    CGXStyle GetCurrentCellStyle();

    // Print margins in inches, top, left, bottom, right, into the parameter object.
    static void SetPrintMargins(CGXGridParam& param, double top, double left, double bottom, double right);
};

// The stream list's document template for the resource id.
CMultiDocTemplate* CreateStrGridDocTemplate(UINT nIDResource);
