// SK_View: a view of a diagram document. At this stage it knows its document, the root it
// shows and its selection; drawing, zoom and input come with the view's own stage.
#pragma once

#include "platform/document.h"

#include <memory>

class SK_Composite;
class SK_Document;
class SK_Selection;

class SK_View : public CView
{
    DECLARE_DYNAMIC(SK_View)
public:
    SK_View();
    ~SK_View() override;

    SK_Document* GetDocument() const;
    // The root composite of the view's document, null without one.
    SK_Composite* GetRoot() const;
    SK_Selection* GetSelection() const { return m_selection.get(); }

private:
    std::unique_ptr<SK_Selection> m_selection;
};
