// The hosted-tools library: what the shut-down calls.
#pragma once

// Ends the exchange agent when one runs.
void CloseExchangeAgent();
// How many times CloseExchangeAgent ran in this process.
int ExchangeAgentCloseCount();
