/*
 * Supplies the run-time class data that lets CZOVBaseDoc be created dynamically.
 */
#include "controller/zovbasedoc.h"

IMPLEMENT_DYNCREATE(CZOVBaseDoc, COleServerDoc)
