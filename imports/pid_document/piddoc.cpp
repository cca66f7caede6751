#include "imports/pid_document/piddoc.h"

IMPLEMENT_DYNCREATE(CPIDDoc, CDocument)
IMPLEMENT_DYNCREATE(CPIDChildFrm, CFrameWnd)
IMPLEMENT_DYNCREATE(CPIDView, CView)
