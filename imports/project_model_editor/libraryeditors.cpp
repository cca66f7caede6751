/*
 * Lets the user choose library files and their items and edit stored values in dialogs. A choice
 * goes through PickOne, which accepts an answer only if it is in the list; an edit puts objects
 * into a CvlSlotForm, shows it in a CvlSlotDialog, and goes on to Apply and Commit once the dialog
 * has ended with 1. A library file has an index record, whose slot names are its items, and an
 * information record with description and units. The multiple-component editor uses the same form
 * for several project objects at once.
 */
#include "imports/project_model_editor/libraryeditors.h"

#include "imports/project_model_editor/slotdialog.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/genericobject.h"
#include "imports/dialogs/standin_dialog.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/slotform.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>
#include <vector>

using namespace projeditor;

namespace {

constexpr std::size_t kChoiceSize = 512;

// The user picks one of the choices under title; 1 with the choice, 0 when cancelled or when
// the answer is not one of them.
int PickOne(const char* dialogName, const char* title, const char* label, const std::vector<std::string>& choices,
            HWND parent, std::string& picked)
{
    if (choices.empty())
        return 0;
    std::string list;
    for (const std::string& choice : choices)
        list += choice + '\n';
    std::vector<char> buffer(kChoiceSize, '\0');
    // The first choice is filled in beforehand. The dialog works on buffer itself, so buffer has
    // to live until the answer has been read.
    CopyToBuffer(choices.front(), buffer.data(), buffer.size());
    CStandInDialog dialog(dialogName, title);
    dialog.AddChoice(label, buffer.data(), buffer.size(), list.c_str());
    if (dialog.Run(parent) != 1)
        return 0;
    const std::string answer = TextOfBuffer(buffer.data(), buffer.size()).str();
    for (const std::string& choice : choices)
        if (choice == answer) {
            picked = answer;
            return 1;
        }
    return 0;
}

std::vector<std::string> ItemsOf(const CString& file)
{
    std::vector<std::string> items;
    // The values of the index record are not used, just its slot names. A file without a valid
    // index gives an empty list, which PickOne treats as nothing chosen.
    const CvlGenericObject index(0, file, kLibraryItemsRecord);
    CStrList names, values;
    if (index.IsValid())
        index.LoadAllSlots(names, values);
    for (int i = 0; i < names.GetCount(); ++i)
        items.push_back(names.GetAt(i).str());
    return items;
}

bool ObjectFileExists(const CString& file)
{
    baseobj::FileHold hold(baseobj::ObjectFilePath(file));
    return !file.IsEmpty() && hold.Load();
}

} // namespace

// 0 covers a missing information record as well as a unit that is neither I-P nor METRIC; letter
// case does not matter.
int GetUnitTypeFromPath(const char* file)
{
    const CvlGenericObject info(0, file ? file : "", kLibraryInfoRecord);
    CString units;
    if (!info.IsValid() || !info.GetValue("Units of Measure", units))
        return 0;
    if (units.Trim().CompareNoCase("I-P") == 0)
        return kLibraryUnitTypeInchPound;
    return units.CompareNoCase("METRIC") == 0 ? kLibraryUnitTypeMetric : 0;
}

CvlLibraryUI::CvlLibraryUI(unsigned userInstance, const char* file, int inchPound)
    : CvlBase(userInstance), m_file(file ? file : ""), m_inchPound(inchPound != 0)
{
    m_valid = ObjectFileExists(m_file);
}

int CvlLibraryUI::SelectFileIn(const char* installFolder, int inchPound, HWND parent, CString& file)
{
    char base[MAX_PATH] = {};
    if (!ZOVRegGetInstallDir(installFolder, base, MAX_PATH) || !*base)
        return 0;
    const std::string folder = platform::PathJoin(base, inchPound ? "Ip" : "Metric");
    std::vector<std::string> names;
    // The ending matched by the pattern has four characters, which are cut off: valves.tjq is
    // listed as valves, and SelectFileIn hands back the path without the ending.
    for (const std::string& name : platform::ListFolder(folder, "*.tjq"))
        names.push_back(name.substr(0, name.size() - 4));
    std::string picked;
    if (!PickOne(kLibraryFileDialog, "Select a Library File", "Library", names, parent, picked))
        return 0;
    file = platform::PathJoin(folder, picked);
    return 1;
}

