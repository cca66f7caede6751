// Fixtures of the diagram document tests: a graphics document whose gate hooks answer as a test
// says and record what they were asked, with one view, and boxes that stand for project items.
#pragma once

#include "../diagram/diagram_fixtures.h"

#include "diagrams/vlgrafxdoc.h"
#include "diagrams/vliteminfo.h"
#include "diagrams/vlview.h"

#include "diagram/ACTION.h"
#include "diagram/COMPLIST.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"

#include "imports/status_bar/statusbar.h"
#include "platform/cmdtarget.h"
#include "platform/dc.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GateDoc : public CVLGrafxDoc
{
public:
    int PrepareDelete(SK_Action*) override { return Ask("delete"); }
    int PreparePaste(SK_Action*) override { return Ask("paste"); }
    int PrepareConnect(SK_Action*) override { return Ask("connect"); }
    int AfterGeometryChange(SK_Action* action) override
    {
        hooks.push_back("geometry");
        geometryKinds.push_back(action->GetTextId());
        if (watched)
            watchedBounds.push_back(watched->GetBounds());
        return 1;
    }
    BOOL OnObjectAdded(DWORD_PTR id) override
    {
        added.push_back(id);
        progress.push_back({status_percent(), status_mode(), status_last_text().str()});
        return TRUE;
    }

    int answer = 1;
    SK_Component* watched = nullptr;   // its bounds are noted at each geometry hook
    std::vector<std::string> hooks;
    std::vector<int> geometryKinds;
    std::vector<CRect> watchedBounds;
    std::vector<DWORD_PTR> added;
    struct Progress
    {
        int percent;
        int mode;
        std::string text;
        bool operator==(const Progress&) const = default;
    };
    std::vector<Progress> progress;

private:
    int Ask(const char* hook)
    {
        hooks.push_back(hook);
        return answer;
    }
};

class GrafxDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = std::make_unique<GateDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        view = std::make_unique<VL_View>();
        document->AddView(view.get());
    }

    void TearDown() override
    {
        if (view->GetSelection())
            view->GetSelection()->Clear();
        document->GetGlobal()->ClearHistory(nullptr);
        view.reset();
        document.reset();
    }

    // A box at the top of the root; with a nonzero id it stands for that project item.
    BoxComp* Item(float x, int objectId)
    {
        auto* box = new BoxComp(x, 0, x + 10, 10);
        if (objectId)
            box->SetUserData(new VL_ItemInfo(0, "item", objectId));
        document->GetRoot()->AddTail(box);
        return box;
    }

    static int ObjectIdOf(SK_Component* component)
    {
        auto* info = component ? dynamic_cast<VL_ItemInfo*>(component->GetUserData()) : nullptr;
        return info ? info->GetObjectId() : 0;
    }

    std::size_t Done()
    {
        SK_ActionList *done, *undone;
        document->GetGlobal()->GetLists(document->GetRoot(), done, undone);
        return done->size();
    }

    int RootCount() { return document->GetRoot()->GetCount(); }
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

public:
    // Open to the tables of cases, whose lambdas drive the fixture.
    std::unique_ptr<GateDoc> document;
    std::unique_ptr<VL_View> view;
};

// A view in a window of its own, after its initial update.
class ViewWindow : public GrafxDocTest
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        platform::SetScreenDpi(96);
        GrafxDocTest::SetUp();
        ASSERT_TRUE(view->Create(nullptr, "diagram", WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0));
        view->OnInitialUpdate();
    }
    void TearDown() override
    {
        view->GetSelection()->Clear();
        view->DestroyWindow();
        GrafxDocTest::TearDown();
    }
};
