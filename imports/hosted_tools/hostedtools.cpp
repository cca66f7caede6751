#include "imports/hosted_tools/hostedtools.h"

namespace {
int g_closeCount = 0;
}

void CloseExchangeAgent()
{
    ++g_closeCount;
}

int ExchangeAgentCloseCount()
{
    return g_closeCount;
}
