// Message boxes and modal dialogs through the dialog service.
#include "platform/dialogservice.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdlib>
#include <string>

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

// One number carries the button set, the icon, the default button and further flags. Each row
// names the three values read from it, and rows with MB_TOPMOST, MB_SETFOREGROUND or MB_APPLMODAL
// check that such flags disturb none of them.
TEST(MessageBoxRequest, TypeBitsGiveButtonsIconAndDefault)
{
    struct Case
    {
        UINT type;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;
        int defaultResult;
    };
    // The default is counted along the buttons of the set: MB_DEFBUTTON2 gives No for
    // Yes/No/Cancel but Cancel for Retry/Cancel. A number past the last button falls back to the
    // first. Icon flags with two names, such as warning and exclamation, give the same icon.
    const Case cases[] = {
        {MB_OK, MessageBoxButtons::Ok, MessageBoxIcon::None, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, MessageBoxButtons::OkCancel, MessageBoxIcon::Information, IDOK},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, MessageBoxButtons::YesNoCancel, MessageBoxIcon::Question, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, MessageBoxButtons::YesNoCancel, MessageBoxIcon::None, IDCANCEL},
        {MB_YESNO | MB_ICONSTOP | MB_TOPMOST, MessageBoxButtons::YesNo, MessageBoxIcon::Error, IDYES},
        {MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON3, MessageBoxButtons::AbortRetryIgnore, MessageBoxIcon::Warning, IDIGNORE},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, MessageBoxButtons::RetryCancel, MessageBoxIcon::Warning, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON4, MessageBoxButtons::YesNo, MessageBoxIcon::None, IDYES},  // no fourth button
        {MB_OK | MB_ICONASTERISK | MB_SETFOREGROUND | MB_APPLMODAL, MessageBoxButtons::Ok, MessageBoxIcon::Information, IDOK},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRequest request;
        request.type = c.type;
        // The type is printed in hexadecimal on failure, which shows the combined flags of the
        // failing row.
        EXPECT_EQ(request.Buttons(), c.buttons) << std::hex << c.type;
        EXPECT_EQ(request.Icon(), c.icon) << std::hex << c.type;
        EXPECT_EQ(request.DefaultResult(), c.defaultResult) << std::hex << c.type;
    }
}

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }

    // The title given here is the caption of a box that names none. The object lives as long as
    // one test, so nothing set on it reaches the next.
    CWinApp m_app{"Tarvo"};
};

TEST_F(MessageBoxTest, ScriptedAnswersComeBackInOrderAndEachBoxIsRecorded)
{
    velmar_test::ScriptedDialogs dialogs;
    // Answers are taken in the order they were queued: the first box gets No, the second Cancel.
    // Both are buttons the boxes have, so no error is recorded.
    dialogs->AnswerNextBox(IDNO);
    dialogs->AnswerNextBox(IDCANCEL);

    EXPECT_EQ(AfxMessageBox("Do you wish to save any changes to this project?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Error initializing Tarvo - 'Plexo'", "Tarvo", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);

    ASSERT_EQ(dialogs->Boxes().size(), 2u);
    const auto& first = dialogs->Boxes()[0];
    EXPECT_EQ(first.text, "Do you wish to save any changes to this project?");
    EXPECT_EQ(first.caption, "Tarvo") << "the caption defaults to the application's title";
    EXPECT_EQ(first.buttons, MessageBoxButtons::YesNoCancel);
    EXPECT_EQ(first.icon, MessageBoxIcon::Question);
    EXPECT_EQ(dialogs->Boxes()[1].icon, MessageBoxIcon::Error);
    // An answer left over would mean that a box expected by the test never appeared.
    EXPECT_TRUE(dialogs->AllAnswersUsed());
    EXPECT_TRUE(dialogs->Errors().empty());
}

TEST_F(MessageBoxTest, AfxMessageBoxIsOwnedByTheMainWindowAndCWndBoxesByTheirWindow)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    // AfxMessageBox takes its owner from here, while the box opened through other belongs to that
    // window even though a main window is set.
    m_app.m_pMainWnd = &main;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Other", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));

    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);
    dialogs->AnswerNextBox(IDYES);
    AfxMessageBox("Ready");
    EXPECT_EQ(other.MessageBox("Replace it?", "Velmar", MB_YESNO), IDYES);

    ASSERT_EQ(dialogs->Boxes().size(), 2u);
    EXPECT_EQ(dialogs->Boxes()[0].owner, main.m_hWnd);
    EXPECT_EQ(dialogs->Boxes()[1].owner, other.m_hWnd);
    EXPECT_EQ(dialogs->Boxes()[1].caption, "Velmar");
    // The window is a local and ends before the application object does, so the pointer is cleared
    // while both still exist.
    m_app.m_pMainWnd = nullptr;
}

