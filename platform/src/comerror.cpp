// The meanings of the codes that the COM-shaped layers raise, worded as the system words them.
#include "platform/comerror.h"

#include "platform/ado.h"

namespace {

// Pairs a code with its text. The text is a plain pointer, so entries must point at strings that
// last as long as the program, as literals do.
struct CodeMeaning
{
    HRESULT code;
    const char* meaning;
};

// ErrorMessage searches from the top and takes the first match, so if two names ever stood for the
// same number, the earlier entry would give the text.
constexpr CodeMeaning kMeanings[] = {
    {E_FAIL, "Unspecified error"},
    {E_INVALIDARG, "The parameter is incorrect."},
    {E_POINTER, "Invalid pointer"},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {adErrNoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                           "requires a current record."},
    {adErrItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal."},
    {adErrObjectClosed, "Operation is not allowed when the object is closed."},
    {adErrObjectOpen, "Operation is not allowed when the object is open."},
    {adErrInvalidConnection, "The connection cannot be used to perform this operation. It is either closed or "
                             "invalid in this context."},
    {adErrInvalidArgument, "Arguments are of the wrong type, are out of acceptable range, or are in conflict with "
                           "one another."},
    {DB_E_FILE_NOT_OPENED, "The database file could not be opened."},
    {DB_E_FILE_REFUSED, "The database file was refused."},
    {DB_E_STATEMENT_REFUSED, "The statement was refused."},
    {DB_E_WRITE_FAILED, "The database file could not be written."},
};

} // namespace

// Compares m_code with each table entry in turn. A code without an entry is shown in upper-case
// hexadecimal without leading zeros, so S_FALSE, which is 1, becomes "Unknown error 0x1". The cast
// gives the format the unsigned value it expects.
CString _com_error::ErrorMessage() const
{
    for (const CodeMeaning& entry : kMeanings)
        if (entry.code == m_code)
            return entry.meaning;
    CString text;
    text.Format("Unknown error 0x%0X", static_cast<unsigned>(m_code));
    return text;
}
