// Every dialog template of the program, made at the default font and at 100 % to 200 % of the
// screen's resolution: no static, button, check box or group box text is cut, and every
// control lies inside its dialog.
#include "resources/dialogs.h"

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"
#include "platform/placement.h"

#include "tests/platform/client_rect.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

using velmar_test::ToClient;

// The test parameter is the screen's resolution in dpi.
class ProgramDialogTemplates : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
        // Set before any dialog is made, so that each template is laid out at this resolution.
        platform::SetScreenDpi(GetParam());
    }
    // 96 dpi is 100 %, so a later test in the same program does not inherit this scale.
    void TearDown() override { platform::SetScreenDpi(96); }
};

TEST_P(ProgramDialogTemplates, TextsFitTheirControlsAndControlsFitTheDialog)
{
    const std::vector<UINT> ids = platform::RegisteredDialogTemplateIds();
    // Without a registered template the loop would check nothing and still pass.
    ASSERT_FALSE(ids.empty());
    for (UINT id : ids) {
        SCOPED_TRACE(testing::Message() << "template " << id << " at " << GetParam() << " dpi");
        CDialog dialog(id);
        ASSERT_TRUE(dialog.Create(id));
        for (const platform::ClippedText& clipped : platform::ClippedTexts(dialog))
            ADD_FAILURE() << "control " << clipped.id << " cuts \"" << clipped.text.c_str() << "\"";
        RECT client{};
        dialog.GetClientRect(&client);
        for (const platform::DialogItemTemplate& item : platform::FindDialogTemplate(id)->items) {
            // Statics share this id, so GetDlgItem could not tell one from another.
            if (item.id == IDC_STATIC)
                continue;   // ClippedTexts has looked at the statics
            CWnd* control = dialog.GetDlgItem(item.id);
            ASSERT_NE(control, nullptr);
            RECT place{};
            control->GetWindowRect(&place);
            // GetWindowRect gives screen coordinates; they are turned into the dialog's own before
            // they are compared with its client area.
            ToClient(dialog, place);
            EXPECT_GE(place.left, 0) << "control " << item.id;
            EXPECT_GE(place.top, 0) << "control " << item.id;
            // The right and bottom edges lie one past the last pixel, so a control that ends
            // exactly at the client edge is still inside.
            EXPECT_LE(place.right, client.right) << "control " << item.id;
            EXPECT_LE(place.bottom, client.bottom) << "control " << item.id;
        }
        dialog.DestroyWindow();
    }
}

// 96, 120, 144 and 192 dpi are 100, 125, 150 and 200 %; the value also names the test, such as
// "120dpi".
INSTANTIATE_TEST_SUITE_P(Scales, ProgramDialogTemplates, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

} // namespace