TEST_F(MessageBoxTest, StringIdBoxShowsTheRegisteredText)
{
    // The text must be registered before the box asks for it by number. The same number is
    // recorded as the help id of the box.
    AfxRegisterString(100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextBox(IDOK);
    dialogs->AnswerNextBox(IDOK);
    AfxMessageBox(100);
    AfxMessageBox(99999);  // no such string: an empty text, not a failure

    ASSERT_EQ(dialogs->Boxes().size(), 2u);
    EXPECT_EQ(dialogs->Boxes()[0].text,
              "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    EXPECT_EQ(dialogs->Boxes()[0].helpId, 100u);
    EXPECT_EQ(dialogs->Boxes()[1].text, "");
}

TEST_F(MessageBoxTest, UnscriptedOrImpossibleAnswersAreReportedNotBlocking)
{
    // The responder is set up by hand here, because the test provokes errors and wants to receive
    // them in its own hook.
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    CString reported;
    responder.SetFailureHook([&](const CString& problem) { reported = problem; });

    // Nothing is scripted, so the default of the box answers. MB_DEFBUTTON2 makes that No, and the
    // problem reported names the text of the box.
    EXPECT_EQ(AfxMessageBox("Overwrite?", MB_YESNO | MB_DEFBUTTON2), IDNO) << "the default button answers";
    ASSERT_EQ(responder.Errors().size(), 1u);
    EXPECT_NE(reported.Find("Overwrite?"), -1);

    // The errors add up over the test: one from the box without a script, and a second from this
    // answer, which the box does not offer.
    responder.AnswerNextBox(IDYES);
    AfxMessageBox("Done", MB_OK);
    EXPECT_EQ(responder.Errors().size(), 2u) << "Yes is not a button of an OK box";
}

// Takes the place of a modal dialog. The script writes to its field as a user would fill in a
// control, and the test reads it after RunModal returns.
class FakeDialog : public CObject
{
public:
    CString m_name;
};

TEST_F(MessageBoxTest, ModalDialogsAreAnsweredFromTheScript)
{
    velmar_test::ScriptedDialogs dialogs;
    FakeDialog dialog;
    bool shown = false;
    // Would open the real dialog. It only sets a flag, so the test can prove that a scripted
    // answer never gets this far.
    const auto show = [&] {
        shown = true;
        return INT_PTR{IDOK};
    };
    // The answer holds a result, a step that fills in the dialog, and the dialog id it is meant
    // for. The step receives a CObject pointer, and the cast back is valid because the test passes
    // a FakeDialog to RunModal.
    dialogs->AnswerNextDialog(IDOK, [](CObject* d) { static_cast<FakeDialog*>(d)->m_name = "Base Case"; }, 2001);
    // Given without an id, this answer fits whatever dialog comes next, here 2002.
    dialogs->AnswerNextDialog(IDCANCEL);

    EXPECT_EQ(platform::RunModal({2001, "New Scenario", &dialog}, show), IDOK);
    EXPECT_EQ(dialog.m_name, "Base Case");
    EXPECT_EQ(platform::RunModal({2002, "", &dialog}, show), IDCANCEL);
    EXPECT_FALSE(shown) << "a scripted dialog never opens for real";
    ASSERT_EQ(dialogs->Dialogs().size(), 2u);
    EXPECT_EQ(dialogs->Dialogs()[0].dialogName, "New Scenario");
    EXPECT_EQ(dialogs->Dialogs()[1].dialogId, 2002u);
}

TEST_F(MessageBoxTest, DialogOtherThanTheScriptedOneIsCancelledAndReported)
{
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    FakeDialog dialog;
    bool filled = false;
    // The script expects dialog 2001, but 3000 opens. The answer is used up without its fill step
    // being run, so the second call finds an empty script, which makes two errors.
    responder.AnswerNextDialog(IDOK, [&](CObject*) { filled = true; }, 2001);
    EXPECT_EQ(platform::RunModal({3000, "", &dialog}, {}), IDCANCEL);
    EXPECT_FALSE(filled);
    EXPECT_EQ(platform::RunModal({3000, "", &dialog}, {}), IDCANCEL) << "nothing left in the script";
    EXPECT_EQ(responder.Errors().size(), 2u);
}

// The real box, driven by pressing its default and escape buttons from a timer.
TEST_F(MessageBoxTest, RealBoxAnswersWithTheButtonPressed)
{
    struct Case
    {
        UINT type;
        bool pressEscape;
        int expected;
    };
    // A box with only OK answers OK to Escape as well, and without a default flag the first button
    // is the default, so Retry/Cancel gives Retry.
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, false, IDNO},
        {MB_YESNOCANCEL, true, IDCANCEL},
        {MB_OK | MB_ICONERROR, true, IDOK},
        {MB_RETRYCANCEL | MB_ICONWARNING, false, IDRETRY},
    };
    for (const Case& c : cases) {
        QString shownText;
        // The timer is started before the box because AfxMessageBox does not return until it is
        // answered; the timer then fires inside the box's own event loop. The locals captured by
        // reference are still alive at that point.
        QTimer::singleShot(20, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownText = box->text();
            QAbstractButton* button = c.pressEscape ? box->escapeButton() : box->defaultButton();
            // Closing the box when it has no such button lets the test go on to its checks instead
            // of hanging.
            if (button)
                button->click();
            else
                box->done(0);
        });
        EXPECT_EQ(AfxMessageBox("Really?", c.type), c.expected) << std::hex << c.type;
        // The text is copied only when a real box was found, so an empty string here would mean
        // that none had opened.
        EXPECT_EQ(shownText, "Really?");
    }
}

