// The user-task library: the custom tasks that item menus offer and the modal dialog that edits
// them.
#pragma once

#include "platform/dialog.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The kinds of item a task runs on, as the records of the tasks' object file are named.
inline constexpr const char* kCustomTaskKinds[] = {"Project", "Project Component", "Unit Operation"};

// One task: its name and the value of its slot (the program, optionally a newline and "Yes").
struct CustomTask
{
    std::string name;
    std::string value;
};
using CustomTaskTable = std::map<std::string, std::vector<CustomTask>>;

// The tasks of the object file, by kind; kinds without a record have none.
CustomTaskTable ReadCustomTasks(unsigned userInstance, const char* tasksFile);
// Writes every kind's tasks as the file's records (a kind's old slots are replaced); 1 on success.
int WriteCustomTasks(unsigned userInstance, const char* tasksFile, const CustomTaskTable& tasks);
// The task names of one kind, in the file's order.
std::vector<std::string> CustomTaskNames(unsigned userInstance, const char* tasksFile, const char* kind);

class CCustomTasksDlg : public CDialog
{
    DECLARE_DYNAMIC(CCustomTasksDlg)
public:
    enum { IDD = 7301 };
    static constexpr int IDC_KIND = 7302;
    static constexpr int IDC_TASKS = 7303;
    static constexpr int IDC_NAME = 7304;
    static constexpr int IDC_PROGRAM = 7305;
    static constexpr int IDC_BROWSE = 7306;
    static constexpr int IDC_RELOAD = 7307;
    static constexpr int IDC_STORE = 7308;
    static constexpr int IDC_DELETE = 7309;

    static void RegisterTemplate();
    CCustomTasksDlg(CustomTaskTable tasks, CWnd* parent);
    const CustomTaskTable& Tasks() const { return m_tasks; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string ChosenKind() const;
    void FillTasks();
    void ShowTask(int index);
    void StoreTask();
    void DeleteTask();
    void BrowseProgram();

    CustomTaskTable m_tasks;
};

// Edits the custom tasks of the object file in the dialog; OK writes them. Answers the dialog's
// answer (IDOK or IDCANCEL).
int InvokeCustomTasksModalDlg(CWnd* owner, const char* tasksFile, unsigned userInstance = 0);
