// The reporting assistant's file "CMN_INFO": which output sheets it fills and from which
// templates. Record "Reporting Assistant Information" holds one slot per output sheet (name: the
// sheet's path, value: its template's path); record "Reporting Assistant Template Information"
// names the templates the editor offers.
//
// Output sheets and their grid archives are written only inside the scenario folder or the
// user's data folder ("UserDataDir"): the file belongs to the project and may come from anyone,
// so an entry elsewhere is only read when it exists, and refused with a message otherwise.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

class ReportingAssistantFile
{
public:
    // fileName: "CMN_INFO" in the current folder, or a full path.
    explicit ReportingAssistantFile(const char* fileName);

    static constexpr const char* kEntryRecord = "Reporting Assistant Information";
    static constexpr const char* kTemplateRecord = "Reporting Assistant Template Information";

    // Fills the first usable entry's output sheet from its template (an entry whose sheet exists,
    // or whose sheet can be made from the installed "Empty.vls"), asking for a description when
    // the template holds "_DESCR_". 0 when the file cannot be read.
    int RunTemplateAssistant(HWND owner);
    // Opens the reporting assistant's editor on the file, made with both records when missing.
    int Edit(HWND owner);
    // Appends the first entry whose sheet exists to sheets; each missing sheet before it is named
    // in a message. 0 when the file cannot be read.
    int GetFirstExistingSheet(CStrList& sheets);
    int HasEntries();
    CString GetLastEntryName();

    const CString& FileName() const { return m_fileName; }

private:
    CString m_fileName;
    CString m_entryRecord = kEntryRecord;
    CString m_templateRecord = kTemplateRecord;
};

// The last entry names a sheet that is not one of the standard result sheets.
int IsReportingAssistantFileValid(const char* fileName = "CMN_INFO");
int HasReportingAssistantInfo(const char* fileName = "CMN_INFO");

// Whether the program may write the sheet or archive at path: inside the current (scenario)
// folder or the user's data folder, after following "..", links and relative parts.
bool IsReportingAssistantWritable(const CString& path);
