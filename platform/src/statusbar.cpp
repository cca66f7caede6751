// Status bars on QStatusBar: pane 0 is a stretching label that shows the window text; the
// other panes are fixed labels.
#include "platform/statusbar.h"

#include "platform/msgbox.h"
#include "platform/src/wnd_qt.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

#include <vector>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(SECStatusBar, CStatusBar)

struct CStatusBar::Impl
{
    struct Pane
    {
        UINT id = 0;
        CString text;
        QPointer<QLabel> label;
        bool showPending = false;   // the label shows an older text until the event loop runs
    };
    std::vector<Pane> panes;
    QObject showings;   // what the labels' queued showings run on

    // The label takes the pane's latest text when the event loop next runs, which is when it
    // could be painted: work that writes a text for each of thousands of items (loading a
    // project's components) laid the label out again for every one of them, none ever seen.
    void ShowLater(Pane& pane)
    {
        if (!pane.label || pane.showPending)
            return;
        pane.showPending = true;
        // Queued on a member: a bar gone before the loop runs takes its queued showing with it.
        QMetaObject::invokeMethod(
            &showings, [this, label = pane.label] { ShowLatest(label); }, Qt::QueuedConnection);
    }

    void ShowLatest(const QPointer<QLabel>& label)
    {
        if (!label)
            return;
        for (Pane& pane : panes)
            if (pane.label == label && pane.showPending) {
                pane.showPending = false;
                label->setText(QString::fromUtf8(pane.text.c_str()));
            }
    }
};

namespace {

QStatusBar* StatusBarOf(const CWnd& wnd)
{
    return qobject_cast<QStatusBar*>(wnd.WndImpl().widget.data());
}

} // namespace

CStatusBar::CStatusBar() : m_statusImpl(std::make_unique<Impl>())
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* { return new QStatusBar(parent); };
    // The window text is the message pane's text.
    WndImpl().applyText = [this](QWidget*, const QString& text) { SetPaneText(0, text.toUtf8().constData()); };
}

CStatusBar::~CStatusBar() = default;

CString CStatusBar::IdleText()
{
    CString text;
    if (!AfxLoadString(AFX_IDS_IDLEMESSAGE, text) || text.IsEmpty())
        text = "Ready";
    return text;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CreateBar(pParentWnd, nullptr, dwStyle, nID))
        return FALSE;
    const UINT messagePane = ID_SEPARATOR;
    SetIndicators(&messagePane, 1);
    SetPaneText(0, IdleText().c_str());
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    QStatusBar* bar = StatusBarOf(*this);
    if (!bar || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    const CString message = GetPaneText(0);
    for (Impl::Pane& pane : m_statusImpl->panes)
        delete pane.label.data();
    m_statusImpl->panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Impl::Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id != ID_SEPARATOR)
            AfxLoadString(pane.id, pane.text);
        pane.label = new QLabel(QString::fromUtf8(pane.text.c_str()));
        if (i == 0)
            bar->addWidget(pane.label, 1);
        else
            bar->addPermanentWidget(pane.label);
        m_statusImpl->panes.push_back(pane);
    }
    if (!m_statusImpl->panes.empty() && m_statusImpl->panes[0].id == ID_SEPARATOR)
        SetPaneText(0, message.c_str());
    return TRUE;
}

int CStatusBar::GetCount() const
{
    return static_cast<int>(m_statusImpl->panes.size());
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_statusImpl->panes[static_cast<std::size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemID(i) == nIDFind)
            return i;
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Impl::Pane& pane = m_statusImpl->panes[static_cast<std::size_t>(nIndex)];
    pane.text = lpszNewText ? lpszNewText : "";
    m_statusImpl->ShowLater(pane);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_statusImpl->panes[static_cast<std::size_t>(nIndex)].text : CString();
}
