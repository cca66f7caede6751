// The history of the decision analysis in the project object file: each confirmed choice of the
// decision dialog is kept as a numbered action, so the next run of the dialog starts from the last
// choices. The object file is loaded (for update when storing) by the caller.
#pragma once

#include "imports/project_dialog/decision_tessary.h"

#include <string>

namespace decisionhistory {

constexpr int kMaxActionText = 1024;
constexpr int kMaxActions = 1024;

// The action text: "key|value" pairs separated by line feeds, at most kMaxActionText bytes.
// Flags and numbers come first so a cut never loses them; a pair that does not fit whole is left
// out rather than cut.
std::string ActionText(const DECISION_TESSARY& record, const std::string& dateCreated);
// Reads an action text into the zeroed record; false (and the record zeroed again) when the text
// is damaged: a pair without "|", or a flag, number or rate that is not one.
bool ReadActionText(const std::string& text, DECISION_TESSARY& record);

// The name of the first field whose text holds "|" or a line break, which the history cannot
// keep; empty when every text can be kept.
std::string FieldUnfitForHistory(const DECISION_TESSARY& record);

// Today's local date as the history writes it ("Tuesday, December 15, 2026").
std::string TodayText();

// Loads the newest action into the record (zeroed first) and gives its number (0 when there is
// none). Answers 1 when a previous action was read; a damaged action leaves the record empty
// but keeps its number, so the next action does not overwrite one that is kept.
int LoadLastAction(const char* file, DECISION_TESSARY& record, int& actionNumber);
// Stores the record as the action after actionNumber (which it advances), dropping the oldest
// when the history is full, and the areas when the record scales by area. 1 when stored.
int StoreAction(const char* file, const DECISION_TESSARY& record, int& actionNumber, const std::string& dateCreated);

} // namespace decisionhistory
