// The font a window shows its text in, as a font object of the drawing layer.
#include "platform/src/wnd_qt.h"

#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/src/gdi_qt.h"

#include <QtGui/QFontInfo>

#include <cstring>
#include <map>
#include <tuple>

namespace {

// Sets and reports a window's font. CWnd::SetFont and CWnd::GetFont send messages, whose default
// handling ends in ApplyWindowFont and WindowFont. A font set by the caller is remembered by its
// handle in a widget property, named here, and that same handle is reported back. Without one,
// WindowFont describes the widget's own font and returns a shared font object for it.
constexpr char kFontProperty[] = "velmarFont";

LOGFONT LogFontOf(const QFont& font)
{
    LOGFONT lf;
    // A font sized in points has no pixel size, so it is worked out: 10 points at 96 dpi is 13.33,
    // rounded to 13.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                            : static_cast<int>(font.pointSizeF() * platform::GetScreenDpi() / 72.0 + 0.5);
    // A negative height means the height of the characters, without the internal leading.
    lf.lfHeight = -pixels;
    lf.lfWeight = static_cast<LONG>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const std::string face = QFontInfo(font).family().toStdString();
    std::memcpy(lf.lfFaceName, face.data(), std::min(face.size(), sizeof lf.lfFaceName - 1));
    return lf;
}

// One font object for each font windows show by default, made when first asked for.
HFONT SharedFontFor(const LOGFONT& lf)
{
    using Key = std::tuple<LONG, LONG, BYTE, BYTE, BYTE, std::string>;
    static std::map<Key, HFONT> fonts;
    const Key key{lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfFaceName};
    auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    HFONT font = CreateFontIndirect(&lf);
    // The handle stays in the map and serves all windows with an equal font, so a caller must not
    // delete it.
    fonts.emplace(key, font);
    return font;
}

} // namespace

namespace platform {

void ApplyWindowFont(CWnd& wnd, void* font)
{
    QWidget* widget = wnd.WndImpl().widget;
    if (!widget)
        return;
    LOGFONT lf;
    CGdiObject* object = font ? CGdiObject::FromHandle(static_cast<HGDIOBJ>(font)) : nullptr;
    if (!object || object->GetObject(sizeof lf, &lf) != sizeof lf) {
        widget->setFont(QFont());
        // Clearing the property makes WindowFont go back to the shared font.
        widget->setProperty(kFontProperty, QVariant());
        return;
    }
    // Heights of -12 and 12 both give 12 pixels here, and 0 is raised to 1.
    const int pixels = std::max(1, static_cast<int>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight));
    widget->setFont(gdi::MakeQFont(lf, pixels, static_cast<int>(lf.lfWidth)));
    // Only the handle's value is stored, so the widget does not keep the font object alive.
    widget->setProperty(kFontProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(font)));
}

void* WindowFont(const CWnd& wnd)
{
    QWidget* widget = wnd.WndImpl().widget;
    if (!widget)
        return nullptr;
    const QVariant given = widget->property(kFontProperty);
    if (given.isValid())
        return reinterpret_cast<void*>(given.value<quintptr>());
    return SharedFontFor(LogFontOf(widget->font()));
}

} // namespace platform

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)));
}
