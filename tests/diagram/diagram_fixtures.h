// Shared test fixtures of the diagram framework: a rectangle graphic that draws and measures
// itself under its state, and a document with one view.
#pragma once

#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

#include "platform/dc.h"

#include <gtest/gtest.h>

#include <memory>

// An axis-aligned rectangle in local coordinates; drawn as the polygon of its mapped corners.
class BoxGraphic : public SK_FullGraphic
{
public:
    BoxGraphic(float x0, float y0, float x1, float y1) : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1) {}

    SK_Graphic* Clone() const override
    {
        auto* copy = new BoxGraphic(m_x0, m_y0, m_x1, m_y1);
        copy->CopyAttributes(this);
        return copy;
    }

    void GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state) override
    {
        float x0 = m_x0, y0 = m_y0, x1 = m_x1, y1 = m_y1;
        TransformRect(x0, y0, x1, y1, state);
        minX = x0;
        minY = y0;
        cx = (x0 + x1) / 2;
        cy = (y0 + y1) / 2;
        tolerance = 0;
    }

    void DrawWithState(CDC* dc, SK_Graphic* state) override
    {
        POINT corners[4] = {{LONG(m_x0), LONG(m_y0)}, {LONG(m_x1), LONG(m_y0)}, {LONG(m_x1), LONG(m_y1)}, {LONG(m_x0), LONG(m_y1)}};
        POINT mapped[4];
        TransformPointsTo(corners, 4, mapped, state);
        PrepareDC(dc, state);
        dc->Polygon(mapped, 4);
        RestoreDC(dc);
        ++drawCount;
    }

    int drawCount = 0;

private:
    float m_x0, m_y0, m_x1, m_y1;
};

// A component over a box graphic.
class BoxComp : public SK_Component
{
public:
    BoxComp(float x0, float y0, float x1, float y1) : SK_Component(new BoxGraphic(x0, y0, x1, y1)) {}
    explicit BoxComp(SK_Graphic* graphic) : SK_Component(graphic) {}
    SK_Component* Clone() override { return new BoxComp(GetGraphic()->Clone()); }
    BoxGraphic* Box() const { return static_cast<BoxGraphic*>(GetGraphic()); }
};

// A new document with an empty root and one view. Components made by a test must be destroyed
// before the fixture, while the shared catalog still exists.
class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = std::make_unique<SK_Document>();
        ASSERT_TRUE(document->OnNewDocument());
        view = std::make_unique<SK_View>();
        document->AddView(view.get());
    }

    void TearDown() override
    {
        view.reset();
        document.reset();
    }

    // A box at the top of the root.
    BoxComp* AddBox(float x0, float y0, float x1, float y1)
    {
        auto* box = new BoxComp(x0, y0, x1, y1);
        document->GetRoot()->AddTail(box);
        return box;
    }

    std::unique_ptr<SK_Document> document;
    std::unique_ptr<SK_View> view;
};
