/*
 * Reads the text kept in slots and facets as numbers, units or list entries at each call, with no
 * parsed copy stored. A slot "12.5\nFEET" has the number 12.5 and the unit FEET.
 */
#include "imports/base_object/slot.h"

#include "imports/base_object/valuetext.h"

#include <cmath>

using namespace baseobj;

int CvlSlot::GetValue(CString& value) const
{
    value = m_valid ? m_value : CString();
    return m_valid ? 1 : 0;
}

double CvlSlot::Number() const { return ParseNumber(FirstEntry(m_value.str())).value_or(0.0); }

int CvlSlot::IsNumber() const { return ParseNumber(FirstEntry(m_value.str())) ? 1 : 0; }

CString CvlSlot::Units() const { return CString(SecondEntry(m_value.str())); }

int CvlSlot::List(CStrList& list) const
{
    // An unread slot leaves the caller's list as it was.
    if (!m_valid)
        return 0;
    for (const std::string& entry : SplitList(m_value.str()))
        list.AddTail(entry);
    return 1;
}

void CvlSlot::Clear()
{
    m_name.Empty();
    m_value.Empty();
    m_valid = false;
}

CvlFacet::CvlFacet(int kind, double value) : m_kind(kind), m_value(FormatNumber(value)) {}

double CvlFacet::Number() const { return ParseNumber(m_value.str()).value_or(0.0); }

// Rounds to nearest with halves away from zero: "2.5" gives 3, "-2.5" gives -3.
int CvlFacet::Integer() const { return static_cast<int>(std::lround(Number())); }
