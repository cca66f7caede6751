#include "explorer/listviewcombo.h"

IMPLEMENT_DYNAMIC(CZOVListViewComboBox, CComboBox)
