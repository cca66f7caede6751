// Where a client may have the server write the result of its transformation.
#pragma once

// Whether a client may name path as the result of a transformation: an absolute path without
// "..", whose folder, once its links are resolved, is the archive folder or the projects folder
// itself, and whose name is none of the files the program keeps there (the archive's index and
// lock, the session list, the cache's work names, object files, archives and locks). Anything
// in a project's own folders is the program's and refused.
bool IsAllowedResultPath(const char* path);
