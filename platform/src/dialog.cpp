// CDialog: the window and controls made from a template, the modal and modeless lives of a
// dialog, its keys, its default button and focus.
#include "platform/src/dialog_qt.h"
#include "platform/src/dialog_driver.h"

#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"
#include "platform/src/controls_qt.h"
#include "platform/winapp.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace platform {

namespace {

constexpr UINT kVirtualKeyReturn = 0x0D;
constexpr UINT kVirtualKeyEscape = 0x1B;

// Offers the key to the dialog's PreTranslateMessage first, as the message loop would.
bool TakenByPreTranslate(CDialog& dialog, UINT key)
{
    MSG msg;
    msg.hwnd = dialog.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return dialog.PreTranslateMessage(&msg) != FALSE;
}

// Sends the command of a button as its click would; nothing when the button is disabled.
bool SendButtonCommand(CDialog& dialog, int id)
{
    CWnd* button = dialog.GetDlgItem(id);
    if (button && !button->IsWindowEnabled())
        return false;
    const HWND control = button ? button->m_hWnd : nullptr;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
    return true;
}

} // namespace

DialogWidget::DialogWidget(QWidget* parent) : QDialog(parent) {}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    auto* dialog = dynamic_cast<CDialog*>(WindowOfWidget(this));
    if (!dialog) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DialogEnterKey(*dialog);
        event->accept();
        return;
    case Qt::Key_Escape:
        DialogEscapeKey(*dialog);
        event->accept();
        return;
    case Qt::Key_F1:
        dialog->SendMessage(WM_COMMANDHELP);
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
}

CWnd* FocusedControl(const CWnd& dialog)
{
    QWidget* widget = dialog.WndImpl().widget;
    if (!widget)
        return nullptr;
    CWnd* focused = WindowAtOrAbove(widget->focusWidget());
    return focused && focused != &dialog && focused->GetParent() == &dialog ? focused : nullptr;
}

CWnd* FocusedDescendant(const CWnd& dialog)
{
    QWidget* widget = dialog.WndImpl().widget;
    CWnd* focused = widget ? WindowAtOrAbove(widget->focusWidget()) : nullptr;
    return focused != &dialog ? focused : nullptr;
}

bool DialogEnterKey(CDialog& dialog)
{
    if (TakenByPreTranslate(dialog, kVirtualKeyReturn))
        return true;
    // The focused push button is pressed; otherwise the default button (IDOK without one).
    CWnd* focused = FocusedControl(dialog);
    int id = IDOK;
    if (focused && IsPushButtonWindow(*focused))
        id = focused->GetDlgCtrlID();
    else if (const DWORD def = dialog.GetDefID(); HIWORD(def) == DC_HASDEFID)
        id = LOWORD(def);
    return SendButtonCommand(dialog, id);
}

bool DialogEscapeKey(CDialog& dialog)
{
    if (TakenByPreTranslate(dialog, kVirtualKeyEscape))
        return true;
    return SendButtonCommand(dialog, IDCANCEL);
}

void DialogTabKey(CDialog& dialog, bool backwards)
{
    CWnd* next = dialog.GetNextDlgTabItem(FocusedControl(dialog), backwards ? TRUE : FALSE);
    if (next)
        dialog.GotoDlgCtrl(next);
}

} // namespace platform

const platform::DialogTemplate* CDialog::DialogImpl::Template() const
{
    if (ownTemplate)
        return ownTemplate.get();
    return platform::FindDialogTemplate(templateId);
}

