// The result sheets as the controller record reaches them: the result grids' document template
// and each sheet's document implement these, so the record opens, shows, titles, refreshes and
// moves the sheets of the result frame without naming the result window's classes. The record
// finds the template among the program's document templates by its resource id.
#pragma once

#include "platform/wintypes.h"

class CDocument;
class CFrameWnd;

class ResultSheetTemplate
{
public:
    virtual ~ResultSheetTemplate() = default;

    // The first sheet opens in a new frame; a further sheet becomes a new tab of the result
    // frame. Answers the sheet's document or null.
    virtual CDocument* OpenVlsFile(LPCTSTR lpszPath, BOOL bMakeVisible) = 0;
    // Each sheet now stands for the file of the same name in the folder of the path.
    virtual void RelocateDocuments(LPCTSTR lpszPath) = 0;
    // The frame that holds the sheets; null when no sheet is open.
    virtual CFrameWnd* GetResultFrame() = 0;
    // The result frame (from GetResultFrame) activates its first tab whose label equals the
    // label, ignoring case; FALSE when none does.
    virtual BOOL SwitchToTab(CFrameWnd* frame, LPCTSTR label) = 0;
    // Titles every sheet of the result frame.
    virtual void SetSheetTitles(CFrameWnd* frame, LPCTSTR title) = 0;
    // Reads the values of every open sheet of the result frame again.
    virtual void RefreshSheets(CFrameWnd* frame) = 0;
};

class ResultSheet
{
public:
    virtual ~ResultSheet() = default;

    // Reads the sheet again and lets the views show it; a sheet that cannot be read again keeps
    // the values shown.
    virtual void ReloadFromSheet() = 0;
};
