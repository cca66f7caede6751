// Components taken from libraries (unit-cost library components, class 9001; equipment-model
// components, 9501), the cost-database link, and multiple-component spreadsheets of a family.
#pragma once

#include "imports/project_model/projectobject.h"

#include <memory>
#include <vector>

class CvlUCLObject : public CvlProjectObject
{
public:
    CvlUCLObject(const char* name, const CvlObject* parent, int create = 0)
        : CvlProjectObject(name, VL_CLASS_UCL_COMPONENT, parent, create) {}

    // Copies the value slots of an item (a record) of a library object file into the component.
    int GetDataFromLib(const char* libraryFile, const char* item);
    // Adds a cost entry: its number (0 for the next), and its names, values and units lists.
    int AddEntry(int number, const CStrList& names, const CStrList& values, const CStrList& units);
    int AddEntry(const CStrList& names, const CStrList& values, const CStrList& units) { return AddEntry(0, names, values, units); }
    // The number of cost entries.
    int GetEntryCount() const;
};

class CvlEMLObject : public CvlProjectObject
{
public:
    CvlEMLObject(const char* name, const CvlObject* parent, int create = 0)
        : CvlProjectObject(name, VL_CLASS_EML_COMPONENT, parent, create) {}

    int GetDataFromLib(const char* libraryFile, const char* item);
};

// The link to an outside cost database. None is installed: Exists answers 0.
class CvlQuilletLink
{
public:
    static int Exists() { return 0; }
    static int GetListUserDB(CStrList& names, const char* filter = nullptr);
};

// The objects a multiple-component spreadsheet of a class shows: the project's areas for the area
// family, the components of the family's models for the others.
class CvlMultipleComponent
{
public:
    CvlMultipleComponent(unsigned userInstance, int classId, const CvlProject& project);

    int GetContainedObjectNames(CStrList& names) const;
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    // The object at a position, owned by this object; null out of range.
    CvlProjectObject* GetObjAt(int position) const;

private:
    std::vector<std::unique_ptr<CvlProjectObject>> m_objects;
};
