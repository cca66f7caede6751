// The main frame's side of the start page: what happens when the page closes.
#include "app/mainfrm.h"

#include "app/startpage.h"

void CMainFrame::OnStartPageClosed()
{
    ReleaseStartPageHost();
}
