// The tool bar's list-mode combo box: a user's pick keeps the mode and tells the main window.
#include "explorer/listviewcombo.h"

#include "platform/winapp.h"
#include "tests/platform/qt_test_env.h"

#include "platform/src/controls_qt.h"

#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace {

// Drives a pick in the combo box from end to end: a listener window installed as the application's
// main window counts the commands its message map routes to it, while the combo is filled,
// selected in code and then picked from through its Qt widget. The mode is read after both kinds
// of selection.
class ModeListener : public CWnd
{
public:
    void OnListMode() { ++heard; }
    int heard = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModeListener, CWnd)
    ON_COMMAND(CZOVListViewComboBox::kListModeCommand, &ModeListener::OnListMode)
END_MESSAGE_MAP()

TEST(ListModeCombo, APickSetsTheModeAndSendsCommand121ToTheMainWindow)
{
    velmar_test::EnsureGui();
    CWinApp app;
    ModeListener main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    CZOVListViewComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 200), &main, 120));
    for (const char* text : {"All components", "Process equipment", "Plant bulks", "Site development"})
        combo.AddString(text);
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetMode(), 8000);

    auto* box = platform::WidgetAs<QComboBox>(combo);
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    // Changing the index in code does not emit activated in Qt, so the test emits it itself.
    Q_EMIT box->activated(2);   // as the user's pick reports it
    EXPECT_EQ(combo.GetMode(), 8002);
    EXPECT_EQ(main.heard, 1);
    combo.DestroyWindow();
    // The listener is a local, so the application lets go of it first.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace
