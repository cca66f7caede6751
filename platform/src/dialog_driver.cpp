// A dialog worked as a user works it, by control ids: the scripted responder's way into a
// running CDialog. Each action goes through the widgets as the user's would (typing, clicks,
// keys), so the dialog's handlers, data exchange and validation all run.
#include "platform/commctrls.h"
#include "platform/dialogservice.h"
#include "platform/src/controls_qt.h"
#include "platform/src/dialog_driver.h"
#include "platform/src/dialog_qt.h"
#include "platform/src/listctrl_qt.h"
#include "platform/treectrl.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>

namespace platform {

namespace {

// The control a user can reach: shown and enabled, on the dialog or on a shown child dialog
// of it (a property page).
CWnd* Reachable(const CWnd& dialog, int id)
{
    for (CWnd* child : ChildWindows(dialog.m_hWnd)) {
        if (!IsShownInParent(*child))
            continue;
        if (child->GetDlgCtrlID() == id)
            return child->IsWindowEnabled() ? child : nullptr;
        if (dynamic_cast<CDialog*>(child))
            if (CWnd* inside = Reachable(*child, id))
                return inside;
    }
    return nullptr;
}

// Every control of the dialog and of its child dialogs, in order.
void CollectControls(const CWnd& dialog, std::vector<CWnd*>& controls)
{
    for (CWnd* child : ChildWindows(dialog.m_hWnd)) {
        if (dynamic_cast<CDialog*>(child))
            CollectControls(*child, controls);
        else
            controls.push_back(child);
    }
}

void SendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void DoubleClickAt(QWidget* target, const QPoint& point)
{
    const QPointF local(point);
    const QPointF global(target->mapToGlobal(point));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

CString WindowClassOf(const CWnd& control)
{
    struct Kind
    {
        CRuntimeClass* runtimeClass;
        const char* windowClass;
    };
    const Kind kinds[] = {
        {RUNTIME_CLASS(CButton), "Button"},     {RUNTIME_CLASS(CEdit), "Edit"},
        {RUNTIME_CLASS(CStatic), "Static"},     {RUNTIME_CLASS(CListBox), "ListBox"},
        {RUNTIME_CLASS(CComboBox), "ComboBox"}, {RUNTIME_CLASS(CTreeCtrl), "SysTreeView32"},
        {RUNTIME_CLASS(CListCtrl), "SysListView32"},   {RUNTIME_CLASS(CSpinButtonCtrl), "msctls_updown32"},
        {RUNTIME_CLASS(CTabCtrl), "SysTabControl32"},  {RUNTIME_CLASS(CProgressCtrl), "msctls_progress32"},
        {RUNTIME_CLASS(CSliderCtrl), "msctls_trackbar32"}, {RUNTIME_CLASS(CDateTimeCtrl), "SysDateTimePick32"},
    };
    for (const Kind& kind : kinds)
        if (control.IsKindOf(kind.runtimeClass))
            return kind.windowClass;
    return control.GetRuntimeClass()->m_lpszClassName;
}

ControlSnapshot SnapshotOf(const CWnd& control)
{
    ControlSnapshot shot;
    shot.id = control.GetDlgCtrlID();
    shot.windowClass = WindowClassOf(control);
    shot.text = control.GetWindowText();
    shot.check = ButtonCheckOf(control);
    shot.enabled = control.IsWindowEnabled() != FALSE;
    shot.visible = IsShownInParent(control);
    if (auto* combo = WidgetAs<QComboBox>(control)) {
        shot.selection = combo->currentIndex();
        for (int i = 0; i < combo->count(); ++i)
            shot.items.push_back(FromQt(combo->itemText(i)));
    } else if (auto* list = WidgetAs<QListWidget>(control)) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        shot.selection = selected.isEmpty() ? -1 : list->row(selected.front());
        for (int i = 0; i < list->count(); ++i)
            shot.items.push_back(FromQt(list->item(i)->text()));
    } else if (ListView* view = ListViewOf(control)) {
        for (int row = 0; row < view->Model()->rowCount(); ++row) {
            if (shot.selection < 0 && (ListRowState(*view, row) & LVIS_SELECTED))
                shot.selection = row;
            shot.items.push_back(FromQt(view->Model()->Text(row, 0)));
        }
    }
    return shot;
}

} // namespace

} // namespace platform

class CDialogDriver final : public platform::DialogDriver
{
public:
    explicit CDialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    bool Open() override
    {
        if (!m_dialog.OpenDialogWindow(true))
            return false;
        if (QWidget* widget = Widget(); widget && !m_dialog.DlgImpl().ended) {
            widget->show();
            widget->activateWindow();
            QCoreApplication::processEvents();
        }
        return true;
    }

    bool IsOpen() const override { return m_dialog.m_hWnd && !m_dialog.DlgImpl().ended; }
    INT_PTR Result() const override { return m_dialog.DlgImpl().result; }

    bool SetText(int id, const CString& text) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        if (!control)
            return false;
        const QString typed = platform::ToQt(text);
        if (auto* line = platform::WidgetAs<QLineEdit>(*control)) {
            if (line->isReadOnly())
                return false;
            m_dialog.GotoDlgCtrl(control);
            line->selectAll();
            line->insert(typed);
            return true;
        }
        if (auto* multi = platform::WidgetAs<QPlainTextEdit>(*control)) {
            if (multi->isReadOnly())
                return false;
            m_dialog.GotoDlgCtrl(control);
            multi->selectAll();
            QString inner = typed;
            multi->insertPlainText(inner.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            return true;
        }
        if (auto* combo = platform::WidgetAs<QComboBox>(*control)) {
            if (combo->isEditable()) {
                m_dialog.GotoDlgCtrl(control);
                combo->lineEdit()->selectAll();
                combo->lineEdit()->insert(typed);
                return true;
            }
            const int index = combo->findText(typed, Qt::MatchFixedString);
            return index >= 0 && Select(id, index);
        }
        return false;
    }

