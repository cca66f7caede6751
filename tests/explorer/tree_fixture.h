// A controller record without a main window over an object tree built in memory, whose nodes
// carry list-row records the fixture owns, and explorer trees on a parent window that hears
// their notifications.
#pragma once

#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "imports/object_tree/objtree.h"
#include "imports/registry/vlregistry.h"
#include "platform/framewnd.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Gives each derived test a small project in memory and, on request, explorer views over it. SetUp
// connects the shell to the tree and adds the source PROJ; Area and Component then hang nodes
// under that source, and Info attaches a list-row record to each of them. The views are created as
// children of the parent window and hold a plain pointer to the shell, so TearDown removes the
// views first, then the window, then the shell.
class ExplorerTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // Settings cached by an earlier test in the same process must be gone before the product
        // is initialised for this one.
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        m_shell = std::make_unique<ZovShell>(nullptr, nullptr);
        m_shell->SetObjTree(&m_tree);
        m_shell->SetProjectName("Plant");
        m_shell->SetScenarioName("Base");
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Explorer", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, nullptr));
        m_source = m_tree.AddSource("PROJ", "", ZOV_ORIGIN_USER);
        Info(m_source);
    }
    void TearDown() override
    {
        // The shell goes while m_tree, a plain member, still exists, because dropping the shell is
        // what frees the records hanging on the tree's nodes.
        m_proj.reset();
        m_proc.reset();
        m_parent.DestroyWindow();
        m_shell.reset();
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // The list-row record of a node (made on first use; the controller record frees it with its
    // object tree); order and reference number texts.
    CZOVItemListInfo& Info(DWORD_PTR id, const char* order = nullptr, const char* reference = nullptr)
    {
        // A node keeps its record as a pointer stored in an integer, and zero means that no record
        // exists yet. The id must belong to a node of the tree, since the result of GetNode is
        // used unchecked.
        auto* info = reinterpret_cast<CZOVItemListInfo*>(m_tree.GetNode(id)->GetData());
        if (!info) {
            info = new CZOVItemListInfo;
            m_tree.GetNode(id)->SetData(reinterpret_cast<DWORD_PTR>(info));
        }
        // Null leaves the stored text alone, whereas an empty string is written. Info(id)
        // therefore only reads or creates, while Component with its defaults sets both texts to
        // empty.
        if (order)
            info->SetOrderNumber(order);
        if (reference)
            info->SetReferenceNumber(reference);
        return *info;
    }
    DWORD_PTR Area(const char* name, int origin = ZOV_ORIGIN_USER)
    {
        const DWORD_PTR id = m_tree.AddArea("PROJ", name, name, origin);
        Info(id);
        return id;
    }
    DWORD_PTR Component(const char* area, const char* name, const char* order = "", const char* reference = "")
    {
        const DWORD_PTR id = m_tree.AddVlComp("PROJ", area, name, name);
        Info(id, order, reference);
        return id;
    }

    CZOVProjView& ProjView()
    {
        // Later calls in the same test return the same view. A failed Create is reported but does
        // not stop the test, and the reference is returned all the same.
        if (!m_proj) {
            m_proj = std::make_unique<CZOVProjView>(m_shell.get());
            EXPECT_TRUE(m_proj->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 280, 380),
                                       &m_parent, 59394));
        }
        return *m_proj;
    }
    CZOVProcView& ProcView()
    {
        if (!m_proc) {
            m_proc = std::make_unique<CZOVProcView>(m_shell.get());
            EXPECT_TRUE(m_proc->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 280, 380),
                                       &m_parent, 59395));
        }
        return *m_proc;
    }

    // The texts of an item's children in display order.
    static std::vector<std::string> Children(const CZOVTreeCtrl& tree, HTREEITEM item)
    {
        std::vector<std::string> texts;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            texts.push_back(tree.GetItemText(child).str());
        return texts;
    }

    // Members are destroyed in reverse order, so the sandbox outlives everything else here and the
    // tree outlives the shell that points to it.
    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CZOVObjTree m_tree;
    std::unique_ptr<ZovShell> m_shell;
    CWnd m_parent;
    std::unique_ptr<CZOVProjView> m_proj;
    std::unique_ptr<CZOVProcView> m_proc;
    DWORD_PTR m_source = 0;
};
