// The standard-basis document: a library file (a capital-cost standard basis, a schedule-data
// library or a design-criteria library) browsed in a window of its own, apart from any project.
// The document reads nothing itself; the specification editors read and write the file.
#pragma once

#include "controller/stdbasishooks.h"
#include "platform/document.h"

#include <memory>

class CDocTemplate;
class CStdBasisView;
class CvlObjectUI;
class ZovShell;

// What kind of library a file is, by the folder it lies in.
constexpr int kStdBasisPathKind = 0;
constexpr int kScheduleLibraryPathKind = 1;
constexpr int kDesignCriteriaPathKind = 2;

// The kind of the file at path: a schedule-data library under the clipboard folder's "Data" copy
// of the schedule folder, a design-criteria library under its copy of the design folder, else a
// standard basis. Prefixes compare without letter case; an unset folder matches nothing.
int StdBasisPathKindOf(const char* path, const char* clipboardDir, const char* scheduleDir, const char* designDir);

class CStdBasisDoc : public CDocument, public CStdBasisHooks
{
    DECLARE_DYNCREATE(CStdBasisDoc)
public:
    CStdBasisDoc();
    ~CStdBasisDoc() override;

    // The template the application registered for these documents; null before.
    static CDocTemplate* Template();

    BOOL OnNewDocument() override;
    // Notes the path kind; always succeeds (the file is read by the editors).
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Closes the right pane's specification first; while it stays open so does the document.
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // The close of the main window: as OnCloseDocument, with the basis units unloaded between the
    // specification's close and the document's. FALSE when the specification stays open.
    BOOL CloseGuarded() override;

    int GetPathKind() const { return m_pathKind; }
    ZovShell* GetShell() const { return m_shell; }
    // The right pane; null without one.
    CStdBasisView* GetRightPane() const;
    // Makes the file's units of measure the ones in force; their load's answer.
    int LoadBasisUnits() const;

    // Opens the editor of a basis key on this file: remarks through the controller, a table in
    // the right pane, units and codes of accounts as dialogs. Nonzero when an editor opened.
    virtual int EditKey(const char* key);
    // The specification editor of a code on this file.
    virtual int CreateSpecEditor(int code, std::unique_ptr<CvlObjectUI>& editor);

protected:
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnUpdateFilePrint(CCmdUI* pCmdUI);

private:
    // Asks the right pane to close its specification; TRUE when none stays open.
    BOOL CloseGridDocument();
    // Runs an editor that works as a dialog; the units are reloaded around the input units.
    int EditAsDialog(int code, std::unique_ptr<CvlObjectUI> editor);

    int m_pathKind = kStdBasisPathKind;
    ZovShell* m_shell;

    DECLARE_MESSAGE_MAP()
};
