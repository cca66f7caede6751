// CComboBox on QComboBox: items with data, selection, the edit of a drop-down, and the
// notifications of what the user does.
#include "platform/src/controls_qt.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The methods below take a null result to mean that there is no box to work on, and answer CB_ERR,
// FALSE or nothing.
QComboBox* BoxOf(const CWnd& wnd)
{
    return platform::WidgetAs<QComboBox>(wnd);
}

// Counts past the items that sort before or equal to text, ignoring case, so a duplicate lands
// after its equals: adding "pear" to "Apple", "Pear", "Plum" gives 2. The scan stops at the first
// greater item and so relies on the items being in order already.
int SortedPosition(const QComboBox& box, const QString& text)
{
    int position = 0;
    while (position < box.count() && QString::compare(box.itemText(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

class ComboWidget : public QComboBox
{
public:
    explicit ComboWidget(QWidget* parent) : QComboBox(parent) {}

    void showPopup() override
    {
        // CBN_DROPDOWN goes out before the list opens, while hidePopup sends CBN_CLOSEUP only
        // after the list has closed.
        Notify(CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        Notify(CBN_CLOSEUP);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        Notify(CBN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        Notify(CBN_KILLFOCUS);
    }

private:
    void Notify(UINT code)
    {
        // A widget that belongs to no window sends nothing.
        if (CWnd* wnd = platform::WindowOfWidget(this))
            platform::NotifyParentCommand(wnd->m_hWnd, code);
    }
};

// Searches the items after start, wrapping round, for one that matches.
template <typename Matches>
int FindItem(const QComboBox* box, int start, Matches matches)
{
    if (!box)
        return CB_ERR;
    const int count = box->count();
    for (int step = 1; step <= count; ++step) {
        // The item at start is tried last, after the search has wrapped. With 3 items and start 1
        // the order is 2, 0, 1; any negative start counts as -1 and gives 0, 1, 2.
        const int index = ((start < 0 ? -1 : start) + step) % count;
        if (matches(box->itemText(index)))
            return index;
    }
    return CB_ERR;
}

} // namespace

CComboBox::CComboBox()
{
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new ComboWidget(parent); };
    impl.applyStyle = [](QWidget* widget, DWORD style) {
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box)
            return;
        // CBS_DROPDOWNLIST is made of the bits of CBS_SIMPLE and CBS_DROPDOWN together, so the
        // whole value is compared. A plain CBS_DROPDOWN shares one bit with it and must still be
        // editable.
        const bool editable = (style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
        // Qt makes a new line edit when a box becomes editable and deletes it when it stops being
        // so. Acting only on a change therefore connects each line edit once, and applying the
        // same style again does not double CBN_EDITCHANGE.
        if (box->isEditable() != editable) {
            box->setEditable(editable);
            if (editable) {
                const HWND hWnd = platform::WindowOfWidget(widget) ? platform::WindowOfWidget(widget)->m_hWnd : nullptr;
                // textEdited reports typing only. Text set by the program, as applyText does,
                // raises no CBN_EDITCHANGE.
                QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                                 [hWnd] { platform::NotifyParentCommand(hWnd, CBN_EDITCHANGE); });
            }
        }
        box->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    };
    impl.prepareWidget = [this](QWidget* widget, HWND hWnd) {
        auto* box = qobject_cast<QComboBox*>(widget);
        // Turns the height kept by PreCreateWindow into a number of rows: 200 pixels at 25 a row
        // shows 8. Both minimums matter, one against dividing by zero, the other so that a small
        // height still shows one row.
        const int itemHeight = std::max(1, box->sizeHint().height());
        box->setMaxVisibleItems(std::max(1, m_nDropHeight / itemHeight));
        // activated is emitted for a choice by the user, even of the item already current, and not
        // for setCurrentIndex, so SetCurSel causes no CBN_SELCHANGE here.
        QObject::connect(box, &QComboBox::activated, box, [hWnd](int) {
            platform::NotifyParentCommand(hWnd, CBN_SELCHANGE);
        });
    };
    impl.applyText = [](QWidget* widget, const QString& text) {
        auto* box = qobject_cast<QComboBox*>(widget);
        if (box && box->isEditable())
            box->setEditText(text);
    };
    impl.readText = [](const QWidget* widget) -> QString {
        auto* box = qobject_cast<const QComboBox*>(widget);
        return box ? box->currentText() : QString();
    };
}

CComboBox::~CComboBox() = default;

BOOL CComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // The given height is the opened list's; the box is one line high.
    m_nDropHeight = cs.cy;
    // Measured once on a temporary box and reused for later ones. Since this builds a widget, the
    // QApplication must exist before the first combo box is created.
    static const int lineHeight = QComboBox().sizeHint().height();
    cs.cy = lineHeight;
    return TRUE;
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* box = BoxOf(*this);
    if (!box)
        return CB_ERR;
    platform::QuietChange quiet(*this);
    const QString text = platform::ToQt(lpszString);
    // Only AddString heeds CBS_SORT; InsertString puts the item where it is told, even in a sorted
    // box.
    const int position = (GetStyle() & CBS_SORT) ? SortedPosition(*box, text) : box->count();
    box->insertItem(position, text);
    return position;
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* box = BoxOf(*this);
    if (!box || nIndex > box->count())
        return CB_ERR;
    platform::QuietChange quiet(*this);
    // Any negative index appends, and so does an index equal to the count; a larger one was
    // refused above.
    const int position = nIndex < 0 ? box->count() : nIndex;
    box->insertItem(position, platform::ToQt(lpszString));
    return position;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* box = BoxOf(*this);
    // The index is unsigned, so a caller's -1 arrives as a huge number and is refused by this one
    // comparison. On success the result is the number of items left.
    if (!box || nIndex >= static_cast<UINT>(box->count()))
        return CB_ERR;
    platform::QuietChange quiet(*this);
    box->removeItem(static_cast<int>(nIndex));
    return box->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* box = BoxOf(*this)) {
        platform::QuietChange quiet(*this);
        box->clear();
    }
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
    if (!box)
        return CB_ERR;
    platform::QuietChange quiet(*this);
    // An index out of range clears the selection as well as failing. Passing -1 clears it on
    // purpose but also returns CB_ERR, so that result alone does not tell the two apart.
    if (nSelect >= box->count() || nSelect < -1) {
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
    // The length returned is that of the converted CString, not of Qt's text. rString is left
    // untouched when the index is refused.
    rString = platform::FromQt(box->itemText(nIndex));
    return rString.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    CString text;
    return GetLBText(nIndex, text);
}

// Matches the beginning of an item, ignoring case. An empty string matches whichever item comes
// next after nStartAfter.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    if (!lpszString)
        return CB_ERR;
    const QString wanted = platform::ToQt(lpszString);
    return FindItem(BoxOf(*this), nStartAfter,
                    [&wanted](const QString& item) { return item.startsWith(wanted, Qt::CaseInsensitive); });
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    if (!lpszFind)
        return CB_ERR;
    const QString wanted = platform::ToQt(lpszFind);
    return FindItem(BoxOf(*this), nIndexStart,
                    [&wanted](const QString& item) { return QString::compare(item, wanted, Qt::CaseInsensitive) == 0; });
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // When nothing matches, the current selection stays as it was.
    const int found = FindString(nStartAfter, lpszString);
    if (found != CB_ERR)
        SetCurSel(found);
    return found;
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
    // The failure value is CB_ERR widened to DWORD_PTR, which is also what an item holding -1
    // returns. An item that was never given data returns 0.
    if (!box || nIndex < 0 || nIndex >= box->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(box->itemData(nIndex).toULongLong());
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    QComboBox* box = BoxOf(*this);
    // A box that is not editable has no line edit, so a drop-down list returns FALSE. A limit of
    // zero or less restores 32767, Qt's own default.
    if (!box || !box->lineEdit())
        return FALSE;
    box->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
    return TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (QComboBox* box = BoxOf(*this)) {
        if (bShowIt)
            box->showPopup();
        else
            box->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    QComboBox* box = BoxOf(*this);
    return box && box->view() && box->view()->isVisible() ? TRUE : FALSE;
}
