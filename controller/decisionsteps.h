// The decisions the decision analysis makes between its steps, apart from the files and
// libraries they steer: whether costs escalate, whether milestones move, the capital report's
// file name and the line of "Currency.txt".
#pragma once

#include "imports/project_dialog/decision_tessary.h"

#include <string>

namespace decisionsteps {

// Costs escalate when scaling by capacity or relocating, unless the engineering location is
// empty or "_Original_  Retain Unrelocated" (any letter case), or the relocation failed.
int Escalates(const DECISION_TESSARY& record, bool relocationFailed);
// The milestones move only when the location's cost factor differs from 1 by 0.0001 or more.
bool MilestonesMove(double conversionFactor2);
// The capital report's file: the base name with ".ppp" for a pipeline project, else ".ccp".
std::string CapitalReportFile(const DECISION_TESSARY& record, bool pipeline);
// "rate,symbol,basis symbol,location" with the rate as "%f", the symbols cut to 127 characters,
// and the record's plant location when the basis names none.
std::string CurrencyLine(const DECISION_TESSARY& record, const std::string& basisSymbol,
                         const std::string& basisLocation);

} // namespace decisionsteps
