// SK_RubberGroup: up to four rubber bands drawn, erased and tracked as one; the group owns them.
#pragma once

#include "diagram/RUBBAND.h"

#include <memory>
#include <vector>

class SK_RubberGroup : public SK_Rubberband
{
public:
    SK_RubberGroup(CPen* pen, CWnd* window);

    // Appends band1, then the others in turn up to the first null.
    void Add(SK_Rubberband* band1, SK_Rubberband* band2 = nullptr, SK_Rubberband* band3 = nullptr,
             SK_Rubberband* band4 = nullptr);
    SK_Rubberband* GetFirst() const;

    void Draw() override;
    void Redraw() override;
    void Erase() override;
    void Track(CPoint point) override;
    void SetPen(CPen* pen) override;
    void SetWindow(CWnd* window) override;
    // The union of the members' bounds; empty for no members.
    void GetBounds(CRect& r) const override;
    int IsDrawn() const override;

private:
    std::vector<std::unique_ptr<SK_Rubberband>> m_members;
};
