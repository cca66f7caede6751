// What the item commands keep between calls: the menu state of the item last right-clicked and
// the way a drop relates an object to its target (replaceable by tests).
#pragma once

#include "controller/itemmenus.h"

#include <functional>

class CvlBaseObject;
class CvlObject;

struct ItemActionState
{
    itemmenus::MenuState menuState;
    std::function<int(CvlObject& object, int relation, const CvlBaseObject& target)> relationSetter;
};
