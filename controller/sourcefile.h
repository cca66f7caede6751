// The object file that holds the areas and components of a source of the object tree.
#pragma once

#include "platform/cstring.h"

// The project's own file for the project source ("PROJ", any case, or no name), the numbered file
// of a listed import; empty when the import list does not hold the source.
CString SourceObjectFile(const CString& source, const CString& projectFile);