// Headless and closing itself, the program has nobody to answer a box: the box must not wait.
TEST_F(MessageBoxTest, AnAutoClosingRunOffScreenTakesTheDefaultAnswerWithoutWaiting)
{
    // Checked before the variable is set: the default answer is expected only where nobody could
    // see a box and no script is installed.
    ASSERT_FALSE(platform::BoxesReachSomeone()) << "the tests run off screen, with no scripted answers";
    // Set just around the call and removed again after it, because the environment is shared with
    // the tests that run later in this process.
    setenv("VELMAR_AUTOCLOSE_MS", "50", 1);
    bool shown = false;
    // Should the box wait after all, it is closed so that the test fails instead of hanging.
    QTimer::singleShot(2000, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = true;
            box->done(0);
        }
    });
    // With no box on screen the message goes to stderr, so the output is captured to check that
    // the text is not lost.
    testing::internal::CaptureStderr();
    const int answer = AfxMessageBox("Error initializing Tarvo - 'Plexo'", MB_YESNOCANCEL | MB_DEFBUTTON2);
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("VELMAR_AUTOCLOSE_MS");

    // The second of Yes, No and Cancel is the default, so No is answered.
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(shown);
    EXPECT_NE(printed.find("Error initializing Tarvo - 'Plexo'"), std::string::npos) << printed;
}

} // namespace
