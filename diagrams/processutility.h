// Whether a project object is one of the process utilities: its description is among the slot
// values of "Process Utilities Description" in the "UTILITY" object file.
#pragma once

class CvlODB;

// objects is the object database that holds the object; a missing database, object,
// description or "UTILITY" file answers false.
bool IsProcessUtilityObject(const CvlODB* objects, unsigned userInstance, const char* objectName);
