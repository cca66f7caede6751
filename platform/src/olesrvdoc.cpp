#include "platform/olesrvdoc.h"

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)
