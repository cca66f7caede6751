// The view the project document's template makes: the component list. Embedded objects are not
// offered: the list holds no container items.
#pragma once

#include "explorer/ZOVLstVw.h"

class CZovtestView : public CZOVListView
{
    DECLARE_DYNCREATE(CZovtestView)
};
