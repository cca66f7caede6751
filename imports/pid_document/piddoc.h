// The P&ID document library: the document of the P&ID and volumetric-model libraries (its file
// is a PIDTREEDOCDATA record, piddocdata.h), its frame and list view, and which of its
// documents are open.
#pragma once

#include "imports/pid_document/piddocdata.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/listview.h"

#include <string>
#include <vector>

// One table the document lists: which library half it belongs to and its file.
struct PidDocumentTable
{
    std::string title;   // the half's title ("System P&ID Libraries" ...)
    std::string role;    // "Master table" or "Cross-reference table"
    std::string path;
};

class CPIDDoc : public CDocument
{
    DECLARE_DYNCREATE(CPIDDoc)
public:
    CPIDDoc();
    ~CPIDDoc() override;
    // The earliest made of the P&ID documents that exist, or null.
    static CPIDDoc* FirstOpen();

    // Reads the record from the document file; FALSE when the file is not a document.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Closes the document, then tells the callback of the record (code 0) with the file's path.
    void OnCloseDocument() override;

    const PIDTREEDOCDATA& Record() const { return m_record; }
    // The record's tables: the system half's master and cross-reference tables, then the user
    // half's.
    std::vector<PidDocumentTable> Tables() const;

private:
    PIDTREEDOCDATA m_record {};
};

class CPIDChildFrm : public CFrameWnd
{
    DECLARE_DYNCREATE(CPIDChildFrm)
};

// Lists the document's tables, one row each: library, table, file. A double click on a row
// asks the record's callback (code 1) to show that table's file.
class CPIDView : public CListView
{
    DECLARE_DYNCREATE(CPIDView)
public:
    void OnInitialUpdate() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnTableDoubleClick(NMHDR* header, LRESULT* result);

private:
    bool m_columnsMade = false;

    DECLARE_MESSAGE_MAP()
};
