// The dialog of the stream update: the project's streams, each to edit or delete.
#pragma once

#include "imports/list/strlist.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class CvlProject;

class CStreamUpdateDialog : public CDialog
{
    DECLARE_DYNAMIC(CStreamUpdateDialog)
public:
    enum { IDD = 3150 };
    static constexpr int IDC_STREAMS = 1001;
    static constexpr int IDC_EDIT = 1002;
    static constexpr int IDC_DELETE = 1003;

    static void RegisterTemplate();

    CStreamUpdateDialog(const CvlProject& project, CWnd* parent = nullptr);

    // Name and class id together are what the editor and CvlStream are given to find a stream.
    struct Stream
    {
        CString name;
        int classId = 0;
    };
    struct Change
    {
        Stream stream;
        // Points to kStreamModified or kStreamDeleted, constants that outlive the dialog, so
        // nothing is freed.
        const char* action;
    };
    // What the user did, in order.
    const std::vector<Change>& Changes() const { return m_changes; }

protected:
    CString GetModalName() const override { return "strexp_main_update_streams"; }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    int Chosen() const;
    void EditChosen();
    void DeleteChosen();

    // Held by reference: the project must outlive the dialog.
    const CvlProject& m_project;
    // In the order of the list box rows; after removing an entry, call FillList.
    std::vector<Stream> m_streams;
    // Only grows, so a deleted stream's earlier edits stay in it.
    std::vector<Change> m_changes;
};
