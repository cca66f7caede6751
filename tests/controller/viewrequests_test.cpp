// Views asked for by name and the process visualiser's request file.
#include "controller/zovshell.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/registry/installpath.h"
#include "platform/framewnd.h"
#include "tests/controller/lifecycle_fixture.h"

#include <string>
#include <vector>

namespace {

// A main window that records the view requests (message 1227) it is sent.
class RequestRecordingFrame : public CFrameWnd
{
public:
    // Holds the lParam of each request in order of arrival, which is the number of the view asked
    // for.
    std::vector<LPARAM> viewRequests;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        constexpr UINT kViewRequest = 1227;
        if (message == kViewRequest) {
            viewRequests.push_back(lParam);
            // The request ends here and does not reach the base class, so no view has to exist.
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class ViewRequests : public LifecycleTest
{
protected:
    // The window can be given to the shell only after the base class has set the shell up.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        m_frame = new RequestRecordingFrame;   // frees itself when destroyed
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        // The shell lets go of the handle before the window is destroyed, so it never holds one
        // that is no longer valid.
        m_shell->SetMainWindow(nullptr);
        m_frame->DestroyWindow();
        LifecycleTest::TearDown();
    }
    std::string RequestFile() const
    {
        return platform::PathJoin(vlreg::InstallFolder("WorkingDir"), "PROCV001.TMP");
    }

    RequestRecordingFrame* m_frame = nullptr;
};

// An accepted number also returns 0 here, so the recorded requests, not the answers, tell it from
// a refused name.
TEST_F(ViewRequests, NamesReachTheirViewsWithoutRegardToCase)
{
    EXPECT_EQ(m_shell->ShowViewByName("21"), 0) << "no project";
    EXPECT_TRUE(m_frame->viewRequests.empty());

    StoreWithMainArea("Alpha");
    ASSERT_EQ(Open("Alpha"), 1);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->ShowViewByName("bfd"), 1);
    ASSERT_EQ(m_dialogs->Boxes().size(), 1u);
    EXPECT_EQ(LastBoxText(), "Block Flow Diagram is not available in this project") << "a project without simulator data";

    // "21x" shows that the whole text must be a number, and "0" and "-3" that it must be above
    // zero.
    for (const char* refused : {"0", "abc", "21x", "-3", ""})
        EXPECT_EQ(m_shell->ShowViewByName(refused), 0) << refused;
    // Checked before "21" is sent, so that neither "bfd" nor a refused name can have added a
    // request unnoticed.
    EXPECT_TRUE(m_frame->viewRequests.empty());
    EXPECT_EQ(m_shell->ShowViewByName("21"), 0);
    EXPECT_EQ(m_frame->viewRequests, std::vector<LPARAM>{21});
}

TEST_F(ViewRequests, TheVisualiserRequestFileIsReadWithinItsBounds)
{
    StoreWithMainArea("Alpha");
    ASSERT_EQ(Open("Alpha"), 1);
    ASSERT_TRUE(platform::MakeFolders(vlreg::InstallFolder("WorkingDir")));
    // Only the first row is a valid request, and its answer is the kind itself. In the
    // control-character row the hex escape ends at '[', which is no hex digit, so the text holds
    // one escape byte followed by "[2J101".
    const struct
    {
        const char* what;
        std::string text;
        int answer;
    } cases[] = {
        {"kind 4 needs no component", "4\r\n", 4},
        {"a 10 KB line", std::string(10240, '7') + "\n", 0},
        {"a control character", "1\nP-\x1b[2J101\n", 0},
        {"a kind that is no number", "four\nP-101\n", 0},
        {"a component the project does not have", "1\nNO SUCH PUMP\n", 0},
    };
    for (const auto& c : cases) {
        // Each row replaces the file of the row before, so no row depends on whether the last
        // request was removed after reading.
        ASSERT_TRUE(platform::WriteFileAtomically(RequestFile(), c.text));
        EXPECT_EQ(m_shell->OnVisualiserRequest(), c.answer) << c.what;
    }
    ::DeleteFile(RequestFile().c_str());
    EXPECT_EQ(m_shell->OnVisualiserRequest(), 0) << "no request file";
}

} // namespace
