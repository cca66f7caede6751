// The text item report of one component: its heading, process data, sizing data, design data
// sheet and the appendix of additional process data, appended to the report file from the
// scenario's object files "proj", "proc", "SIZE", "REP_GEN" and "zovproc".
#pragma once

#include "controller/loadedfilehold.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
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

// One run of item reports into one file: the file, created anew and kept open to the end of the
// run, the object files the reports read, and the process records whose appendix the run has
// written already (compared exactly, as the record names are).
class RepgenReportRun
{
public:
    explicit RepgenReportRun(const char* reportFile);

    // Null when the file could not be created.
    std::FILE* Report() const { return m_report.get(); }
    // True the first time the record is named in the run.
    bool FirstAppendixOf(const std::string& processRecord) { return m_reported.insert(processRecord).second; }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_report;
    RepgenReportFiles m_files;
    std::unordered_set<std::string> m_reported;
};

// Appends the item report of the component to the run's file; 0 when the file is not open.
int repgen_write_item_report(RepgenReportRun& run, const char* objectKey, const CStrList& configurationModels);
// Writes the tables of the records the start record names (not the start record itself), under
// the appendix heading when asked. These read the object files while a run keeps them loaded.
void repgen_write_process_appendix(std::FILE* report, const char* attributeFile, const char* startRecord,
                                   int withHeading);
void repgen_write_record_tables(std::FILE* report, const char* attributeFile, const CStrList& records);
// "<process record>-<text after the last dash of the key>" when the process record's
// "ITEM MODEL" is one of the configuration models; 0 otherwise.
int repgen_config_model_record(const char* processRecord, const char* objectKey, const CStrList& configurationModels,
                               CString& record);
