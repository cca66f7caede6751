// A value object: named text slots of one record, read and written straight in the loaded
// object file, so the object-file calls see every change at once. Slots the model owns (its
// numbers, and for some objects all values) live in the record's private companion; a value
// object reads and writes them there without the caller knowing. Commit writes the file.
#pragma once

#include "imports/base_object/baseobject.h"
#include "imports/base_object/slot.h"
#include "imports/list/strlist.h"

#include <functional>
#include <string_view>

class CvlTemplate;

class CvlValueObject : public CvlBaseObject
{
public:
    using CvlBaseObject::CvlBaseObject;

    // The slot's text; 0 (and an empty text) when the object is not valid or has no such slot.
    int GetValue(const char* slot, CString& value) const;
    // The slot's first entry read as a number; 0 (number untouched) when missing or no number.
    int GetValue(const char* slot, double& number) const;
    // A number with its unit ("number\nunit"); the unit is empty when the slot has none.
    int GetValue(const char* slot, double& number, CString& unit) const;
    int GetValue(const char* slot, CvlSlot& value) const;
    // Sets a text slot; nonzero when set. The flag is accepted for the callers' form.
    int SetValue(const char* slot, const char* text, int flag = 0);
    // Sets a number, with its unit when one is given.
    int SetValue(const char* slot, double number, const char* unit = nullptr, int flag = 0);

    // The own value when it is given (not empty), else the class template's default; else the
    // default given here (answering 0).
    int GetValueWithInheritance(const char* slot, CString& value, const char* defaultValue = nullptr) const;
    int GetValueWithInheritance(const char* slot, CvlSlot& value) const;

    // The names of the object's value slots in slot order, appended to names.
    int GetSlots(CStrList& names) const;
    // All value slots as two parallel lists (appended).
    int LoadAllSlots(CStrList& names, CStrList& values) const;
    // The value slots whose name is wanted, as LoadAllSlots: a slot left out is never copied, so
    // a caller that drops the long card texts does not copy them first.
    int LoadSlotsWhere(CStrList& names, CStrList& values, const std::function<bool(std::string_view name)>& wanted) const;
    // Writes the pairs into the object; a later pair for the same slot wins.
    int UnLoadAllSlots(const CStrList& names, const CStrList& values);
    // Removes a slot (and its facets); nonzero when there was one.
    int DeleteSlots(const char* slot);

    // A facet of a slot, kept with the object across reloads; nonzero when it exists / is set.
    int GetFacet(const char* slot, const char* facet, CvlFacet& value) const;
    int SetFacet(const char* slot, const char* facet, const CvlFacet& value, int flag = 0);

    // Keeps the object's file loaded between the two calls (bulk reads); nonzero when loaded.
    int OpenFile();
    int CloseFile(int flag1 = 0, int flag2 = 0);
    // Writes the object back: its file is written now (or at the end of a commit batch).
    virtual int Commit();

    // The class template the object inherits from, or none.
    virtual const CvlTemplate* Template() const { return nullptr; }

protected:
    // Where a slot lives: true for the private companion record.
    virtual bool IsPrivateSlot(std::string_view slot) const;
    // Whether a slot name, found in the object's record or its private record, is one of the
    // object's values (and not a name the model keeps).
    virtual bool IsValueSlot(std::string_view slot, bool inPrivateRecord) const;
    // Raw access to the slot wherever it lives; an object kept elsewhere (in memory) replaces
    // these four.
    virtual bool ReadSlot(const char* slot, CString& value) const;
    virtual bool WriteSlot(const char* slot, const char* kind, const char* value);
    // Each value slot's name and text, in slot order; the views last until the object changes.
    virtual void VisitSlots(const std::function<void(std::string_view name, std::string_view value)>& visit) const;
    virtual bool RemoveSlot(const char* slot);

private:
    baseobj::FileHold m_openHold;   // OpenFile's hold
};

// Whether a slot name is one of the card-text slots ("cards", "cards-N", the extra cards and
// "__CLASS_ID__").
bool IsCardSlot(std::string_view slot);
