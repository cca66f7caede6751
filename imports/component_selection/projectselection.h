// The component-selection library: the project selection (the components that sizing and
// mapping work on, each with its display text), its editing dialog, and the custom models
// attached to components, which run after sizing.
#pragma once

#include "imports/list/strlist.h"
#include "platform/dialog.h"

#include <string>
#include <utility>
#include <vector>

class ProjectSelection
{
public:
    // The selection of an open project, one per project and scenario, kept while the program runs.
    static ProjectSelection& Of(const char* project, const char* scenario);
    // Forgets every project's selection (tests).
    static void ForgetAll();

    // Replaces the selection with the components and their display texts (paired by position).
    void populateProjectComponentList(const CStrList& names, const CStrList& displays);
    // Empties the selection.
    void cleanSelectedProjectComponentList();
    // The selection's components and display texts, appended; 1 when it holds any.
    int getEquipmentList(CStrList& names, CStrList& displays) const;
    // Every component of the project, area by area, with its display text, appended; 1 when the
    // project has any.
    int getProjectEquipmentList(CStrList& names, CStrList& displays) const;
    // Takes out of the selection that the last mapping run worked on every component that is not
    // among the project's components given (the run deleted it or left it out).
    void cleanLastMapping(const CStrList& projectComponents);
    const CStrList& GetNames() const { return m_names; }
    const CStrList& GetDisplays() const { return m_displays; }
    // Takes the named components out of the selection (what the user unticked in its dialog).
    void Keep(const std::vector<bool>& kept);

    // The custom models attached to the component, in order, appended to models; 0 when it has
    // none (also when the custom models file is missing).
    static int getCustomModelList(const char* component, CStrList& models);
    // Runs each model for the component at the same position, one after another, each waited
    // for; answers 1 when every model ran and ended with status 0.
    static int RunCustomModel(const CStrList& components, const CStrList& models, int flag);

private:
    std::string m_project;
    std::string m_scenario;
    CStrList m_names;
    CStrList m_displays;
};

// The object file of the custom models in the user data folder: a record per component name,
// each slot a model's name and its value the program that runs it.
inline constexpr const char* kCustomModelsFile = "CustomModels";
std::string CustomModelsFile();

// The kinds of equipment that sizing selects, each chosen or not, kept as the record
// "Sizing Selection" of an object file (a slot per kind, "Yes" or "No"). A file without the
// record offers the standard kinds, all chosen.
class KindSelection
{
public:
    static constexpr const char* kRecord = "Sizing Selection";

    explicit KindSelection(std::string file) : m_file(std::move(file)) {}
    const std::string& File() const { return m_file; }
    // The kinds in order with whether each is chosen.
    std::vector<std::pair<CString, bool>> Read() const;
    // 1 when written.
    int Write(const std::vector<std::pair<CString, bool>>& kinds) const;

private:
    std::string m_file;
};

// The global selection of a library file (its path without extension).
class GlobalSelection : public KindSelection
{
public:
    explicit GlobalSelection(const char* library) : KindSelection(library ? library : "") {}
};

// The user's default selection: the object file "SizingSelection" of the user data folder.
class DefaultSelection : public KindSelection
{
public:
    DefaultSelection();
};

class Selection
{
public:
    // The selection kinds: global (of a library), default, project.
    static constexpr int kGlobalSelection = 2901;
    static constexpr int kDefaultSelection = 2902;
    static constexpr int kProjectSelection = 2903;

    // Shows the selection in its dialog: the components with their display texts, each ticked;
    // OK keeps the ticked ones. Answers IDOK or IDCANCEL; IDCANCEL for another kind.
    static int Edit(CWnd* parent, int kind, ProjectSelection& selection);
    // The kinds of a global (2901) or default (2902) selection, ticked as chosen; OK writes the
    // ticks. IDCANCEL for another kind, a missing file name, or a failed write.
    static int Edit(CWnd* parent, int kind, KindSelection& selection);
};

class CSelectionDlg : public CDialog
{
    DECLARE_DYNAMIC(CSelectionDlg)
public:
    enum { IDD = 2903 };
    static constexpr int IDC_COMPONENTS = 2904;

    static void RegisterTemplate();
    // The lines shown, ticked as given.
    CSelectionDlg(std::vector<CString> lines, std::vector<bool> ticked, CWnd* parent);
    const std::vector<bool>& Kept() const { return m_kept; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> m_lines;
    std::vector<bool> m_ticked;
    std::vector<bool> m_kept;
};
