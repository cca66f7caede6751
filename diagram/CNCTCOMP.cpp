#include "diagram/CNCTCOMP.h"

#include "platform/carchive.h"

IMPLEMENT_SERIAL(SK_Connector, SK_Component, 0)
