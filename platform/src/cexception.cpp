/*
 * Turns exceptions into readable text. GetErrorMessage and what() both draw on the virtual
 * GetMessageText, so a new exception type supplies its wording by overriding that one method.
 * CauseMessage serves types that pick their text from a table by cause number.
 */
#include "platform/cexception.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CException::GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    const CString text = GetMessageText();
    if (buffer && maxChars > 0) {
        // One slot is kept for the terminator: with maxChars 5, "Out of memory." is cut to "Out "
        // plus the zero.
        const std::size_t n = std::min<std::size_t>(text.str().size(), maxChars - 1);
        std::memcpy(buffer, text.c_str(), n);
        buffer[n] = '\0';
    }
    return text.IsEmpty() ? FALSE : TRUE;
}

CString CException::GetMessageText() const
{
    return CString();
}

const char* CException::what() const noexcept
{
    // The text is kept in a member so the returned pointer stays valid until the next call.
    // Building it may throw, which a noexcept function must not let out.
    try {
        m_whatCache = GetMessageText().str();
    } catch (...) {
        return "exception";
    }
    return m_whatCache.c_str();
}

CString CException::CauseMessage(std::span<const char* const> texts, int cause, const CString& fileName)
{
    const bool known = cause >= 0 && static_cast<std::size_t>(cause) < texts.size();
    // Unknown causes fall back to entry 1, so the table needs at least two entries.
    CString text = known ? texts[static_cast<std::size_t>(cause)] : texts[1];
    if (!fileName.IsEmpty())
        text += CString(" File: ") + fileName;
    return text;
}

CString CInvalidArgException::GetMessageText() const
{
    return "An invalid argument was encountered.";
}

CString CMemoryException::GetMessageText() const
{
    return "Out of memory.";
}

CString CResourceException::GetMessageText() const
{
    return "A required resource was unavailable.";
}

CString CNotSupportedException::GetMessageText() const
{
    return "An unsupported operation was attempted.";
}
