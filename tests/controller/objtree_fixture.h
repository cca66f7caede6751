// A controller record over an open scenario made from the installed template project, with a
// main window the object tree's callback finds it through, and the project and process trees.
#pragma once

#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "tests/model/template_scenario.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// The main frame as the callbacks see it: only its controller record matters here. Base is the
// kind of frame window (an MDI frame where documents open in it).
template <class Base>
class ShellTestFrame : public Base, public ZovMainWindow
{
public:
    ZovWorkspaceTabs* GetExplorerTabs() override { return nullptr; }
    ZovWorkspaceTabs* GetBasisTabs() override { return nullptr; }
    PalettesWindow* GetPalettesWindow() override { return nullptr; }
    void SetProjectsPalette(CImportPalette*) override {}
    CImportPalette* GetProjectsPalette() const override { return nullptr; }
    void SetTemplatesPalette(CImportPalette*) override {}
    CImportPalette* GetTemplatesPalette() const override { return nullptr; }
    int GetSaveWindowStates() const override { return 0; }
    int ShowWorkspaceBar(BOOL) override { return 0; }
    int ShowBasisBar(BOOL) override { return 0; }
    void SetMainTitle(LPCTSTR) override {}
    CWnd* GetWindow() override { return this; }
    ZovShell* GetShell() const override { return m_shell; }

    ZovShell* m_shell = nullptr;
};

using ObjTreeTestFrame = ShellTestFrame<CFrameWnd>;

class ObjTreeTest : public ::testing::Test
{
protected:
    static constexpr const char* kProject = "Plant";
    static constexpr const char* kScenario = "BaseCase";

    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        projmodel::SetCurrentLocation("");
        m_folder = projmodel::WorkingFolder(kProject, kScenario);
        ASSERT_TRUE(CopyTemplateWithMainArea("US_IP", m_folder));
        std::filesystem::current_path(m_folder);   // the sandbox brings the previous one back

        m_frame = new ObjTreeTestFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        m_frame->m_shell = m_shell.get();
        m_shell->SetProjectName(kProject);
        m_shell->SetScenarioName(kScenario);
        m_shell->SetSimulatorType("No Simulator");
    }
    void TearDown() override
    {
        m_shell.reset();
        m_app.m_pMainWnd = nullptr;
        if (m_frame)   // not made when the set-up failed early
            m_frame->DestroyWindow();
        projmodel::SetCurrentLocation("");
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // An area with components; each component's "Display Name" is its name as a display key.
    static void MakeArea(const char* area, std::initializer_list<std::pair<const char*, const char*>> components)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject areaObject(area, VL_CLASS_AREA, &project, 1);
        ASSERT_TRUE(areaObject.IsValid()) << area;
        areaObject.Commit();
        for (const auto& [name, displayKey] : components) {
            CvlProjectObject component(name, VL_CLASS_COMPONENT, &areaObject, 1);
            ASSERT_TRUE(component.IsValid()) << name;
            if (displayKey)
                component.SetValue("Display Name", displayKey);
            component.Commit();
        }
    }
    static void MakeStream(const char* name, int classId, const char* line = nullptr)
    {
        CvlProject project(0, kProject, kScenario);
        CvlStream stream(name, classId, &project, 1);
        ASSERT_TRUE(stream.IsValid()) << name;
        if (line)
            stream.SetLineName(line);
        stream.Commit();
    }

    CZOVObjTree& Tree() { return *m_shell->GetObjTree(); }
    DWORD_PTR ComponentId(const char* area, const char* name) { return Tree().GetVlCompId("PROJ", area, name); }

    XdgSandbox m_sandbox;
    velmar_test::ScriptedDialogs m_dialogs;
    CWinApp m_app;
    std::string m_folder;
    ObjTreeTestFrame* m_frame = nullptr;
    std::unique_ptr<ZovShell> m_shell;
};
