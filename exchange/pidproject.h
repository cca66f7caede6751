// What every pass that writes P&ID data into the project shares: the current project, its
// components opened once by name, and one write scope that keeps the bulk file loaded and writes
// it once when the pass ends.
#pragma once

#include "imports/base_object/filehold.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

#include <memory>
#include <string>
#include <unordered_map>

// The current project scenario (user instance 0); check IsValid.
std::unique_ptr<CvlProject> OpenCurrentPidProject();
// The folder of the scenario's object files, where the engine writes its work files.
std::string PidScenarioFolder(const CvlProject& project);

// Components of one project opened by name, each once; null for a name that opens none.
class PidComponents
{
public:
    explicit PidComponents(const CvlProject& project) : m_project(project) {}
    CvlProjectObject* Find(const CString& name);

private:
    const CvlProject& m_project;
    std::unordered_map<std::string, std::unique_ptr<CvlProjectObject>> m_opened;
};

// While it lives, the project's bulk file stays loaded and commits are written once at its end;
// a file that cannot be written then is said.
class PidWriteScope
{
public:
    explicit PidWriteScope(const CvlProject& project);
    ~PidWriteScope();
    PidWriteScope(const PidWriteScope&) = delete;
    PidWriteScope& operator=(const PidWriteScope&) = delete;

private:
    baseobj::CommitBatch m_batch;
    baseobj::FileHold m_bulk;
};

// "%s": the scenario folder.
constexpr const char* kPidBulkNotWritten = "The piping lines and instrument loops could not be saved in %s.";

// Whether a text is empty or only blanks.
bool IsBlankText(const CString& text);
CString DecimalText(int value);
// "%f" of the value.
CString RealText(double value);
// Appends one slot pair to the parallel lists.
void AddSlotPair(CStrList& names, CStrList& values, const char* name, const CString& value);

// The integer value of a slot's text (its leading decimal number; 0 when none).
int SlotInteger(const CvlValueObject& object, const char* slot);
// "__vl__INTERNAL_NUMBER" or "__vl__REFERENCE_NUMBER", -1 when empty.
int ModelNumberOrMinusOne(const CvlValueObject& object, const char* slot);
