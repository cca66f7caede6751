// The editors of project-model objects. Every editor shows one generic dialog of its object's
// slots: a field per value (the class template's slots, else the object's own), labelled with
// the slot's unit, read-only where the slot's "Editable" facet is 0. Values set on the editor
// before it is shown are shown as preset. Nothing is written unless the dialog ends with OK;
// then the changed values go into the object. An editor of an object that does not exist
// answers 0 without showing anything.
#pragma once

#include "imports/base_object/object.h"
#include "platform/wintypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class CvlProject;
class CvlSlotForm;
class CvlSpecWindow;
class CWnd;

// The dialog name the editors run under (for the platform's dialog service).
inline constexpr const char* kObjectEditorDialog = "CvlObjectEditor";

class CvlObjectUI : public CvlBase
{
public:
    ~CvlObjectUI() override;

    int IsValid() const override { return m_object && m_object->IsValid() ? 1 : 0; }
    CvlObject* Object() const { return m_object.get(); }
    int ClassId() const { return m_object ? m_object->ClassId() : 0; }
    CString ObjectName() const { return m_object ? m_object->ObjectName() : CString(); }

    // A value shown preset in the dialog (written on OK).
    int SetValue(const char* slot, const char* text);
    int SetValue(const char* slot, double number, const char* unit = nullptr);
    int GetValue(const char* slot, CString& value) const;
    // A facet of the object ("Editable" 0 makes a field read-only).
    int SetFacet(const char* slot, const char* facet, const CvlFacet& value, int flag = 0);

    // The modal dialog; 1 when the user ended it with OK (the values are then in the object).
    virtual int EditWithDlg(HWND owner = nullptr);
    // The same as a sheet: here the same dialog, owned by owner.
    virtual int Edit(HWND owner = nullptr) { return EditWithDlg(owner); }
    int Commit();
    // The specification window on the object as a pane of host, which the object passes to;
    // null when the object is not valid or the window cannot be made.
    CvlSpecWindow* OpenSpecPane(HWND owner, CWnd* host);

    // The library file the editor works on (empty for a project's table): what its window
    // reports when it closes.
    void SetLibraryFile(const char* path) { m_libraryFile = path ? path : ""; }
    const std::string& LibraryFile() const { return m_libraryFile; }
    // The specification window Edit opened on the object; null when Edit opened none. It lives
    // until the user closes it (CvlSpecWindow::SetClosed tells when).
    CvlSpecWindow* SpecWindow() const { return m_specWindow; }

protected:
    explicit CvlObjectUI(unsigned userInstance, std::unique_ptr<CvlObject> object);
    // The specification window on the object, which passes to the window; 1 when it opened
    // (the editor is then empty).
    int OpenSpecWindow(HWND owner);
    // The form of the object's values (presets shown), and its write after OK: 1 when every
    // changed value went in, the presets then cleared.
    CvlSlotForm MakeForm() const;
    int WriteForm(CvlSlotForm& form);
    CvlObjectUI(unsigned userInstance) : CvlBase(userInstance) {}
    void SetObject(std::unique_ptr<CvlObject> object) { m_object = std::move(object); }
    // The object handed to a window that outlives the editor (the editor is then empty).
    std::unique_ptr<CvlObject> TakeObject() { return std::move(m_object); }

private:
    std::unique_ptr<CvlObject> m_object;
    std::map<std::string, std::string> m_presets;
    std::string m_libraryFile;
    CvlSpecWindow* m_specWindow = nullptr;
};

class CvlProjectObjectUI : public CvlObjectUI
{
public:
    // The area or component name (class) of a project, or under an area object.
    CvlProjectObjectUI(const char* name, int classId, const CvlObject* projectOrObject, int flag = 0);
    int EditWithDlgExt(HWND owner = nullptr) { return EditWithDlg(owner); }
    // A component's editor opens its spec sheet (specsheet.h), which takes the component over
    // and answers at once (1 when it opened); any other object's editor runs the dialog.
    int Edit(HWND owner = nullptr) override;
    // How the spec sheet names its component to the host: the source as the host knows it (the
    // object's file name unless set) and the area (the component's own unless set).
    void SetSheetItem(const char* source, const char* area);
    // Runs once when the spec sheet that Edit opened has gone.
    void SetSheetClosed(std::function<void()> closed) { m_sheetClosed = std::move(closed); }
    // The project (or area) the component was opened in, kept by its spec sheet: the component
    // refers to it for as long as the sheet lives.
    void SetSheetParent(std::shared_ptr<const CvlObject> parent) { m_sheetParent = std::move(parent); }
    // The interactive sizing: the component's editor with its sizing values.
    int SizeInteractive(HWND owner, int option, int allowed, int mode);
    // Tests: the sizing option of the last interactive sizing (-1 before any).
    static int LastSizingOption();

private:
    std::string m_sheetSource;
    std::string m_sheetArea;
    std::function<void()> m_sheetClosed;
    std::shared_ptr<const CvlObject> m_sheetParent;
};

// The specifications editor: a dialog of the configuration's values (specsdlg.h). EditWithDlg
// runs it modally; Edit opens the specification window (specwnd.h) and returns at once.
class CvlProjectConfigUI : public CvlObjectUI
{
public:
    CvlProjectConfigUI(const CvlProject* project, int code);
    int EditWithDlg(HWND owner = nullptr) override;
    int Edit(HWND owner = nullptr) override { return OpenSpecWindow(owner); }
    CvlProjectConfigUI(unsigned userInstance, int code, const char* path);
    CvlProjectConfigUI(unsigned userInstance, int code, const char* file, const char* name, const char* project,
                       const char* scenario);
};

// A stream table's editor finishes its work in Edit: the dialog is modal.
class CvlProjectStreamsConfigUI : public CvlProjectConfigUI
{
public:
    using CvlProjectConfigUI::CvlProjectConfigUI;
    int Edit(HWND owner = nullptr) override;
};

// An item set's editor edits the set's entry named when it was made (the first entry else).
class CvlProjectConfigItemSetUI : public CvlObjectUI
{
public:
    CvlProjectConfigItemSetUI(unsigned userInstance, int setClass, const char* file, const char* entry = nullptr,
                              const char* reserved = nullptr, const char* project = nullptr,
                              const char* scenario = nullptr, int flag = 0, const char* defaultFile = nullptr);
    int Edit(HWND owner = nullptr) override { return OpenSpecWindow(owner); }
};

class CvlProjectConfigItemUI : public CvlObjectUI
{
public:
    // The item of the class and name in the standard basis of the current project and scenario.
    CvlProjectConfigItemUI(int classId, const char* item, const char* slot = nullptr, int flag = 0);
};

// A stream's editor: for a project, a new stream whose name and class the user gives; for a name
// and class, that stream.
class CvlStreamUI : public CvlObjectUI
{
public:
    CvlStreamUI(const CvlProject* project, const char* name = nullptr, int classId = 0);
    int Edit(HWND owner = nullptr) override;
    int IsValid() const override;

private:
    const CvlProject* m_project;
};

class CvlSimCaseObjectUI : public CvlObjectUI
{
public:
    CvlSimCaseObjectUI(const char* name, int classId, const char* caseFile);
};

class CvlGenericObjectUI : public CvlObjectUI
{
public:
    // The object of path ("folder/file" then the object's name as its last part is not used:
    // the file's record of the same name as the file), made when create is set.
    CvlGenericObjectUI(unsigned userInstance, const char* path, int create = 0);
};
