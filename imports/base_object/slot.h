// A slot read from an object (CvlSlot) and a facet of a slot (CvlFacet): small value holders the
// value objects fill. A slot's text may be a list ("\n"-separated); a number with a unit is the
// list "number\nunit".
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

class CvlSlot
{
public:
    CvlSlot() = default;
    CvlSlot(const char* name, const CString& value) : m_name(name ? name : ""), m_value(value), m_valid(true) {}

    int IsValid() const { return m_valid ? 1 : 0; }
    const CString& Name() const { return m_name; }
    // The whole text; 0 (and empty) for a slot that was not read.
    int GetValue(CString& value) const;
    const CString& Text() const { return m_value; }
    // The first entry read as a number (0 when it is not one).
    double Number() const;
    int IsNumber() const;
    // The unit: the second entry of a "number\nunit" text; empty when there is none.
    CString Units() const;
    int HasUnits() const { return Units().IsEmpty() ? 0 : 1; }
    // The entries of a list value, appended to list.
    int List(CStrList& list) const;
    void Clear();

private:
    CString m_name;
    CString m_value;
    bool m_valid = false;
};

class CvlFacet
{
public:
    CvlFacet() = default;
    CvlFacet(int kind, const char* value) : m_kind(kind), m_value(value ? value : "") {}
    CvlFacet(int kind, double value);

    int Kind() const { return m_kind; }
    const CString& Value() const { return m_value; }
    double Number() const;
    int Integer() const;

private:
    int m_kind = 0;
    CString m_value;
};
