// CDialog: a window built from a dialog template (platform/dlgtemplate.h) with its controls,
// shown modally (DoModal, through the dialog service) or modeless (Create). Enter presses the
// default button (or the focused push button), Escape and the close box send IDCANCEL, F1
// sends WM_COMMANDHELP, Tab moves along the controls with WS_TABSTOP in template order. Data exchange (DoDataExchange
// with the DDX_ and DDV_ functions below) moves values between members and controls; a value
// that fails its check shows why, keeps the dialog open and puts the focus on the control.
#pragma once

#include "platform/msgbox.h"
#include "platform/geometry.h"
#include "platform/wnd.h"

#include <memory>

namespace platform {
struct DialogTemplate;
struct DialogBaseUnits;
} // namespace platform

// F1 in a dialog asks the dialog for help with this message (wParam and lParam 0).
constexpr UINT WM_COMMANDHELP = 0x0365;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

class CDataExchange;

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog until EndDialog; answers EndDialog's value, or -1 when the template is
    // not registered or the window cannot be made. The owner is the parent given, else the
    // main window.
    virtual INT_PTR DoModal();
    // A modeless dialog: made, initialised and (with WS_VISIBLE) shown; it stays until
    // DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // The same from a template the caller built (copied, so it need not outlive the call).
    BOOL CreateIndirect(const platform::DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(const platform::DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs data exchange into the controls; TRUE sets the focus on the first control with a
    // tab stop.
    virtual BOOL OnInitDialog();
    // Data exchange out of the controls with validation; on success EndDialog(IDOK).
    virtual void OnOK();
    virtual void OnCancel();
    // Ends a modal dialog with nResult once the current message is handled; hides a modeless
    // one.
    void EndDialog(int nResult);

    virtual void DoDataExchange(CDataExchange* pDX);
    // FALSE when a value failed its check (the message was shown and the focus moved).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The default push button: Enter presses it.
    void SetDefID(UINT nID);
    DWORD GetDefID() const;   // MAKELONG(id, DC_HASDEFID), 0 when there is none
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // Dialog units into pixels of this dialog's font.
    void MapDialogRect(LPRECT lpRect) const;
    platform::DialogBaseUnits GetBaseUnits() const;

    // The template in use; null before it is known.
    const platform::DialogTemplate* GetTemplate() const;

    UINT m_nIDHelp = 0;

    struct DialogImpl;
    DialogImpl& DlgImpl() const { return *m_dlg; }

protected:
    // The name under which the dialog service sees the dialog: the class name.
    virtual CString GetModalName() const;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd = nullptr;

private:
    friend class CDialogDriver;
    // Makes the window and its controls from the template and runs OnInitDialog.
    BOOL OpenDialogWindow(bool modal);
    INT_PTR RunModalOnScreen();

    std::unique_ptr<DialogImpl> m_dlg;

    DECLARE_MESSAGE_MAP()
};

// The state of one data exchange: its direction, its dialog and the control being exchanged.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;   // TRUE: from the controls into the members, with checks
    CWnd* m_pDlgWnd;

    // The control nIDC (any, or an edit) becomes the one the next check and failure refer to.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Marks the exchange failed and moves the focus to the last prepared control (selecting
    // an edit's text). Further exchanges of this pass do nothing.
    void Fail();
    BOOL Failed() const { return m_bFailed; }
    int LastControlId() const { return m_idLastControl; }
    bool LastControlIsEdit() const { return m_bEditLastControl; }

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
    BOOL m_bFailed = FALSE;
};

// Texts and numbers in edits (and any control's text). A text that is not a number of the kind
// fails with a message.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);   // UINT serves DWORD too
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// A check box's state (BST_).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo and list boxes by index of the selection, or by text (DDX_CBString also takes a
// text typed into a drop-down's edit).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
// Makes rControl the control nIDC (once; see CWnd::SubclassWindow).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks of the value just exchanged (they refer to the control before them). Loading,
// DDV_MaxChars limits what the edit takes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);

// The framework's messages of data exchange, in the string table under these ids (each has a
// text of its own when the program registers none).
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;
