#include "basis/stdbasisdoc.h"

IMPLEMENT_DYNCREATE(CStdBasisDoc, CDocument)
IMPLEMENT_DYNCREATE(CStdBasisChildFrm, CFrameWnd)
IMPLEMENT_DYNCREATE(CStdBasisLeftView, CView)
