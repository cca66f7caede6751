/*
 * Claims the ending first, then runs it inside a call scope held throughout.
 */
#include "automation/coserverend.h"

#include "automation/coserver.h"
#include "automation/coservercall.h"

void CoServerEndProgram(const std::function<void()>& end)
{
    if (!CoServerBeginEnding())
        return;
    const CoServerCallScope unseenBoxesAnswered;
    end();
}
