// The inverted bands of a window's move outline, as overlay windows over the screen.
#include "platform/wnd.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace {

// Shows bands on the screen as dark, frameless overlay widgets and remembers them in one list
// shared by the whole process. InvertScreenBands works as a toggle on that list: a rectangle not
// yet listed gets an overlay, and the same rectangle given again loses it, so drawing an outline
// twice removes it. InvertedScreenBands reports what is listed now.
struct Band
{
    RECT rect;
    std::unique_ptr<QWidget> overlay;
};

std::vector<Band>& Bands()
{
    static std::vector<Band> bands;
    return bands;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::unique_ptr<QWidget> MakeOverlay(const RECT& rect)
{
    // The overlay must not disturb the drag it illustrates: input passes through it, and it takes
    // neither focus nor activation.
    auto overlay = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                          Qt::WindowTransparentForInput |
                                                          Qt::WindowDoesNotAcceptFocus);
    overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    overlay->setPalette(palette);
    overlay->setAutoFillBackground(true);
    overlay->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    overlay->show();
    return overlay;
}

} // namespace

void platform::InvertScreenBands(const RECT* bands, int count)
{
    for (int i = 0; bands && i < count; ++i) {
        const RECT& rect = bands[i];
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            continue;
        auto& shown = Bands();
        const auto found = std::find_if(shown.begin(), shown.end(),
                                        [&rect](const Band& band) { return SameRect(band.rect, rect); });
        // The entry owns its widget, so erasing it also takes the overlay off the screen.
        if (found != shown.end())
            shown.erase(found);
        else
            shown.push_back(Band{rect, MakeOverlay(rect)});
    }
}

std::vector<RECT> platform::InvertedScreenBands()
{
    std::vector<RECT> rects;
    for (const Band& band : Bands())
        rects.push_back(band.rect);
    return rects;
}
