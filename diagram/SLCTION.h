// SK_Selection: the components selected in one view, in selection order.
#pragma once

#include "diagram/COMPLIST.h"

class SK_View;

class SK_Selection : public SK_CompList
{
public:
    explicit SK_Selection(SK_View* view = nullptr, const SK_CompList* list = nullptr);

    SK_View* GetView() const { return m_view; }
    void SetView(SK_View* view) { m_view = view; }
    void Clear() { RemoveAll(); }

private:
    SK_View* m_view;
};
