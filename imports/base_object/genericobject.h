// Generic objects: any record of any object file opened as a model object (CvlGenericObject),
// and a scratch object kept in memory beside a file and never written (CvlGenericObjectInMemory).
#pragma once

#include "imports/base_object/object.h"

#include <string>
#include <utility>
#include <vector>

class CvlGenericObject : public CvlObject
{
public:
    // The record object of file; it loads the file itself. Valid when the file and the record
    // exist, or, with create set, once they were made (the file too when it is missing). The
    // text and the last flag are accepted for the callers' form.
    CvlGenericObject(unsigned userInstance, const char* file, const char* object, int create = 0,
                     const char* text = nullptr, int flag = 0);

    // Removes the record and everything the model kept for it; the object is invalid afterwards.
    int Delete();
};

class CvlGenericObjectInMemory : public CvlObject
{
public:
    // A scratch object named object, beside file; always valid, never written.
    CvlGenericObjectInMemory(unsigned userInstance, const char* file, const char* object = "");

    int Commit() override { return 1; }

protected:
    bool ReadSlot(const char* slot, CString& value) const override;
    bool WriteSlot(const char* slot, const char* kind, const char* value) override;
    void VisitSlots(const std::function<void(std::string_view name, std::string_view value)>& visit) const override;
    bool RemoveSlot(const char* slot) override;

private:
    std::vector<std::pair<std::string, std::string>> m_slots;
};
