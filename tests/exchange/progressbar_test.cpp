// The import's progress window: shown on its template with the bar bound, and gone with its
// window.
#include "exchange/progressbar.h"
#include "resources/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction in the caller's variable, which must outlive the window.
class CountedProgressBar : public CProgressBar
{
public:
    explicit CountedProgressBar(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedProgressBar() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(ProgressBarTest, ShowsItsBarAndDeletesItselfWithItsWindow)
{
    // The dialog templates must be registered before Open, which builds the window from one.
    resources::RegisterProgramDialogs();
    int destroyed = 0;
    auto* window = new CountedProgressBar(destroyed);
    ASSERT_TRUE(window->Open());
    EXPECT_TRUE(window->IsWindowVisible());
    CString caption;
    window->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "");
    // The same address proves the control is bound to the member.
    ASSERT_EQ(window->GetDlgItem(resources::IDC_PID_PROGRESS_BAR), &window->m_progress);
    window->m_progress.SetRange(0, 100);
    window->m_progress.SetPos(10);
    EXPECT_EQ(window->m_progress.GetPos(), 10);

    // This deletes the object too, so the pointer must not be used afterwards.
    window->DestroyWindow();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
