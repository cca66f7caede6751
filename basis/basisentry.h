// One entry of the project-basis tree: its title (the tree item's text), its number, which
// marks it editable from 20000 up, and the basis key its selection makes current.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

class CBasisEntry : public CObject
{
public:
    // Entry numbers from this one up (taken as unsigned, so negative ones too) open for editing.
    static constexpr unsigned kFirstEditableNumber = 20000;

    CBasisEntry(const char* title, int number, const char* key);

    const CString& GetTitle() const { return m_title; }
    const CString& GetKey() const { return m_key; }
    int GetNumber() const { return m_number; }
    BOOL IsEditable() const { return m_editable; }

private:
    CString m_title;
    int m_number = 0;
    CString m_key;
    BOOL m_editable = FALSE;
};