    bool SetCheck(int id, int check) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        auto* button = control ? platform::WidgetAs<QAbstractButton>(*control) : nullptr;
        if (!button || !platform::IsCheckableButtonWindow(*control))
            return false;
        FocusAsAClickWould(*control, *button);
        const DWORD type = control->GetStyle() & BS_TYPEMASK;
        const bool automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
        for (int clicks = 0; clicks < (automatic ? 3 : 1) && platform::ButtonCheckOf(*control) != check; ++clicks)
            button->click();
        return platform::ButtonCheckOf(*control) == check;
    }

    bool Select(int id, int index) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        if (!control)
            return false;
        if (auto* combo = platform::WidgetAs<QComboBox>(*control)) {
            if (index < 0 || index >= combo->count())
                return false;
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);   // as the user's choice from the list
            return true;
        }
        if (platform::ListView* view = platform::ListViewOf(*control)) {
            if (index < 0 || index >= view->Model()->rowCount())
                return false;
            view->setCurrentIndex(view->Model()->index(index, 0));   // as a click on the item
            return true;
        }
        if (platform::IsTabControl(*control))
            return platform::UserPicksTab(*control, index);
        if (auto* list = platform::WidgetAs<QListWidget>(*control)) {
            if (index < 0 || index >= list->count() || list->selectionMode() == QAbstractItemView::NoSelection)
                return false;
            if (list->selectionMode() != QAbstractItemView::SingleSelection)
                list->setCurrentRow(index, QItemSelectionModel::Select);
            else if (!list->item(index)->isSelected())
                list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            else if (control->GetStyle() & LBS_NOTIFY)   // a click on the selected item is still heard
                platform::NotifyParentCommand(control->m_hWnd, LBN_SELCHANGE);
            return true;
        }
        return false;
    }

    bool DoubleClick(int id, int index) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        if (platform::ListView* view = control ? platform::ListViewOf(*control) : nullptr) {
            if (index < 0 || index >= view->Model()->rowCount())
                return false;
            const QModelIndex item = view->Model()->index(index, 0);
            view->scrollTo(item);
            platform::DoubleClickAt(view->viewport(), view->visualRect(item).center());
            return true;
        }
        auto* list = control ? platform::WidgetAs<QListWidget>(*control) : nullptr;
        if (!list || index < 0 || index >= list->count())
            return false;
        list->scrollToItem(list->item(index));
        platform::DoubleClickAt(list->viewport(), list->visualItemRect(list->item(index)).center());
        return true;
    }

    bool Click(int id) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        auto* button = control ? platform::WidgetAs<QAbstractButton>(*control) : nullptr;
        if (!button)
            return false;
        FocusAsAClickWould(*control, *button);
        button->click();
        return true;
    }

    bool Scroll(int id, int steps) override
    {
        CWnd* control = platform::Reachable(m_dialog, id);
        if (!control)
            return false;
        if (auto* slider = platform::WidgetAs<QAbstractSlider>(*control)) {
            for (int i = 0; i < std::abs(steps); ++i)
                slider->triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        return platform::ClickSpinArrows(*control, steps);
    }

    bool PressEnter() override { return PressKey(Qt::Key_Return); }

    // A user's press on a button takes the focus to it first, so the control that had the
    // focus (an edit being typed into) is told it lost it before the click.
    static void FocusAsAClickWould(CWnd& control, const QAbstractButton& button)
    {
        if (button.isEnabled() && (button.focusPolicy() & Qt::ClickFocus))
            control.SetFocus();
    }
    bool PressEscape() override { return PressKey(Qt::Key_Escape); }
    bool PressTab() override { return PressKey(Qt::Key_Tab); }
    bool PressHelp() override { return PressKey(Qt::Key_F1); }

    bool CloseBox() override
    {
        QWidget* widget = Widget();
        if (!widget)
            return false;
        widget->close();
        QCoreApplication::sendPostedEvents();
        return true;
    }

    platform::DialogSnapshot Snapshot() const override
    {
        platform::DialogSnapshot shot;
        if (!m_dialog.m_hWnd)
            return shot;
        shot.caption = m_dialog.GetWindowText();
        if (CWnd* focused = platform::FocusedDescendant(m_dialog))
            shot.focusId = focused->GetDlgCtrlID();
        std::vector<CWnd*> controls;
        platform::CollectControls(m_dialog, controls);
        for (CWnd* control : controls)
            shot.controls.push_back(platform::SnapshotOf(*control));
        return shot;
    }

    void Finish() override
    {
        if (m_dialog.m_hWnd)
            m_dialog.DestroyWindow();
    }

private:
    QWidget* Widget() const { return m_dialog.WndImpl().widget.data(); }

    bool PressKey(int key)
    {
        QWidget* widget = Widget();
        if (!widget)
            return false;
        QWidget* focus = widget->focusWidget();
        platform::SendKey(focus ? focus : widget, key);
        return true;
    }

    CDialog& m_dialog;
};

namespace platform {

std::unique_ptr<DialogDriver> MakeDialogDriver(CDialog& dialog)
{
    return std::make_unique<CDialogDriver>(dialog);
}

} // namespace platform
