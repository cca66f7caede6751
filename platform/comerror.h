// The error object that COM-shaped calls raise: an HRESULT, the code's meaning as the system
// words it, and the source and description of the error information when the raiser gave them.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

class _com_error
{
public:
    explicit _com_error(HRESULT code) : m_code(code) {}
    _com_error(HRESULT code, const char* source, const char* description)
        : m_code(code), m_source(source ? source : ""), m_description(description ? description : ""),
          m_hasInfo(true)
    {
    }

    HRESULT Error() const { return m_code; }
    // The meaning of the code ("Unknown error 0x80004321" for a code the table lacks).
    CString ErrorMessage() const;
    // Null when the error carries no error information, as the formatters expect.
    const char* Source() const { return m_hasInfo ? m_source.c_str() : nullptr; }
    const char* Description() const { return m_hasInfo ? m_description.c_str() : nullptr; }

private:
    HRESULT m_code;
    CString m_source;
    CString m_description;
    bool m_hasInfo = false;
};
