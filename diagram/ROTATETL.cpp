/*
 * Registers the rotate tool for serialization; its behaviour is inherited from
 * SK_HeadOfSelectionTool.
 */
#include "diagram/ROTATETL.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_RotateTool, SK_Tool, 0)
