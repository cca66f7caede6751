// The text item report of one component: its heading, process data, sizing data, design data
// sheet and the appendix of additional process data, appended to the report file from the
// scenario's object files "proj", "proc", "SIZE", "REP_GEN" and "zovproc".
#pragma once

#include "controller/loadedfilehold.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <cstdio>
#include <memory>
#include <vector>

// Keeps the object files the item reports read loaded while it lives (those not loaded already):
// a report of many items then reads each file once instead of once for every item.
class RepgenReportFiles
{
public:
    RepgenReportFiles();

private:
    std::vector<std::unique_ptr<LoadedFileHold>> m_holds;
};

// Appends the item report of the component; reported holds the process records whose appendix
// the run has written already. 0 when the report file cannot be opened.
int repgen_write_item_report(const char* reportFile, const char* objectKey, CStrList& reported,
                             const CStrList& configurationModels);
// Writes the tables of the records the start record names (not the start record itself), under
// the appendix heading when asked.
void repgen_write_process_appendix(std::FILE* report, const char* attributeFile, const char* startRecord,
                                   int withHeading);
void repgen_write_record_tables(std::FILE* report, const char* attributeFile, const CStrList& records);
// "<process record>-<text after the last dash of the key>" when the process record's
// "ITEM MODEL" is one of the configuration models; 0 otherwise.
int repgen_config_model_record(const char* processRecord, const char* objectKey, const CStrList& configurationModels,
                               CString& record);
