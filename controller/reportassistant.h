// The reporting assistant's template filler: an output sheet filled from a report template.
//
// A report template is a text file of our own, LF or CRLF ended, at most 1 MiB:
//
//   velmar-report-template 1
//   # a comment
//   <column><TAB><row><TAB><content>
//
// Each cell line puts its content into the output sheet at that column and row (1 to 32767).
// Content "=<SHEET>!<column>!<row>" is the text of that cell of a standard result sheet of the
// current folder (EXECSUM.VLS, PROJSUM.VLS, CASHFLOW.VLS, EQUIP.VLS, EQUIP1.VLS ... EQUIP9.VLS;
// an empty text when the sheet or cell is missing); any other content is a text in which each
// "_DESCR_" stands for the entry's description. Empty lines are skipped.
#pragma once

// Fills the output sheet (kept with its other cells) from the template and writes it. 1 when
// written; 0 for a template that is missing or not in that form (its line is named in a
// message) or a sheet that cannot be read or written.
int pcut_DoTemplateReportAssistant(const char* outputSheet, const char* templatePath, const char* description);
