// The editors of cost libraries and of multiple components, on the generic slot editor.
//
// A library (equipment models, unit costs) is an object file in its install folder ("EMLDir",
// "UCLDir"), in the sub-folder "Ip" for inch-pound files or "Metric": the record "Library File
// Information" ("Description", "Units of Measure"), the record "Library Items" with a slot per
// item (its description), and a record per item holding the item's values, which a library
// component copies (CvlUCLObject/CvlEMLObject::GetDataFromLib).
#pragma once

#include "imports/base_object/object.h"
#include "imports/project_model/libraryobjects.h"
#include "platform/wintypes.h"

#include <memory>

class CvlProject;

// The dialog names the editors run under (for the platform's dialog service).
inline constexpr const char* kLibraryFileDialog = "CvlLibrarySelectFile";
inline constexpr const char* kLibraryItemDialog = "CvlLibrarySelectItem";
inline constexpr const char* kLibraryEditorDialog = "CvlLibraryEditor";
inline constexpr const char* kMultipleComponentDialog = "CvlMultipleComponentEditor";

namespace projeditor {
inline constexpr const char* kLibraryInfoRecord = "Library File Information";
inline constexpr const char* kLibraryItemsRecord = "Library Items";
} // namespace projeditor

class CvlLibraryUI : public CvlBase
{
public:
    // Valid when the library file exists.
    int IsValid() const override { return m_valid ? 1 : 0; }
    const CString& File() const { return m_file; }
    int IsInchPound() const { return m_inchPound ? 1 : 0; }

    // The user picks one of the library's items; 1 with its name, 0 when cancelled or empty.
    int SelectItem(HWND parent, CString& item) const;
    // Whether the library lists any item: Edit has nothing to show for a library without one.
    int HasItems() const;
    // Picks an item and shows its values on the generic editor; OK writes the library file.
    int Edit(HWND owner = nullptr);
    // The library's file information on the generic editor; OK writes it into the file.
    int EditFileInfo(HWND owner = nullptr);

protected:
    CvlLibraryUI(unsigned userInstance, const char* file, int inchPound);
    // The library files of the install folder for the units; 1 with the chosen file's path.
    static int SelectFileIn(const char* installFolder, int inchPound, HWND parent, CString& file);

private:
    CString m_file;
    bool m_inchPound = false;
    bool m_valid = false;
};

// The unit type a library file records under "Units of Measure": 1 inch-pound ("I-P"), 2 metric
// ("METRIC"), compared without regard to case; 0 for a file that is missing or records neither.
inline constexpr int kLibraryUnitTypeInchPound = 1;
inline constexpr int kLibraryUnitTypeMetric = 2;
int GetUnitTypeFromPath(const char* file);

class CvlEMLLibraryUI : public CvlLibraryUI
{
public:
    CvlEMLLibraryUI(unsigned userInstance, const char* file, int inchPound) : CvlLibraryUI(userInstance, file, inchPound) {}
    static int SelectFile(int inchPound, HWND parent, CString& file) { return SelectFileIn("EMLDir", inchPound, parent, file); }
};

class CvlUCLLibraryUI : public CvlLibraryUI
{
public:
    CvlUCLLibraryUI(unsigned userInstance, const char* file, int inchPound) : CvlLibraryUI(userInstance, file, inchPound) {}
    static int SelectFile(int inchPound, HWND parent, CString& file) { return SelectFileIn("UCLDir", inchPound, parent, file); }
};

// The outside cost database's editor. No such database is linked (CvlQuilletLink::Exists is
// 0): it is never valid and selects nothing.
class CvlNembryDBUI : public CvlBase
{
public:
    explicit CvlNembryDBUI(unsigned userInstance, const char* database = nullptr);
    int IsValid() const override { return CvlQuilletLink::Exists(); }
    int SelectItem(HWND parent);
    int GetEntryValues(int& number, CStrList& names, CStrList& values, CStrList& units) const;
};

// The objects of a multiple-component spreadsheet (the areas, or the components of a family) on
// one generic editor: a field per object and slot, keyed "object: slot (unit)".
class CvlMultipleComponentUI : public CvlBase
{
public:
    CvlMultipleComponentUI(unsigned userInstance, int classId, const CvlProject* project);

    // Valid for a class of a spreadsheet family and an open project, even with no objects.
    int IsValid() const override { return m_objects ? 1 : 0; }
    int ClassId() const { return m_classId; }
    int GetCount() const { return m_objects ? m_objects->GetCount() : 0; }
    CvlProjectObject* GetObjAt(int position) const { return m_objects ? m_objects->GetObjAt(position) : nullptr; }
    int GetContainedObjectNames(CStrList& names) const { return m_objects ? m_objects->GetContainedObjectNames(names) : 0; }
    // Applies the user's template: the installed one is the user's, so this answers validity.
    int SetUserTplObject() { return IsValid(); }
    // The editor of all the objects; OK writes the changed values and commits each object that
    // changed. 1 on OK, 0 when cancelled, invalid or a write failed.
    int EditWithDlg(HWND owner = nullptr);

private:
    int m_classId = 0;
    std::unique_ptr<CvlMultipleComponent> m_objects;
};
