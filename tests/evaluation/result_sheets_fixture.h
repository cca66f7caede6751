// A program window with the result template and a folder of hand-made result sheets, under a US
// locale; dialogs and message boxes are answered by script.
#pragma once

#include "evaluation/vlsframe.h"
#include "evaluation/vlsgriddoc.h"
#include "evaluation/vlsgridview.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/doctemplate.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <string>
#include <tuple>
#include <vector>

// Gives each test a main window, the result template and an empty folder, then helpers to write
// sheets and look at what was opened. SetUp builds from the locale and template up to the window,
// and TearDown closes the documents before it destroys that window. The helpers keep no record of
// open sheets but ask the template each time, so they follow sheets opened or closed during a
// test.
class ResultSheetsTest : public ::testing::Test
{
protected:
    using Cells = std::vector<std::tuple<int, int, std::string>>;   // column, row, text

    void SetUp() override
    {
        velmar_test::EnsureGui();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Registered before the template with this id is made. The leading line break leaves the
        // first of the seven fields empty.
        AfxRegisterString(resources::IDR_SPREADSHEET_TYPE,
                          "\nVls\nVls\nVELMAR Spreadsheet (*.vls)\n.vls\nVLS.Document\nVELMAR Spreadsheet Document");
        m_app.AddDocTemplate(CreateVlsDocTemplate(resources::IDR_SPREADSHEET_TYPE));
        POSITION position = m_app.GetFirstDocTemplatePosition();
        // Only one template was added, so the first is the one wanted.
        m_template = dynamic_cast<CVlsDocTemplate*>(m_app.GetNextDocTemplate(position));
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        m_folder = m_sandbox.Root().string();
    }
    void TearDown() override
    {
        m_template->CloseAllDocuments(FALSE);
        // Cleared first so that the application never points to a destroyed window.
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        QLocale::setDefault(m_locale);
    }

    std::string Path(const std::string& name) const { return platform::PathJoin(m_folder, name); }
    std::string WriteSheet(const std::string& name, const Cells& cells)
    {
        sheetfile::Sheet sheet;
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value.
        for (const auto& [column, row, text] : cells)
            EXPECT_TRUE(sheet.Set(column, row, text));
        EXPECT_TRUE(sheet.Write(Path(name)));
        return Path(name);
    }
    // A sheet of rows x columns cells, each holding its own "r<row>c<column>".
    std::string WriteGrid(const std::string& name, int rows, int columns)
    {
        Cells cells;
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                cells.emplace_back(column, row, "r" + std::to_string(row) + "c" + std::to_string(column));
        return WriteSheet(name, cells);
    }
    static CVlsGridView* ViewOf(CDocument* document)
    {
        // A null document, or one without a view, gives null instead of a crash.
        POSITION position = document ? document->GetFirstViewPosition() : nullptr;
        return position ? dynamic_cast<CVlsGridView*>(document->GetNextView(position)) : nullptr;
    }
    CVlsChildFrame* Frame() const
    {
        // The frame is reached through the first document's view, so with no sheet open there is
        // none.
        POSITION position = m_template->GetFirstDocPosition();
        CDocument* first = position ? m_template->GetNextDoc(position) : nullptr;
        return first ? ResultFrameOf(ViewOf(first)) : nullptr;
    }
    std::vector<CString> TabLabels() const
    {
        std::vector<CString> labels;
        if (CVlsChildFrame* frame = Frame())
            for (int index = 0; index < frame->GetTabWnd().GetTabCount(); ++index)
                labels.push_back(frame->GetTabWnd().GetTabName(index));
        return labels;
    }

    // Declared first, hence destroyed last, after the members that may use its folder.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    // Holds the default locale from before SetUp changes it, since members are constructed
    // earlier.
    QLocale m_locale;
    CWinApp m_app{"Results"};
    CMDIFrameWnd* m_frame = nullptr;
    CVlsDocTemplate* m_template = nullptr;
    std::string m_folder;
};
