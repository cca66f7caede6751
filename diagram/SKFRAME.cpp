#include "diagram/SKFRAME.h"

IMPLEMENT_DYNCREATE(SK_Frame, SECWorksheetWnd)

namespace {

constexpr int kMaxPanes = 2;
constexpr int kLeastPaneSize = 10;
// A visible child with both scroll bars that splits dynamically.
constexpr DWORD kSplitterStyle = 0x50300001;

} // namespace

BOOL SK_Frame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    return m_splitter.Create(this, kMaxPanes, kMaxPanes, CSize(kLeastPaneSize, kLeastPaneSize), pContext,
                             kSplitterStyle, AFX_IDW_PANE_FIRST);
}
