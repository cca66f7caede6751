#include "basis/basisentry.h"

CBasisEntry::CBasisEntry(const char* title, int number, const char* key)
    : m_title(title ? title : ""),
      m_number(number),
      m_key(key ? key : ""),
      m_editable(static_cast<unsigned>(number) >= kFirstEditableNumber ? TRUE : FALSE)
{
}
