// The base object library: generic objects over the records of object files.
#pragma once

#include "platform/cstring.h"

class CvlGenericObject
{
public:
    // The object named `object` of the loaded object file `file`.
    CvlGenericObject(unsigned userInstance, const char* file, const char* object);

    // Nonzero when the file is loaded and holds the record.
    int IsValid() const { return m_valid ? 1 : 0; }
    // The slot's text; 0 (and an empty text) when the object is not valid or has no such slot.
    int GetValue(const char* slot, CString& value) const;

private:
    CString m_file;
    CString m_object;
    bool m_valid = false;
};
