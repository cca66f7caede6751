// The document of one result sheet: the ".vls" sheet read cell by cell through its reader, and
// the grid parameter object (layout and formatting) kept between openings in the sheet's
// archive, the file of the same folder and base name with the extension ".vlt". The sheet itself
// is never written; its values are read again at every opening.
#pragma once

#include "controller/resultsheets.h"
#include "platform/document.h"
#include "platform/gridparam.h"

#include <memory>

class CPcell;

// A sheet larger than this cannot be shown.
constexpr int kMaxSheetRows = 65535;
constexpr int kMaxSheetColumns = 16384;

class CVlsGridDoc : public CDocument, public ResultSheet
{
    DECLARE_DYNCREATE(CVlsGridDoc)
public:
    CVlsGridDoc();
    ~CVlsGridDoc() override;

    void Serialize(CArchive& ar) override;
    // A new document has no parameter object: its first view makes a fresh one.
    BOOL OnNewDocument() override;
    // Opens a sheet given by its ".vls" or its ".vlt" path; the ".vls" must exist. An archive
    // gives the layout (the reader opens when the view first reloads); without one the reader
    // opens at once. A damaged archive is reported and kept aside as "<archive>.damaged", and the
    // sheet opens with the layout of a new sheet.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Writes only the archive: the path with the extension ".vlt".
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    // Writes the archive to the document's path, without asking, before a frame showing it closes.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    BOOL OpenSheetReader();
    void CloseSheetReader();
    // Reads the sheet again and lets the views show it. A sheet that cannot be read again keeps
    // the values shown.
    void ReloadFromSheet() override;

    // "Set St&yle" (32776): the style dialog of the active sheet view.
    afx_msg void OnSetStyle();

    CPcell* GetReader() const { return m_pReader.get(); }
    // The equipment sheets: base name "EQUIP", or "EQUIP" and one digit from 1 to 9.
    static BOOL IsEquipmentSheetPath(const CString& path);

    BOOL m_bReloading = FALSE;
    BOOL m_bEquipmentSheet = FALSE;
    std::unique_ptr<CPcell> m_pReader;
    // Shared with the views, which do not own it.
    std::unique_ptr<CGXGridParam> m_pParam;
    int m_nFirstRow = 0;
    int m_nFirstCol = 0;
    int m_nRowCount = 0;
    int m_nInitialRowCount = 0;
    int m_nColCount = 0;
    int m_nInitialColCount = 0;

private:
    enum class ArchiveLoad { loaded, missing, damaged };
    ArchiveLoad LoadArchive(const CString& archivePath);
    void SetDamagedArchiveAside(const CString& archivePath, const CString& cause);

    DECLARE_MESSAGE_MAP()
};
