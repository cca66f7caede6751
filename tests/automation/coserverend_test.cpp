// The ending of a program an automation start began: it runs once however often it is asked for,
// also when asked again from inside itself (the bus closing while a store's box is up), and the
// boxes it raises over a hidden main window are answered with their defaults instead of waiting
// for nobody; over a shown window they are the user's.
#include "tests/automation/coserver_fixture.h"

#include "automation/coserverend.h"
#include "automation/coservercall.h"
#include "platform/framewnd.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kStoreFailed = "The project could not be stored.\nClose it anyway?";

class CoServerEndTest : public CoServerTest
{
protected:
    void SetUp() override
    {
        CoServerTest::SetUp();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Velmar"));
        CoServerAttachSession("ZOV", m_frame->GetSafeHwnd(), m_shell.get());
        CoServerTakeUnseenAnswers();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        CoServerTest::TearDown();
    }

    CFrameWnd* m_frame = nullptr;
};

} // namespace

TEST_F(CoServerEndTest, TheEndingRunsOnceAndAnswersItsBoxesOverAHiddenWindow)
{
    m_frame->ShowWindow(SW_HIDE);
    int endings = 0;
    int answer = 0;
    CoServerEndProgram([&] {
        ++endings;
        answer = AfxMessageBox(kStoreFailed, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
        // The bus closes while the first ending is under way.
        CoServerEndProgram([&] { ++endings; });
    });
    CoServerEndProgram([&] { ++endings; });
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(answer, IDNO) << "the box's default button";
    EXPECT_TRUE(m_dialogs->Boxes().empty()) << "no box waited for a user at the hidden window";
    const std::vector<std::string> notes = CoServerTakeUnseenAnswers();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().rfind("Warn: the box", 0), 0u) << notes.front();
}

TEST_F(CoServerEndTest, OverAShownWindowTheEndingsBoxIsTheUsers)
{
    m_frame->ShowWindow(SW_SHOW);
    m_dialogs->AnswerNextBox(IDYES);
    int answer = 0;
    CoServerEndProgram([&] { answer = AfxMessageBox(kStoreFailed, MB_YESNO | MB_DEFBUTTON2); });
    EXPECT_EQ(answer, IDYES);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(m_dialogs->Boxes().front().text, kStoreFailed);
}
