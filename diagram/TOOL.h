// SK_Tool: what stands between a press in a diagram view and the component under it. Asked
// for a manipulator at the press, it finds the component under the pointer, adjusts the
// view's selection and lets the component choose the manipulator; asked at the end, it lets the
// component turn the finished manipulator into an action. The component tells the kind of edit
// by the tool's class. Tools are serialisable so palette files can keep them.
#pragma once

#include "diagram/SKEVENT.h"

#include "platform/cobject.h"

#include <memory>

class SK_Action;
class SK_Component;
class SK_Manipulator;
class SK_Selection;
class SK_Transformer;
class SK_View;

class SK_Tool : public CObject
{
    DECLARE_SERIAL(SK_Tool)
public:
    SK_Tool() = default;
    SK_Tool(const SK_Tool&) = delete;
    SK_Tool& operator=(const SK_Tool&) = delete;

    // The base record is empty.
    void Serialize(CArchive& ar) override;
    // A new manipulator for the event, or null; the manipulator takes over the transformer
    // (which the caller deletes when none is made).
    virtual SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer);
    // The action the finished manipulator stands for, or null; the caller owns it.
    virtual SK_Action* InterpretManipulator(SK_Manipulator* manipulator);
    // A new tool of the same class, or null.
    virtual SK_Tool* Clone();

protected:
    // The topmost child of the view's root within 3 view units of the event point (a list of
    // at most one component, owned by the caller; null without a root).
    static std::unique_ptr<SK_Selection> HitsAt(SK_View* view, const SK_Event& event);
    static SK_Component* First(const SK_Selection* hits);
    // The hit rectangle around the event point, in document units.
    static CRect HitRect(SK_View* view, const SK_Event& event);
};

// The rotate, stretch and scale tools: a press makes the hit the head of the selection (alone
// when it was not selected) and lets it make its manipulator; the end goes to the head of the
// selection.
class SK_HeadOfSelectionTool : public SK_Tool
{
public:
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
};
