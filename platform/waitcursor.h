// The wait cursor shown while a long operation runs on the user-interface thread. Nested uses
// stack: the normal cursor comes back when the outermost one ends.
#pragma once

namespace platform {

void BeginWaitCursor();
void EndWaitCursor();
// How many wait cursors are up at the moment.
int WaitCursorDepth();

} // namespace platform

class CWaitCursor
{
public:
    CWaitCursor() { platform::BeginWaitCursor(); }
    ~CWaitCursor() { platform::EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() {}
};
