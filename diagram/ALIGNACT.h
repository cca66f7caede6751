// The alignment actions. SK_AlignAct lines each listed component up with the one before it by
// a pair of anchor codes (those of SK_Graphic::Align); SK_AlignToGridAct snaps components to
// the view's grid and keeps the offsets, so that a redo moves by the same amounts.
#pragma once

#include "diagram/ACTION.h"

class SK_AlignAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_AlignAct)
public:
    explicit SK_AlignAct(SK_View* view = nullptr, int referenceCode = 4, int movedCode = 4)
        : SK_Action(view), m_referenceCode(referenceCode), m_movedCode(movedCode)
    {
    }
    int GetTextId() const override { return 31036; }
    SK_Action* Clone() override;
    void GetCodes(int& referenceCode, int& movedCode) const
    {
        referenceCode = m_referenceCode;
        movedCode = m_movedCode;
    }
    // The list element before the component; the first element answers itself (it stays put);
    // null when the component is not listed.
    SK_Component* GetReference(SK_Component* component) const;

private:
    int m_referenceCode;
    int m_movedCode;
};

class SK_AlignToGridAct : public SK_Action
{
    DECLARE_DYNCREATE(SK_AlignToGridAct)
public:
    explicit SK_AlignToGridAct(SK_View* view = nullptr) : SK_Action(view) {}
    int GetTextId() const override { return 31001; }
    // The list is made by the first execution.
    void TakeSelection() override {}
    void Execute() override;
    void Unexecute() override;
    SK_Action* Clone() override;

    // Called by the component's Interpret with the smallest x and y of its bounds: the first
    // time, records the offset to the nearest grid crossing; then moves by the recorded offset.
    virtual void AlignComponent(SK_Component* component, float x, float y);
    // Called by the component's Uninterpret: moves it back by its recorded offset.
    virtual void UnalignComponent(SK_Component* component);

private:
    // Moves the component by its recorded offset (back with undo set); nothing without a record.
    void MoveByRecord(SK_Component* component, bool undo);
};
