/*
 * Gives drawing code a surface for a window: a scroll view's own picture when it has one,
 * otherwise a separate white image of the client size.
 */
#include "platform/clientdc.h"

#include "dc_qt.h"
#include "scrollview_qt.h"

#include "platform/wnd.h"

#include <algorithm>

CClientDC::CClientDC(CWnd* window) : m_window(window)
{
    auto* view = dynamic_cast<CScrollView*>(window);
    if (view) {
        CScrollView::ScrollImpl& impl = view->ViewImpl();
        impl.FitPicture();
        if (impl.picture) {
            CreateCompatibleDC(nullptr);
            platform::gdi::AttachSurface(*this, impl.picture, 0);
            return;
        }
    }
    RECT client{};
    if (window)
        window->GetClientRect(&client);
    // A null window or an empty client area still yields a 1 by 1 image.
    CreateImageSurface(std::max(1, int(client.right - client.left)), std::max(1, int(client.bottom - client.top)),
                       RGB(255, 255, 255), 0);
}

CClientDC::~CClientDC()
{
    // The window must outlive this object, since it is looked at again here.
    if (auto* view = dynamic_cast<CScrollView*>(m_window))
        view->ViewImpl().ShowPicture();
}