int CvlLibraryUI::SelectItem(HWND parent, CString& item) const
{
    std::string picked;
    if (!IsValid() || !PickOne(kLibraryItemDialog, "Select a Library Item", "Item", ItemsOf(m_file), parent, picked))
        return 0;
    item = picked;
    return 1;
}

int CvlLibraryUI::HasItems() const
{
    return IsValid() && !ItemsOf(m_file).empty() ? 1 : 0;
}

int CvlLibraryUI::Edit(HWND owner)
{
    CString item;
    if (!SelectItem(owner, item))
        return 0;
    CvlGenericObject values(UserInstance(), m_file, item);
    if (!values.IsValid())
        return 0;
    CvlSlotForm form;
    form.AddObject(values);
    CvlSlotDialog dialog(kLibraryEditorDialog, item, form);
    if (dialog.Run(owner) != 1)
        return 0;
    // Apply comes after the dialog has ended with 1, so a cancelled edit changes nothing in
    // values. Commit is skipped, and the answer is 0, when Apply reports nothing written.
    bool written = false;
    form.Apply(written);
    return written && values.Commit() ? 1 : 0;
}

int CvlLibraryUI::EditFileInfo(HWND owner)
{
    if (!IsValid())
        return 0;
    // Edited on a scratch copy, so that a cancelled edit leaves the file as it was.
    CvlGenericObject stored(UserInstance(), m_file, kLibraryInfoRecord);
    CvlGenericObjectInMemory info(UserInstance(), m_file, kLibraryInfoRecord);
    CString description, units;
    if (stored.IsValid()) {
        stored.GetValue("Description", description);
        stored.GetValue("Units of Measure", units);
    }
    info.SetValue("Description", description);
    // Units missing from the file are filled in from the choice given to the constructor, so that
    // the form has a value to start from.
    info.SetValue("Units of Measure", units.IsEmpty() ? (m_inchPound ? "I-P" : "METRIC") : units.str().c_str());
    CvlSlotForm form;
    form.AddObject(info);
    CvlSlotDialog dialog(kLibraryEditorDialog, platform::FileNameOf(m_file.str()).c_str(), form);
    if (dialog.Run(owner) != 1)
        return 0;
    bool edited = false;
    form.Apply(edited);
    CStrList names, values;
    info.LoadAllSlots(names, values);
    // The file's record is opened as a target after OK and takes over the slots of the scratch
    // copy. An OK without a change answers 0 and ends before the slots are copied.
    CvlGenericObject target(UserInstance(), m_file, kLibraryInfoRecord, 1);
    return edited && target.IsValid() && target.UnLoadAllSlots(names, values) && target.Commit() ? 1 : 0;
}

CvlNembryDBUI::CvlNembryDBUI(unsigned userInstance, const char*) : CvlBase(userInstance) {}

int CvlNembryDBUI::SelectItem(HWND) { return 0; }

int CvlNembryDBUI::GetEntryValues(int&, CStrList&, CStrList&, CStrList&) const { return 0; }

CvlMultipleComponentUI::CvlMultipleComponentUI(unsigned userInstance, int classId, const CvlProject* project)
    : CvlBase(userInstance), m_classId(classId)
{
    CString name;
    // The name serves just to ask whether the class has a family. Without a valid project or a
    // family, m_objects is not filled here.
    if (project && project->IsValid() && CvlZOVLib::GetDefaultMultiCompNameByClass(classId, name))
        m_objects = std::make_unique<CvlMultipleComponent>(userInstance, classId, *project);
}

int CvlMultipleComponentUI::EditWithDlg(HWND owner)
{
    if (!IsValid())
        return 0;
    CvlSlotForm form;
    // The object's name before each label keeps apart slots that several objects have in common.
    for (int i = 0; i < GetCount(); ++i)
        form.AddObject(*GetObjAt(i), GetObjAt(i)->ObjectName().str() + ": ");
    CString title;
    CvlZOVLib::GetDefaultMultiCompNameByClass(m_classId, title);
    CvlSlotDialog dialog(kMultipleComponentDialog, title, form);
    if (dialog.Run(owner) != 1)
        return 0;
    bool written = false;
    const std::vector<CvlObject*> changed = form.Apply(written);
    // Commit stands left of && so that each changed object is committed even after one has failed.
    // The answer is 1 only if Apply reported a write and all commits succeeded.
    for (CvlObject* object : changed)
        written = object->Commit() && written;
    return written ? 1 : 0;
}
