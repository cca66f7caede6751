#include "basis/stdbasisdoc.h"

IMPLEMENT_DYNCREATE(CStdBasisDoc, CDocument)

namespace {
int g_openStdBasisDocuments = 0;
}

CStdBasisDoc::CStdBasisDoc() { ++g_openStdBasisDocuments; }
CStdBasisDoc::~CStdBasisDoc() { --g_openStdBasisDocuments; }
int CStdBasisDoc::AnyOpen() { return g_openStdBasisDocuments > 0 ? 1 : 0; }
IMPLEMENT_DYNCREATE(CStdBasisChildFrm, CFrameWnd)
IMPLEMENT_DYNCREATE(CStdBasisLeftView, CView)
