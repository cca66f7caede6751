// An offscreen view with a picture under the bands, for the tests of the CVg bands and the
// plot plan's tracker; and the point helpers they share.
#pragma once

#include "tests/platform/qt_test_env.h"

#include "platform/dc.h"
#include "platform/scrollview.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

inline std::vector<POINT> Path(std::initializer_list<POINT> points)
{
    return std::vector<POINT>(points);
}

// A view with something under the bands: a grey field and a dark box.
class PictureView : public CScrollView
{
public:
    void OnDraw(CDC* dc) override
    {
        dc->FillSolidRect(0, 0, kWidth, kHeight, RGB(200, 200, 200));
        dc->FillSolidRect(30, 30, 50, 40, RGB(20, 60, 120));
    }
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
};

class BandsInView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        platform::SetScreenDpi(96);
        view = std::make_unique<PictureView>();
        ASSERT_TRUE(view->Create(nullptr, "bands", WS_VISIBLE, CRect(0, 0, PictureView::kWidth, PictureView::kHeight),
                                 nullptr, 0));
        view->SetScrollSizes(MM_TEXT, CSize(PictureView::kWidth, PictureView::kHeight));
        view->Invalidate();
        view->UpdateWindow();
    }
    void TearDown() override
    {
        if (view && view->GetSafeHwnd())
            view->DestroyWindow();
    }

    std::vector<COLORREF> Picture() const
    {
        std::vector<COLORREF> pixels;
        CRect client;
        view->GetClientRect(&client);
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                pixels.push_back(view->GetClientPixel(x, y));
        return pixels;
    }

    std::unique_ptr<PictureView> view;
};

