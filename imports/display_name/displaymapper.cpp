#include "imports/display_name/displaymapper.h"

int DisplayMapper::Store()
{
    return 1;
}

int DisplayMapper::OpenCreate(const char*)
{
    return 1;
}

int DisplayMapper::Clean()
{
    return 1;
}

int DisplayMapper::GetNodeData(const char*, CString&)
{
    return 0;
}
