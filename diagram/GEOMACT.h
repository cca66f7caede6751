// Geometry actions: move by an offset, scale by two factors about an anchor named by a gravity
// code, rotate by an angle. The components apply them to their graphics.
#pragma once

#include "diagram/ACTION.h"

// Carries an offset. Like the other actions here it is built for a list, with a null view, or for
// a view.
class SK_MoveAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_MoveAct)
public:
    // Dynamic creation needs a constructor without arguments; the offset is then 0, 0, which moves
    // nothing.
    SK_MoveAct() = default;
    SK_MoveAct(SK_CompList* list, float dx, float dy) : SK_Action(nullptr, list), m_dx(dx), m_dy(dy) {}
    SK_MoveAct(SK_View* view, float dx, float dy) : SK_Action(view), m_dx(dx), m_dy(dy) {}
    int GetTextId() const override { return 31041; }
    SK_Action* Clone() override;
    void GetOffset(float& dx, float& dy) const { dx = m_dx; dy = m_dy; }

private:
    float m_dx = 0, m_dy = 0;
};

class SK_ScaleAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_ScaleAct)
public:
    SK_ScaleAct() = default;
    SK_ScaleAct(SK_CompList* list, float sx, float sy, int gravity)
        : SK_Action(nullptr, list), m_sx(sx), m_sy(sy), m_gravity(gravity) {}
    SK_ScaleAct(SK_View* view, float sx, float sy, int gravity)
        : SK_Action(view), m_sx(sx), m_sy(sy), m_gravity(gravity) {}
    int GetTextId() const override { return 31047; }
    SK_Action* Clone() override;
    void GetFactors(float& sx, float& sy) const { sx = m_sx; sy = m_sy; }
    int GetGravity() const { return m_gravity; }

private:
    // Factors of 1 keep the size, so a default-built action scales nothing.
    float m_sx = 1, m_sy = 1;
    // In the anchor tables of the graphics, code 4 names the middle on both axes.
    int m_gravity = 4;
};

class SK_RotateAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_RotateAct)
public:
    SK_RotateAct() = default;
    SK_RotateAct(SK_CompList* list, float angle) : SK_Action(nullptr, list), m_angle(angle) {}
    SK_RotateAct(SK_View* view, float angle) : SK_Action(view), m_angle(angle) {}
    int GetTextId() const override { return 31046; }
    SK_Action* Clone() override;
    float GetAngle() const { return m_angle; }

private:
    // An angle of 0 turns nothing, so a default-built action has no effect.
    float m_angle = 0;
};
