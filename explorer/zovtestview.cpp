// The project document's view.
#include "explorer/zovtestview.h"

IMPLEMENT_DYNCREATE(CZovtestView, CZOVListView)
