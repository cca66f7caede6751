// What the controller asks of an open standard-basis document when the main window closes: to
// close as the document does, with the basis units unloaded between the specification's close
// and the document's.
#pragma once

#include "platform/wintypes.h"

class CStdBasisHooks
{
public:
    virtual ~CStdBasisHooks() = default;
    // FALSE when the document stays open.
    virtual BOOL CloseGuarded() = 0;
};
