// Small services of the controller record that several operations share: unique keys in the
// component map, the project's units around outside programs, and the upgrade of an old area
// list when a project source is loaded.
#include "controller/zovshell.h"
#include "controller/mappingops.h"

#include "controller/projectrecords.h"

#include "platform/msgbox.h"

#include "controller/projectitemnames.h"

#include "controller/longtextslots.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/property/libprop.h"
#include "imports/status_bar/statusbar.h"
#include "imports/units/units.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

using namespace projectrecords;

namespace {


// Two parallel slot lists owned here.
struct SlotLists
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;

    bool Load(const char* file, const char* record)
    {
        CStrList* loadedNames = nullptr;
        CStrList* loadedValues = nullptr;
        const int loaded = lo_load_list2_all(file, record, &loadedNames, &loadedValues);
        names.reset(loadedNames);
        values.reset(loadedValues);
        return loaded && names && values;
    }
    // Keeps the entries whose name passes.
    template <typename Keep>
    void Filter(Keep keep)
    {
        CStrList keptNames, keptValues;
        for (int i = 0; i < names->GetCount(); ++i) {
            if (keep(names->GetAt(i))) {
                keptNames.AddTail(names->GetAt(i));
                keptValues.AddTail(values->GetAt(i));
            }
        }
        *names = keptNames;
        *values = keptValues;
    }
    int Write(const char* file, const char* record) const
    {
        return lo_unload_list2_all(file, record, names.get(), values.get());
    }
};

} // namespace

int ZovShell::MappingOps::MakeUniqueMapKey(ZovShell& shell, const char* name, const char* mapListKey, CString& key, int /*group*/)
{
    if (!name || !*name || key.IsEmpty())
        return 0;
    const CString paddedClass = key.Left(kKeyLength);
    const CString namePart = key.GetLength() > kKeyLength ? key.Mid(kKeyLength) : CString();
    // Each candidate is one look-up in the tree's index of its components: an area's display
    // keys, or every component's object name.
    const bool inArea = mapListKey && *mapListKey;
    const auto isTaken = [&](const CString& wanted) {
        if (!shell.m_objTree)
            return false;
        const CvlCompMap& map = *shell.m_objTree->GetCmpMap();
        const int taken =
            inArea ? map.Contains(kProjectSource, mapListKey, wanted.c_str()) : map.ContainsName(wanted.c_str());
        return taken != 0;
    };
    // Numbered candidates go on until one is free: each is another key and the tree holds
    // finitely many, so two components never share a key.
    CString candidate = namePart;
    for (std::size_t number = 1; isTaken(paddedClass + candidate); ++number)
        candidate.Format("#%zu#%s", number, namePart.c_str());
    key = paddedClass + candidate;
    return 1;
}

int ZovShell::MappingOps::IsNotInComponentMap(ZovShell& shell, const char* name, const char* mapListKey, const char* key, const char* newName)
{
    if (!name || !*name || !key || !*key || !newName || !*newName)
        return 0;
    if (!shell.m_objTree)
        return 1;
    const CvlCompMap& map = *shell.m_objTree->GetCmpMap();
    const int taken =
        mapListKey && *mapListKey ? map.Contains(kProjectSource, mapListKey, newName) : map.ContainsName(newName);
    return taken ? 0 : 1;
}

// The project's units of measure around outside programs and archiving (zovshell_mapkeys.cpp):
// 1; LoadUnits answers 0, after telling the user, when the open project and scenario cannot
// be opened.
int ZovShell::LoadUnits()
{
    status_write_simple("Loading Units of Measure specifications");
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid()) {
        CString text;
        text.Format("Cannot initialize project '%s' U23", GetProjectName().c_str());
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        return 0;
    }
    project.LoadUnits(1);
    status_write_simple("Units of Measure specifications loaded");
    return 1;
}

int ZovShell::UnloadUnits()
{
    units_unload_project(this);
    pxl_terminate();
    st_prop_terminate();
    return 1;
}

int ZovShell::MappingOps::UpgradeAreaList(const char* file)
{
    bool loadedHere = false;
    bool heldForUpdate = false;
    if (!_vl_ld_57(file)) {
        loadedHere = _vl_ld_32(file) != 0;
        if (!loadedHere) {
            CString text;
            text.Format("An error occurred in processing an object file Update1-%d", OBJF_NOT_FOUND);
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
        }
    } else {
        // A caller's load may be for reading only, which would drop the upgrade when it lets
        // the file go; an update hold of our own keeps it.
        heldForUpdate = _vl_ld_32(file) != 0;
    }
    const auto finish = [&](int answer) {
        if (loadedHere)
            _vl_ld_34(file);
        else if (heldForUpdate)
            _vl_ld_33(file);
        return answer;
    };

    if (_vl_ld_27(file, kOldAreaList)) {
        SlotLists old;
        if (old.Load(file, kOldAreaList) && old.Write(file, kAreaList))
            _vl_af3_16(file, kOldAreaList);
    } else if (!_vl_ld_27(file, kAreaList)) {
        _vl_ld_20(file, kAreaList);
    }

    SlotLists areas;
    if (!areas.Load(file, kAreaList))
        return finish(0);
    areas.Filter([](const CString& slot) { return !IsLongTextSlot(slot) && slot != "Display Name"; });
    if (!_vl_ld_27(file, kAreaDisplayNames)) {
        // An older file showed each area under its object name.
        SlotLists shown;
        shown.names = std::make_unique<CStrList>(*areas.names);
        shown.values = std::make_unique<CStrList>(*areas.names);
        shown.Write(file, kAreaDisplayNames);
    }

    std::unordered_set<std::string> missing;
    for (int i = 0; i < areas.names->GetCount(); ++i) {
        const CString& area = areas.names->GetAt(i);
        if (!area.IsEmpty() && !_vl_ld_27(file, area.c_str()))
            missing.insert(area.str());
    }
    if (!missing.empty()) {
        const auto present = [&](const CString& slot) { return missing.count(slot.str()) == 0; };
        areas.Filter(present);
        areas.Write(file, kAreaList);
        SlotLists displayNames;
        if (displayNames.Load(file, kAreaDisplayNames)) {
            displayNames.Filter(present);
            displayNames.Write(file, kAreaDisplayNames);
        }
    }
    return finish(1);
}
