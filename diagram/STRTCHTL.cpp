/*
 * Registers the stretch tool for serialization; its behaviour comes from the base.
 */
#include "diagram/STRTCHTL.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_StretchTool, SK_Tool, 0)
