// The child frame of the project and basis tree documents; its behaviour comes with the
// document windows.
#pragma once

#include "platform/framewnd.h"

class CChildFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CChildFrame)
};