CDialog::CDialog() : m_dlg(std::make_unique<DialogImpl>())
{
    // A dialog of its own is a window; a child dialog (a property page) is part of its parent.
    WndImpl().makeStyledWidget = [](QWidget* parent, DWORD style) -> QWidget* {
        if (style & WS_CHILD)
            return platform::MakePlainWindowWidget(parent);
        return new platform::DialogWidget(parent);
    };
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_dlg->templateId = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog()
{
    DestroyWindow();
}

const platform::DialogTemplate* CDialog::GetTemplate() const
{
    return m_dlg->dialogTemplate ? m_dlg->dialogTemplate : m_dlg->Template();
}

CString CDialog::GetModalName() const
{
    return GetRuntimeClass()->m_lpszClassName;
}

BOOL CDialog::InitModalIndirect(const platform::DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    m_dlg->ownTemplate = std::make_unique<platform::DialogTemplate>(dialogTemplate);
    m_dlg->templateId = dialogTemplate.id;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_dlg->ownTemplate.reset();
    m_dlg->templateId = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return OpenDialogWindow(false);
}

BOOL CDialog::CreateIndirect(const platform::DialogTemplate& dialogTemplate, CWnd* pParentWnd)
{
    InitModalIndirect(dialogTemplate, pParentWnd);
    return OpenDialogWindow(false);
}

INT_PTR CDialog::DoModal()
{
    const platform::DialogTemplate* dialogTemplate = m_dlg->Template();
    if (!dialogTemplate || m_hWnd)
        return -1;
    std::unique_ptr<platform::DialogDriver> driver = platform::MakeDialogDriver(*this);
    platform::ModalRequest request;
    request.dialogId = dialogTemplate->id;
    request.dialogName = GetModalName();
    request.dialog = this;
    request.driver = driver.get();
    return platform::RunModal(request, [this] { return RunModalOnScreen(); });
}

INT_PTR CDialog::RunModalOnScreen()
{
    if (!OpenDialogWindow(true))
        return -1;
    auto* widget = qobject_cast<QDialog*>(WndImpl().widget.data());
    if (!m_dlg->ended && widget) {
        widget->setWindowModality(Qt::ApplicationModal);
        m_dlg->inModalLoop = true;
        widget->exec();
        m_dlg->inModalLoop = false;
    }
    const INT_PTR result = m_dlg->result;
    DestroyWindow();
    return result;
}

BOOL CDialog::OpenDialogWindow(bool modal)
{
    DialogImpl& d = *m_dlg;
    const platform::DialogTemplate* t = d.Template();
    if (!t || m_hWnd)
        return FALSE;
    d.templateControls.clear();
    d.dialogTemplate = t;
    d.ended = false;
    d.result = 0;
    d.modal = modal;
    d.font = platform::DialogQFont(t->fontFace, t->pointSize);
    d.base = platform::BaseUnitsOf(d.font);

    const bool child = (t->style & WS_CHILD) != 0;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : (child ? nullptr : AfxGetMainWnd());
    const DWORD style = t->style & ~WS_VISIBLE;
    const int x = platform::DialogUnitsToPixelsX(t->x, d.base);
    const int y = platform::DialogUnitsToPixelsY(t->y, d.base);
    const int width = platform::DialogUnitsToPixelsX(t->cx, d.base);
    const int height = platform::DialogUnitsToPixelsY(t->cy, d.base);
    if (!CreateEx(t->exStyle, "#32770", t->caption.c_str(), style, x, y, width, height, owner ? owner->m_hWnd : nullptr,
                  nullptr))
        return FALSE;
    QWidget* widget = WndImpl().widget;
    widget->setFont(d.font);
    if (!child) {
        if (!(t->style & WS_SYSMENU))
            widget->setWindowFlag(Qt::WindowCloseButtonHint, false);
        widget->setWindowFlag(Qt::WindowContextHelpButtonHint, (t->style & DS_CONTEXTHELP) != 0);
        if (!(t->style & WS_THICKFRAME))
            widget->setFixedSize(width, height);
    }

    for (const platform::DialogItemTemplate& item : t->items) {
        std::unique_ptr<CWnd> control = platform::MakeTemplateControl(item.windowClass);
        const int left = platform::DialogUnitsToPixelsX(item.x, d.base);
        const int top = platform::DialogUnitsToPixelsY(item.y, d.base);
        const int cx = platform::DialogUnitsToPixelsX(item.cx, d.base);
        const int cy = platform::DialogUnitsToPixelsY(item.cy, d.base);
        const auto menu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<UINT>(item.id)));
        if (!control->CreateEx(item.exStyle, item.windowClass.c_str(), item.text.c_str(), item.style | WS_CHILD, left,
                               top, cx, cy, m_hWnd, menu))
            continue;
        platform::ConnectAutoBuddy(*control);
        if (item.windowClass.CompareNoCase("Button") == 0 && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            d.defaultId == 0)
            d.defaultId = static_cast<UINT>(item.id);
        d.templateControls.push_back(std::move(control));
    }
    platform::FitTextsToControls(*this, d.font);
    if (!child)
        CenterWindow(owner);

    const BOOL focusFirst = OnInitDialog();
    if (!d.ended && focusFirst)
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            GotoDlgCtrl(first);
    if (!modal && (t->style & WS_VISIBLE) && !d.ended)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // What the user accepted is on disk before the dialog goes, whatever happens to the
    // program next.
    if (nResult == IDOK)
        platform::FlushRegistry();
    DialogImpl& d = *m_dlg;
    d.result = nResult;
    d.ended = true;
    auto* widget = qobject_cast<QDialog*>(WndImpl().widget.data());
    if (!widget)
        return;
    if (d.inModalLoop)
        widget->done(nResult);
    else
        widget->hide();
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return exchange.Failed() ? FALSE : TRUE;
}

void CDialog::SetDefID(UINT nID)
{
    DialogImpl& d = *m_dlg;
    if (CWnd* previous = GetDlgItem(static_cast<int>(d.defaultId)))
        platform::ShowAsDefaultButton(*previous, false);
    d.defaultId = nID;
    if (CWnd* button = GetDlgItem(static_cast<int>(nID)))
        platform::ShowAsDefaultButton(*button, true);
}

DWORD CDialog::GetDefID() const
{
    const UINT id = m_dlg->defaultId;
    return id != 0 ? MAKELONG(static_cast<WORD>(id), DC_HASDEFID) : 0;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl)
        return;
    pWndCtrl->SetFocus();
    if (auto* line = platform::WidgetAs<QLineEdit>(*pWndCtrl))
        line->selectAll();
    else if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*pWndCtrl))
        multi->selectAll();
}

void CDialog::NextDlgCtrl() const
{
    platform::DialogTabKey(const_cast<CDialog&>(*this), false);
}

void CDialog::PrevDlgCtrl() const
{
    platform::DialogTabKey(const_cast<CDialog&>(*this), true);
}

platform::DialogBaseUnits CDialog::GetBaseUnits() const
{
    if (m_hWnd)
        return m_dlg->base;
    const platform::DialogTemplate* t = m_dlg->Template();
    return t ? platform::DialogFontBaseUnits(t->fontFace, t->pointSize)
             : platform::DialogFontBaseUnits("MS Shell Dlg", 8);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    if (lpRect)
        *lpRect = platform::MapDialogUnits(*lpRect, GetBaseUnits());
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE: {
        // The close box is Cancel, unless Cancel is disabled.
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled())
            return 0;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return 0;
    }
    case DM_GETDEFID:
        return GetDefID();
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
