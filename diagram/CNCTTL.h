// SK_ConnectTool: the connect tool. A press finds the topmost connector under the pointer
// (inside composites too), which makes its connection manipulator; the end goes to that
// connector.
#pragma once

#include "diagram/TOOL.h"

class SK_ConnectTool : public SK_Tool
{
    DECLARE_SERIAL(SK_ConnectTool)
public:
    SK_ConnectTool() = default;
    SK_Manipulator* CreateManipulator(SK_View* view, SK_Event event, SK_Transformer* transformer) override;
    SK_Action* InterpretManipulator(SK_Manipulator* manipulator) override;
    // A new tool without a connector.
    SK_Tool* Clone() override { return new SK_ConnectTool; }
    SK_Component* GetLastConnector() const { return m_lastConnector; }

private:
    SK_Component* m_lastConnector = nullptr;   // found at the last press; not owned
};
