// CComboBox on QComboBox: items with data, selection, and the selection-change notification.
#include "platform/controls.h"

#include "platform/src/wnd_qt.h"

#include <QtWidgets/QComboBox>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QComboBox* BoxOf(const CWnd& wnd)
{
    return qobject_cast<QComboBox*>(wnd.WndImpl().widget.data());
}

int SortedPosition(const QComboBox& box, const QString& text)
{
    int position = 0;
    while (position < box.count() && QString::compare(box.itemText(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

} // namespace

CComboBox::CComboBox()
{
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* { return new QComboBox(parent); };
    WndImpl().applyText = [](QWidget*, const QString&) {};
}

CComboBox::~CComboBox() = default;

BOOL CComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // The given height is the opened list's; the box is one line high.
    m_nDropHeight = cs.cy;
    static const int lineHeight = QComboBox().sizeHint().height();
    cs.cy = lineHeight;
    return TRUE;
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    QComboBox* box = BoxOf(*this);
    box->setEditable((dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWN);
    const int itemHeight = std::max(1, box->sizeHint().height());
    box->setMaxVisibleItems(std::max(1, m_nDropHeight / itemHeight));
    const HWND self = m_hWnd;
    QObject::connect(box, &QComboBox::activated, box, [self](int) {
        CWnd* combo = CWnd::FromHandle(self);
        CWnd* parent = combo ? combo->GetParent() : nullptr;
        if (parent)
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(combo->GetDlgCtrlID()), CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(self));
    });
    return TRUE;
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* box = BoxOf(*this);
    if (!box)
        return CB_ERR;
    const QString text = QString::fromUtf8(lpszString ? lpszString : "");
    const int position = (GetStyle() & CBS_SORT) ? SortedPosition(*box, text) : box->count();
    box->insertItem(position, text);
    return position;
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex > box->count())
        return CB_ERR;
    const int position = nIndex < 0 ? box->count() : nIndex;
    box->insertItem(position, QString::fromUtf8(lpszString ? lpszString : ""));
    return position;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex >= static_cast<UINT>(box->count()))
        return CB_ERR;
    box->removeItem(static_cast<int>(nIndex));
    return box->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* box = BoxOf(*this))
        box->clear();
}

int CComboBox::GetCount() const
{
    QComboBox* box = BoxOf(*this);
    return box ? box->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    QComboBox* box = BoxOf(*this);
    return box && box->currentIndex() >= 0 ? box->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* box = BoxOf(*this);
    if (!box || nSelect >= box->count() || nSelect < -1) {
        if (box)
            box->setCurrentIndex(-1);
        return CB_ERR;
    }
    box->setCurrentIndex(nSelect);
    return nSelect < 0 ? CB_ERR : nSelect;
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex < 0 || nIndex >= box->count())
        return CB_ERR;
    rString = box->itemText(nIndex).toUtf8().constData();
    return rString.GetLength();
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QComboBox* box = BoxOf(*this);
    if (!box || !lpszFind)
        return CB_ERR;
    const QString wanted = QString::fromUtf8(lpszFind);
    const int count = box->count();
    // Searches from the item after nIndexStart to the end, then from the top.
    for (int step = 1; step <= count; ++step) {
        const int index = ((nIndexStart < 0 ? -1 : nIndexStart) + step) % count;
        if (QString::compare(box->itemText(index), wanted, Qt::CaseInsensitive) == 0)
            return index;
    }
    return CB_ERR;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex < 0 || nIndex >= box->count())
        return CB_ERR;
    box->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex < 0 || nIndex >= box->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(box->itemData(nIndex).toULongLong());
}
