// The plot plan bound to the open project: the document turns the controller's notices about
// areas and components into plot-plan shapes, names an equipment item's area from the project
// tree, sends clicks to the item commands (Ctrl or Shift with the right button switch dimension
// lines) and gives tips; the view takes items dropped from the explorer and the palettes and
// binds the zoom, scale and label commands. Both come with their document template.
#pragma once

#include "diagrams/plotplandoc.h"
#include "diagrams/plotplanview.h"
#include "diagrams/projectdiagramview.h"

#include "platform/doctemplate.h"

class CZOVObjTree;
class CZOVObjTreeNode;
class ZovShell;

class CZOVPPDoc : public CPlotPlanDoc
{
    DECLARE_DYNCREATE(CZOVPPDoc)
public:
    static constexpr int kDefaultZoomLevel = 40;
    static constexpr const char* kZoomLevelSetting = "PP Zoom Level";

    // The framework's drawing, as every diagram file holds it; the plot plan's own values stay
    // in the project.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Remembers the first view's zoom for the next plot plan.
    void OnCloseDocument() override;
    // A plot plan window closes without asking to save: the file is scratch.
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    BOOL OnObjectAdded(DWORD_PTR id) override;
    BOOL OnObjectUpdated(DWORD_PTR id) override;
    BOOL OnObjectDeleted(DWORD_PTR id) override;

    int OnComponentDblClk(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;
    int OnComponentRButtonDown(SK_View* view, SK_Component* component, CPoint point, UINT flags) override;
    int OnComponentHook(SK_View* view, SK_Component* component, CPoint point, CString& text, CRect& rect,
                        SK_Component* pin) override;

    int GetEquipmentAreaName(const char* name, DWORD_PTR id, char* text, int capacity) override;

    // The zoom level in percent a new view opens at.
    int GetZoomLevel() const { return m_zoomLevel; }

private:
    ZovShell* Shell() const;
    CZOVObjTreeNode* Node(DWORD_PTR id) const;
    void ReadZoomLevel();
    void SaveZoomLevel();
    // The project item behind a clicked component: its id and node, or none.
    CZOVObjTreeNode* ItemNode(const SK_Component* component, DWORD_PTR& id) const;

    int m_zoomLevel = kDefaultZoomLevel;
};

class CZOVPPView : public CProjectDiagramView<CPlotPlanView>
{
    DECLARE_DYNCREATE(CZOVPPView)
public:
    static constexpr const char* kScaleTitle = "Set Scale for Zoom level";

    CZOVPPView();

    // Then the zoom the document remembered, through the scale like any zoom step.
    void OnScaleTaken() override;

    afx_msg void OnSetScaleForZoom();
    afx_msg void OnSetLabelAttributes();

protected:
    // The dropped equipment's shape: its new place goes to the project.
    void OnEquipmentPlaced(SK_Component* component) override;

    DECLARE_MESSAGE_MAP()
};

// The plot plan's template (resource 139). Its documents open in diagram frames.
CMultiDocTemplate* CreatePlotPlanDocTemplate();
