#include "explorer/zovtestdoc.h"

IMPLEMENT_DYNCREATE(CZovtestDoc, CZOVBaseDoc)
IMPLEMENT_DYNCREATE(CZovtestView, CView)
