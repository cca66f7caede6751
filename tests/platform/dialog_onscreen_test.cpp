// Dialogs as a user meets them on screen: the real modal loop of a CDialog and Qt's file
// dialog with the program's checks. A user is played by events sent to the widgets, which no
// platform call can do, so this test reaches into Qt.
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"

#include "tests/platform/qt_test_env.h"
#include "tests/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <deque>
#include <fstream>
#include <functional>

namespace {

// Shows every dialog for real and lets the steps act on it once it is up; answers message
// boxes from a queue.
class UserOnScreen : public platform::DialogResponder
{
public:
    std::deque<std::function<void(QWidget* dialog)>> steps;
    std::deque<int> boxAnswers;
    std::vector<CString> boxes;

    int AnswerMessageBox(const platform::MessageBoxRequest& request) override
    {
        boxes.push_back(request.text);
        const int answer = boxAnswers.empty() ? request.DefaultResult() : boxAnswers.front();
        if (!boxAnswers.empty())
            boxAnswers.pop_front();
        // The user acts again on the dialog that is still up.
        QTimer::singleShot(0, &m_lifetime, [this] { NextStep(); });
        return answer;
    }

    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>& showDialog) override
    {
        QTimer::singleShot(0, &m_lifetime, [this] { NextStep(); });
        return showDialog();
    }

private:
    // Owns the queued steps: a step still queued when the test ends is dropped with the
    // responder instead of running on a destroyed one during a later test's event loop.
    QObject m_lifetime;

    void NextStep()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || steps.empty())
            return;
        auto step = std::move(steps.front());
        steps.pop_front();
        step(dialog);
    }
};

void PressKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

class OnScreenTest : public ScratchFolderTest
{
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        velmar_test::EnsureGui();
    }
    UserOnScreen user;
    platform::ScopedDialogResponder installed{user};
};

TEST_F(OnScreenTest, TheModalLoopEndsWithTheButtonTheKeysPress)
{
    platform::DialogTemplate t;
    t.id = 9401;
    t.caption = "Name";
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 150;
    t.cy = 40;
    t.items = {platform::dlg::EditText(100, 7, 7, 80, 14), platform::dlg::DefPushButton("OK", IDOK, 93, 7, 50, 14),
               platform::dlg::PushButton("Cancel", IDCANCEL, 93, 24, 50, 14)};
    platform::RegisterDialogTemplate(t);

    class NameDialog : public CDialog
    {
    public:
        NameDialog() : CDialog(9401) {}
        CString m_name;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 100, m_name); }
    };

    NameDialog dialog;
    user.steps.push_back([](QWidget* window) {
        QWidget* focus = window->focusWidget();
        for (QChar c : QString("Tank"))
            PressKey(focus, 0, QString(c));
        PressKey(focus, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name.str(), "Tank");
    EXPECT_EQ(dialog.m_hWnd, nullptr);

    user.steps.push_back([](QWidget* window) { PressKey(window->focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    user.steps.push_back([](QWidget* window) { window->close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(OnScreenTest, QtsFileDialogAsksBeforeReplacingAFile)
{
    std::ofstream(at("report.txt")) << "x";
    CFileDialog dialog(FALSE, "txt", nullptr, OFN_OVERWRITEPROMPT, "Text Files (*.txt)|*.txt||");
    dialog.m_ofn.lpstrInitialDir = dir.c_str();
    const auto choose = [](QWidget* window) {
        auto* box = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(box, nullptr);
        box->selectFile("report");
        QMetaObject::invokeMethod(box, "accept");   // the user's Save
    };
    user.steps.push_back(choose);     // No: the dialog stays
    user.steps.push_back(choose);     // Yes: the file is taken
    user.boxAnswers = {IDNO, IDYES};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName().str(), at("report.txt"));
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].str(), at("report.txt") + " already exists.\nDo you want to replace it?");
}

} // namespace
