// SK_Selection: the components selected in one view. Besides being a component list it shows
// and hides their selection handles in its view; it hides only handles it shows itself, so two
// views of one document can select the same component without hiding each other's handles.
#pragma once

#include "diagram/COMPLIST.h"

class CRect;
class SK_Composite;
class SK_View;

class SK_Selection : public SK_CompList
{
public:
    // The given list's elements are added at the head one by one: the selection holds them in
    // reverse order.
    explicit SK_Selection(SK_View* view = nullptr, const SK_CompList* list = nullptr);
    // Hides the handles it shows; the components stay.
    ~SK_Selection() override;

    SK_View* GetView() const { return m_view; }
    void SetView(SK_View* view) { m_view = view; }

    // Every element shows its handles in the view, head to tail (nothing without a view).
    void ShowHandles();
    void Update() { ShowHandles(); }
    void HideHandles();
    // New handles for the view, after zooming or scrolling.
    void RecreateHandles();
    // Empties the selection, hiding the handles it shows.
    void Clear();
    // 1 when the component's handles are drawn in this selection's view.
    int ShowsHandles(SK_Component* component) const;
    // Puts the elements into the stacking order of the composite's children and drops those
    // that are not its children.
    void SortByOrder(const SK_Composite* composite);
    // Each element of the list in turn leaves the selection when present, else joins it at
    // the tail; handles are not touched.
    void Toggle(const SK_CompList* list);
    // Appends the elements not yet selected, then shows the handles.
    void AddAll(const SK_CompList* list);
    // The union of the elements' bounding rectangles; (0, 0, 0, 0) when empty.
    void GetBounds(CRect& r) const;

private:
    SK_View* m_view;
};
