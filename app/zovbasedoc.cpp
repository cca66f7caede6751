/*
 * Defines the run-time class record through which the framework creates CZOVBaseDoc objects.
 */
#include "app/zovbasedoc.h"

IMPLEMENT_DYNCREATE(CZOVBaseDoc, COleServerDoc)
