/*
 * Registers the scale tool with the serialization macros under schema 0.
 */
#include "diagram/SCALETL.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_ScaleTool, SK_Tool, 0)
