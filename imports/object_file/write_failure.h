// Why the object files' last failed write failed, as the system told it: for a caller that must
// tell a full disk from other failures. l_obj_write_failure (object_file.h) gives the text.
#pragma once

// The system's error number behind the last failed write (ENOSPC or EFBIG for a full disk,
// EACCES ...); 0 when it was none (another program's change, a lock) or nothing failed since
// the last commit that wrote everything.
int l_obj_write_failure_code();
