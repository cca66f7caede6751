#include "imports/base_object/genericobject.h"

#include "imports/object_file/object_file.h"

CvlGenericObject::CvlGenericObject(unsigned, const char* file, const char* object)
    : m_file(file ? file : ""), m_object(object ? object : "")
{
    m_valid = _vl_ld_57(m_file.c_str()) && _vl_ld_27(m_file.c_str(), m_object.c_str());
}

int CvlGenericObject::GetValue(const char* slot, CString& value) const
{
    value.Empty();
    return m_valid ? _vl_ld_10(m_file.c_str(), m_object.c_str(), slot, value) : 0;
}
