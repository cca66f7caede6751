// The calibration workbook of the indexing specification: one row per index entry, with two
// columns the user fills with calibrated material and labour indices, read back into the
// indexing file.
#pragma once

#include <string>

// Writes the workbook from the indexing file, the account descriptions taken from the code of
// accounts; *count receives the number of index entries. Answers 1 when it was written; 0 (the
// reason in *error when given) when a file could not be read or the workbook not written.
int CreateCalibrationExcel(const char* accountsFile, const char* indexFile, const char* workbook, int* count,
                           std::string* error = nullptr);

// Reads the calibrated values of the workbook into the indexing file: an entry whose two columns
// hold numbers gets them as its indices, an entry left empty keeps its own. A workbook that is
// damaged, foreign (rows that are not the index's entries, in order) or holds a text where a
// number belongs changes nothing: answers 0 with the reason in *error. 1 when read back.
int CreateCalibrationIndxFile(const char* accountsFile, const char* indexFile, const char* workbook, int count,
                              std::string* error = nullptr);

// The whole calibration of an indexing file: the workbook is written, opened in the desktop's
// spreadsheet program and waited for, read back when the program ended, and deleted. Each failure
// is told to the user ("Failed to Open Calibration Excel File." when the program cannot start)
// and leaves the indexing file as it was. 1 when the calibration was read back.
int CalibrateIndexingFile(const char* accountsFile, const char* indexFile, const char* workbook);
