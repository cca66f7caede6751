#include "explorer/zovtestdoc.h"

IMPLEMENT_DYNCREATE(CZovtestDoc, CDocument)
IMPLEMENT_DYNCREATE(CZovtestView, CView)
