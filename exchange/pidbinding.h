// Bound parameters of a stored query onto a command of either road.
#pragma once

#include "exchange/adocommand.h"
#include "exchange/pidinserts.h"
#include "imports/pid_db_proxy/piddbproxy.h"

// The size of an integer parameter.
constexpr long kPidIntegerSize = 4;

// Adds the statement's parameters to the command: texts whole, integers as 32-bit integers.
bool AddBoundParameters(CADOCommand& command, const PidBoundStatement& bound);
// Starts the statement as the proxy server's command with its parameters (positions 23 to 25).
HRESULT StartProxyCommand(IPidDbProxy& proxy, const PidBoundStatement& bound);
