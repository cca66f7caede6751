#include "palettes/addpbpanelboarddlg.h"
#include "palettes/deletepddlg.h"
#include "platform/msgbox.h"

#include "dialog_script.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace {

// Runs the real dialog and lets a user action act on it once it is up.
class UserAtTheKeyboard : public platform::DialogResponder
{
public:
    explicit UserAtTheKeyboard(std::function<void(QWidget* dialog)> act) : m_act(std::move(act)) {}

    int AnswerMessageBox(const platform::MessageBoxRequest&) override { return IDOK; }
    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>& showDialog) override
    {
        QTimer::singleShot(0, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                m_act(dialog);
        });
        return showDialog();
    }

private:
    std::function<void(QWidget*)> m_act;
};

void PressKey(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

INT_PTR RunWithUser(const std::function<INT_PTR()>& run, std::function<void(QWidget*)> act)
{
    velmar_test::EnsureGui();
    UserAtTheKeyboard user(std::move(act));
    platform::ScopedDialogResponder installed(user);
    return run();
}

TEST(DeleteConfirmation, YesAnswersOkAndEveryOtherWayOutAnswersNo)
{
    const auto ask = [] { return CDeletePDDlg().DoModal(); };
    EXPECT_EQ(RunWithUser(ask, [](QWidget* d) { PressKey(d->focusWidget(), Qt::Key_Return); }), IDOK);
    EXPECT_EQ(RunWithUser(ask, [](QWidget* d) { PressKey(d->focusWidget(), Qt::Key_Escape); }), IDCANCEL);
    EXPECT_EQ(RunWithUser(ask, [](QWidget* d) { d->close(); }), IDCANCEL);
}

TEST(DeleteConfirmation, RunsAsDialog271)
{
    DialogScript script;
    script.Responder().AnswerNextDialog(IDCANCEL, {}, CDeletePDDlg::IDD);
    EXPECT_EQ(CDeletePDDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(script.LastDialogName().str(), "CDeletePDDlg");
}

TEST(PanelBoardName, TypingStopsAtFifteenCharacters)
{
    CAddPBpanelboardDLG dlg;
    const INT_PTR result = RunWithUser([&] { return dlg.DoModal(); }, [](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>(QString::number(CAddPBpanelboardDLG::IDC_NAME));
        ASSERT_NE(edit, nullptr);
        for (QChar c : QString("LP-NORTH-WING-0123"))
            PressKey(edit, 0, QString(c));
        PressKey(edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_name.str(), "LP-NORTH-WING-0");
}

TEST(PanelBoardName, LongerNameIsRefusedAndTheDialogStaysOpen)
{
    DialogScript script;
    CAddPBpanelboardDLG dlg;
    const auto type = [](const char* text) {
        return [text](CObject* d) { static_cast<CAddPBpanelboardDLG*>(d)->SetDlgItemText(1018, text); };
    };
    script.Responder().AnswerNextDialog(IDOK, type("SIXTEEN-LETTERS!"), CAddPBpanelboardDLG::IDD);
    script.AnswerBox(IDOK);
    script.Responder().AnswerNextDialog(IDOK, type("FIFTEEN-LETTERS"), CAddPBpanelboardDLG::IDD);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name.str(), "FIFTEEN-LETTERS");
    ASSERT_EQ(script.Responder().Boxes().size(), 1u);
    EXPECT_NE(script.Responder().Boxes()[0].text.Find("15"), -1);
    EXPECT_EQ(script.DialogsShown(), 2u);
}

TEST(PanelBoardName, EmptyNameIsTakenAndCancelKeepsTheName)
{
    DialogScript script;
    CAddPBpanelboardDLG dlg;
    script.Responder().AnswerNextDialog(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_name.IsEmpty());

    dlg.m_name = "LP-1";
    script.Responder().AnswerNextDialog(IDCANCEL, [](CObject* d) {
        EXPECT_EQ(static_cast<CAddPBpanelboardDLG*>(d)->GetDlgItemText(1018).str(), "LP-1");
        static_cast<CAddPBpanelboardDLG*>(d)->SetDlgItemText(1018, "LP-2");
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_name.str(), "LP-1");
}

} // namespace
