// The hosted-tools library: the web exchange and its agent, milestones and the risk analysis
// workbook.
#pragma once

#include "platform/wintypes.h"

class ZovShell;

// Ends the exchange agent when one runs.
void CloseExchangeAgent();
// How many times CloseExchangeAgent ran in this process.
int ExchangeAgentCloseCount();

// The tools that need a service this system does not have: each tells the user so and answers 0.
int LaunchWebExchange(ZovShell* shell);
int ManageMilestones(HWND owner, const char* project, const char* scenario);
int LaunchRiskAnalysis(const char* workbook, int quantityBased);

// Opens the risk workbook of the current folder with the desktop's program for it; 1 when it
// was handed over, 0 (the user told) when it is missing or no program could be started.
int OpenRiskAnalysisFile(const char* workbook);
// Deletes the risk workbook of the current folder; 1 when it is gone.
int DeleteRiskAnalysisFile(const char* workbook);

// Moves the project's milestones to the relocated plant's calendar. Our projects keep no
// milestones, so there is nothing to move: the scaling report of the current folder
// ("scale.rep") gets a line that says so, and the answer is 1 (0 when the line cannot be added).
int RelocationMilestones(const char* project, const char* scenario);
