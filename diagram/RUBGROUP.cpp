/*
 * Forwards each band operation to the members in the order they were added. Every member keeps its
 * own drawn mark and tracked point; those inherited by the group itself stay at their start
 * values. Its state is therefore asked of the members, as IsDrawn does, or read through GetFirst.
 */
#include "diagram/RUBGROUP.h"

#include <algorithm>

SK_RubberGroup::SK_RubberGroup(CPen* pen, CWnd* window) : SK_Rubberband(pen, window) {}

void SK_RubberGroup::Add(SK_Rubberband* band1, SK_Rubberband* band2, SK_Rubberband* band3, SK_Rubberband* band4)
{
    for (SK_Rubberband* band : {band1, band2, band3, band4}) {
        if (!band)
            return;
        // The group deletes the band from here on, so a band must be heap-allocated and added only
        // once.
        m_members.emplace_back(band);
    }
}

SK_Rubberband* SK_RubberGroup::GetFirst() const { return m_members.empty() ? nullptr : m_members.front().get(); }

void SK_RubberGroup::Draw()
{
    for (auto& band : m_members)
        band->Draw();
}

void SK_RubberGroup::Redraw()
{
    for (auto& band : m_members)
        band->Redraw();
}

void SK_RubberGroup::Erase()
{
    for (auto& band : m_members)
        band->Erase();
}

void SK_RubberGroup::Track(CPoint point)
{
    for (auto& band : m_members)
        band->Track(point);
}

void SK_RubberGroup::SetPen(CPen* pen)
{
    // The group's own copy is kept in step so that GetPen agrees with the members.
    SK_Rubberband::SetPen(pen);
    for (auto& band : m_members)
        band->SetPen(pen);
}

void SK_RubberGroup::SetWindow(CWnd* window)
{
    SK_Rubberband::SetWindow(window);
    for (auto& band : m_members)
        band->SetWindow(window);
}

void SK_RubberGroup::GetBounds(CRect& r) const
{
    r = CRect(0, 0, 0, 0);
    bool first = true;
    for (const auto& band : m_members) {
        CRect bounds;
        band->GetBounds(bounds);
        // The first member replaces the zero rectangle instead of joining it, or the union would
        // always reach to (0, 0). Bounds (10, 10, 20, 20) and (30, 5, 40, 15) give (10, 5, 40,
        // 20).
        if (first) {
            r = bounds;
            first = false;
        } else {
            r = CRect(std::min(r.left, bounds.left), std::min(r.top, bounds.top), std::max(r.right, bounds.right),
                      std::max(r.bottom, bounds.bottom));
        }
    }
}

int SK_RubberGroup::IsDrawn() const
{
    // One drawn member is enough for the group to count as drawn.
    return std::any_of(m_members.begin(), m_members.end(), [](const auto& band) { return band->IsDrawn(); }) ? 1 : 0;
}
