// Installation bulk sets of a component (piping lines 7135 "VPID%d", instrument loops 7175
// "SPPIDL%d", and the classes 7315 and 7335): named entries of values, kept in the object file
// "BULK" of the scenario folder. A set is the record "#vl#bulk#<component>#<class>" listing its
// entries; each entry is the record "#vl#bulk#<component>#<class>#<entry>".
#pragma once

#include "imports/base_object/object.h"

class CvlBaseObject;
class CvlProjectObject;

class CvlBulkEntry : public CvlObject
{
public:
    CvlBulkEntry(unsigned userInstance, const std::string& file, const std::string& record, const char* name);
};

class CvlInstallationBulkSet : public CvlBase
{
public:
    // The set of a class for a component; with create set it is made when missing.
    CvlInstallationBulkSet(int classId, const CvlProjectObject& component, int create = 0);

    int ClassId() const { return m_classId; }
    // The number of entries / their names in order (appended).
    int GetEntries() const;
    int GetEntries(CStrList& names) const;
    // An entry as a value object (the caller deletes it); null when absent.
    CvlBulkEntry* InstantiateEntry(const char* name) const;
    int AddEntry(const char* name);
    int DeleteEntry(const char* name);
    int DeleteAllEntries();
    int Commit();

private:
    std::string EntryRecord(const char* name) const;

    int m_classId = 0;
    std::string m_file;
    std::string m_record;
    baseobj::FileHold m_hold;
};

namespace projmodel {
inline constexpr const char* kBulkFile = "BULK";
inline constexpr int kBulkClasses[] = {7135, 7175, 7315, 7335};
std::string BulkSetRecord(const char* component, int classId);
} // namespace projmodel

// Whether the project of the object (any of its objects) has a bulk file.
bool ProjectHasBulkFile(const CvlBaseObject& anyObject);
// Removes every bulk set of a component; copies them from one component to another.
int DeleteComponentBulkSets(const CvlProjectObject& component);
int CopyComponentBulkSets(const CvlProjectObject& source, CvlProjectObject& target);
// Whether the component has a piping-line set (7135) with entries.
int HasPipingLines(const CvlProjectObject& component);
