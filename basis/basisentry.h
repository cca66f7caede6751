// One entry of the project-basis tree, read from a line of a basis definition file: its depth
// and title (the tree item's text), its number, which marks it editable from 20000 up, the
// operation flags that build its menu, the basis key its selection makes current and the
// description the status bar shows.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

class CBasisEntry : public CObject
{
public:
    // Entry numbers from this one up (taken as unsigned, so negative ones too) open for editing.
    static constexpr unsigned kFirstEditableNumber = 20000;
    // The further texts of fields 6 to 8.
    static constexpr int kExtraCount = 3;

    CBasisEntry() = default;
    // A top-level entry made by code rather than read from a file.
    CBasisEntry(const char* title, int number, const char* key);

    // Fills the entry from one definition line, forgetting what it held. Fields are separated by
    // '|'; a field longer than its width is cut there.
    void Parse(const char* line);

    const CString& GetTitle() const { return m_title; }
    // Copies at most length characters of the title; nothing when there is none.
    void GetTitle(char* buffer, int length) const;
    const CString& GetKey() const { return m_key; }
    // Copies the key into a buffer of 256 characters; leaves it untouched without a key.
    void CopyKey(char* buffer) const;
    int GetDepth() const { return m_depth; }
    int GetNumber() const { return m_number; }
    const CString& GetOperationFlags() const { return m_flags; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetExtra(int index) const { return m_extra[index]; }
    // True when the operation flags hold a '1'.
    BOOL HasOperations() const;
    BOOL IsEditable() const { return m_editable; }

private:
    int m_depth = 1;
    CString m_title;
    int m_number = 0;
    CString m_flags;
    CString m_description;
    CString m_key;
    CString m_extra[kExtraCount];
    BOOL m_editable = FALSE;
};
