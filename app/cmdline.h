// A command line handed over by another process while the program runs, parsed by the
// product-switch rules (without switch F, which only the program's own command line knows).
#pragma once

#include "platform/cstring.h"

class CCmdLine
{
public:
    explicit CCmdLine(const char* text);
    virtual ~CCmdLine() = default;

    // Parses the kept text again; 1 when it named a product code.
    int Parse();
    // The next switch at or after position (see productswitch::Next).
    int NextToken(int& position, char& letter, CString& value) const;

    CString m_label;
    CString m_productCode;
    CString m_project;
    CString m_view;
    CString m_fileToDelete;
    CString m_scenario;
    CString m_simulatorFile;
    CString m_simulatorOption;
    int m_clearRecent = 0;
    CString m_text;
};
