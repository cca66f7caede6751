#include "app/childfrm.h"

IMPLEMENT_DYNCREATE(CChildFrame, CFrameWnd)
