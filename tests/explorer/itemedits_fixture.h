// An open project (two areas, three components) behind a main window, with a registered
// document that records what each flush tells it: the item edits are checked by what reaches the
// project's files and what the trees and documents are told.
#pragma once

#include "controller/itemhooks.h"
#include "imports/grid_spec/gridspec_docs.h"
#include "imports/object_tree/objtree.h"
#include "platform/framewnd.h"
#include "tests/evaluation/eval_fixture.h"

#include <vector>

// Keeps the ids of each notification, one entry per call.
class FlushRecorder : public CItemHooks
{
public:
    BOOL OnObjectsAdded(CIdList* ids) override { return Keep(added, ids); }
    BOOL OnObjectsUpdated(CIdList* ids) override { return Keep(updated, ids); }
    BOOL OnObjectsDeleted(CIdList* ids) override { return Keep(deleted, ids); }

    std::vector<std::vector<DWORD_PTR>> added, updated, deleted;

private:
    static BOOL Keep(std::vector<std::vector<DWORD_PTR>>& calls, CIdList* ids)
    {
        calls.emplace_back();
        for (int i = 0; ids && i < ids->GetCount(); ++i)
            calls.back().push_back(ids->GetAt(i));
        return TRUE;
    }
};

class ItemEdits : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        m_frame = new CFrameWnd;   // frees itself when destroyed
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_shell->SetMainWindow(m_frame->GetSafeHwnd());
        // What the open queued is shown before the test begins.
        m_shell->FlushTreeChanges();
        ASSERT_EQ(m_shell->RegisterDocument(&m_flushes), 1);
        m_pumpId = Id(m_pump, "Main Area");
        m_drumId = Id(m_drum, "Utilities Area");
        m_exchangerId = Id(m_exchanger, "Main Area");
        ASSERT_TRUE(m_pumpId && m_drumId && m_exchangerId);
    }
    void TearDown() override
    {
        CloseAllOpenedGXGridSpecDocs(0);
        m_shell->UnregisterDocument(&m_flushes);
        m_shell->SetMainWindow(nullptr);
        if (m_frame)
            m_frame->DestroyWindow();
        EvaluationTest::TearDown();
    }

    CZOVObjTree& Tree() const { return *m_shell->GetObjTree(); }
    DWORD_PTR Id(const std::string& name, const char* area) const { return Tree().GetVlCompId("PROJ", area, name.c_str()); }
    DWORD_PTR AreaId(const char* area) const { return Tree().GetAreaId("PROJ", area); }
    bool InProject(const std::string& record) { return ProjectSlot(record, "Display Name") != "<none>"; }
    bool AreaInProject(const char* area)
    {
        CvlProject project(0, kProject, "BaseCase");
        CStrList areas;
        project.GetAreas(areas);
        return areas.Find(area) >= 0;
    }
    // The area the project relates the component to.
    std::string ParentArea(const std::string& component)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        CString area;
        object.GetParentAreaObjectName(area);
        return area.str();
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : m_dialogs->Boxes())
            texts.push_back(box.text.str());
        return texts;
    }

    CFrameWnd* m_frame = nullptr;
    FlushRecorder m_flushes;
    DWORD_PTR m_pumpId = 0, m_drumId = 0, m_exchangerId = 0;
};
