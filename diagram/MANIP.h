// SK_Manipulator: carries one interactive edit from the press of the mouse button to its end.
// The view grasps it with the press, feeds it the following events and lets it end; the tool
// (or the component) that made it then reads what it collected to build the action. A
// manipulator never builds the action itself. Its class ids are the framework's own run-time
// type test for manipulators.
#pragma once

#include "diagram/SKEVENT.h"

class SK_Tool;
class SK_View;

class SK_Manipulator
{
public:
    enum ClassId {
        kManipulator = 30001,
        kDragManip = 30002,
        kTextManip = 30003,
        kVertexManip = 30004,
        kConnectManip = 30005,
        kLinkManip = 30006,
    };

    SK_Manipulator() = default;
    SK_Manipulator(const SK_Manipulator&) = delete;
    SK_Manipulator& operator=(const SK_Manipulator&) = delete;
    virtual ~SK_Manipulator() = default;

    // Starts the manipulation at the press.
    virtual void Grasp(SK_Event&) {}
    // Handles one following event; 0 when the manipulation is over.
    virtual int Manipulating(SK_Event&) { return 0; }
    // Ends the manipulation.
    virtual void Effect(SK_Event&) {}
    virtual void SetView(SK_View*) {}
    virtual void SetTool(SK_Tool*) {}
    virtual SK_View* GetView() const { return nullptr; }
    virtual SK_Tool* GetTool() const { return nullptr; }
    virtual int GetClassId() const { return kManipulator; }
    // 1 when id is the class id of this object's class or of one of its bases.
    virtual int IsA(int id) const { return id == kManipulator ? 1 : 0; }
};
