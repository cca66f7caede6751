#include "platform/cexception.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CException::GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    const CString text = GetMessageText();
    if (buffer && maxChars > 0) {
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
    try {
        m_whatCache = GetMessageText().str();
    } catch (...) {
        return "exception";
    }
    return m_whatCache.c_str();
}

CString CInvalidArgException::GetMessageText() const
{
    return "An invalid argument was encountered.";
}

CString CMemoryException::GetMessageText() const
{
    return "Out of memory.";
}

CString CNotSupportedException::GetMessageText() const
{
    return "An unsupported operation was attempted.";
}
