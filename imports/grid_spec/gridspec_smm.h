// The multiple-component spreadsheet window: an MDI child of the main window that lists the
// objects of one spreadsheet class (the components of a family, or the areas), known to the
// library's open documents by the class's default name. Until the spreadsheet editing comes the
// list is read-only.
#pragma once

#include "platform/listctrl.h"
#include "platform/mdi.h"

#include <memory>
#include <string>

class CvlMultipleComponentUI;
class CvlProject;

class CvlGXGridSpecMultiCompFrame : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CvlGXGridSpecMultiCompFrame)
public:
    static constexpr UINT kListId = 0xE900;   // the pane that fills the frame

    CvlGXGridSpecMultiCompFrame(std::unique_ptr<CvlMultipleComponentUI> feed, std::shared_ptr<const CvlProject> project,
                                std::string name);
    ~CvlGXGridSpecMultiCompFrame() override;

    const std::string& Name() const { return m_name; }
    CListCtrl& List() { return m_list; }
    const CvlMultipleComponentUI& Feed() const { return *m_feed; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();

private:
    void FillList();

    std::shared_ptr<const CvlProject> m_project;   // kept while its objects are shown
    std::unique_ptr<CvlMultipleComponentUI> m_feed;
    std::string m_name;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};

// Opens the spreadsheet window of the feed's class in the main window the templates were
// registered for, taking over the feed (and keeping its project). Answers 1 when the window is
// open; 0 without a valid feed, without an MDI main window, for a class without default name, or
// when a document of that name is already open (the feed is then released).
int OpenSMMDocument(std::unique_ptr<CvlMultipleComponentUI> feed, std::shared_ptr<const CvlProject> project);
// The open spreadsheet window of that name, or null.
CvlGXGridSpecMultiCompFrame* FindSMMWindow(const char* name);
