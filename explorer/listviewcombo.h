// The list-mode combo box of the main tool bar: which components the component list shows.
#pragma once

#include "platform/controls.h"

class CZOVListViewComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CZOVListViewComboBox)
};
