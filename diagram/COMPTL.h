// SK_CompTool: the component tool, which places copies of its prototype component. It owns
// its prototype; the prototype decides the manipulator (a rectangle of its size, slid by the
// pointer) and the action (a paste of a positioned clone). Its archive record is the prototype.
#pragma once

#include "diagram/TOOL.h"

class SK_CompTool : public SK_Tool
{
    DECLARE_SERIAL(SK_CompTool)
public:
    explicit SK_CompTool(SK_Component* prototype = nullptr);
    ~SK_CompTool() override;

    void Serialize(CArchive& ar) override;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    // A new tool around a clone of the prototype.
    SK_Tool* Clone() override;

    SK_Component* GetPrototype() const { return m_prototype; }
    // Replaces the pointer; the old prototype is not deleted (a view's own tool only borrows
    // the prototypes it is given, and clears the pointer before it goes).
    void SetPrototype(SK_Component* prototype) { m_prototype = prototype; }

private:
    SK_Component* m_prototype;
};
