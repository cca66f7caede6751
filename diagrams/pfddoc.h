// The process flow diagram and the P&ID bound to the open project: the document decides which
// components become blocks, turns the controller's item notices into blocks and streams, reports
// the streams the user draws back to the project, sends clicks to the item commands, writes moved
// blocks' positions, gives tips with port names and keeps its settings as install settings; the
// view takes project items and library equipment dropped on it. Both come with their template.
#pragma once

#include "diagrams/pfddiagramdoc.h"
#include "diagrams/pfdview.h"
#include "diagrams/projectdiagramview.h"

#include "controller/pfddiagramhooks.h"

#include "platform/doctemplate.h"

#include <string>

class CZOVObjTree;
class CZOVObjTreeNode;
class ZovShell;

class CZOVPFDDoc : public CPFDDoc, public CPfdDiagramHooks
{
    DECLARE_DYNCREATE(CZOVPFDDoc)
public:
    static constexpr int kDefaultZoomLevel = 40;
    static constexpr COLORREF kCatalogGrey = RGB(192, 192, 192);

    // The first document of the process makes the diagrams' shared palette.
    CZOVPFDDoc();

    // The framework drawing of the graphics document; the process flow document's own part is
    // empty, since its content is rebuilt from the project.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    // A path holding "PID" followed by ".PFD" opens a P&ID with the plain symbols.
    BOOL OnOpenDocument(LPCTSTR path) override;
    void OnCloseDocument() override;
    // Closing never asks to save: the file is scratch.
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    BOOL OnObjectAdded(DWORD_PTR id) override;
    BOOL OnObjectUpdated(DWORD_PTR id) override;
    BOOL OnObjectDeleted(DWORD_PTR id) override;
    int OnComponentHook(SK_View* view, SK_Component* component, CPoint point, CString& text, CRect& rect,
                        SK_Component* pin) override;

    int OnStreamAdded(CvlStream* stream) override;
    int OnStreamChanged(CvlStream* stream) override;
    int IsBlockItem(int id) override;
    int IsStreamItem(int id) override;
    void OnBlockDoubleClick(int id, CPoint point) override;
    void OnStreamDoubleClick(int id, CPoint point) override;
    void OnBlockRightClick(int id, CPoint point) override;
    void OnStreamRightClick(int id, CPoint point) override;
    int OnBlockMoved(int id, CPoint topLeft) override;
    // The controller's project, scenario and user: the model never opens another scenario.
    const char* GetProjectName() override;
    const char* GetScenarioName() override;
    unsigned GetUserInstance() override;

    virtual int AddComponentBlock(DWORD_PTR id);
    virtual int CheckComponentBlock(DWORD_PTR id);
    virtual int AddProjectStream(DWORD_PTR id);
    virtual int RedrawProjectStream(DWORD_PTR id);
    virtual int IsPidDocument() const { return m_pid; }

    // Components whose type code begins with D, E, C or Y, or names a yard pipe, are drawn.
    static bool IsDrawnComponentCode(const char* code);
    // A path that names a P&ID: "PID" followed by ".PFD", case counting.
    static bool IsPidPath(const char* path);

    void SetObjectFileName(const char* name) { m_objectFile = name ? name : ""; }
    void SetDiagramObjectFile(const char* name) override { SetObjectFileName(name); }
    void SetDiagramDrawingType(int type) override { SetDrawingType(type); }
    const std::string& GetObjectFileName() const { return m_objectFile; }

    void ReadSettings();
    void SaveSettings();
    void SetAutoRouting(int flag);
    void SetAutoPlacement(int flag);
    int GetAutoRouting() const { return m_autoRouting; }
    int GetAutoPlacement() const { return m_autoPlacement; }
    int GetZoomLevel() const { return m_zoomLevel; }
    // The zoom level came from the settings (the last closed diagram's), not the default.
    bool IsZoomLevelStored() const { return m_zoomLevelStored; }
    int GetPortsVisible() const { return m_portsVisible; }

    // The name and direction of a port of the component's symbol; 0 when it has none.
    int GetPortName(const char* componentName, int portId, int& direction, CString& name);
    // The stream menu's reconnection: the user then draws the new end. 0 for no stream.
    int ReconnectStream(DWORD_PTR id, int sourceEnd) override;
    // Without a zoom level of the settings, a filled drawing larger than its window is zoomed
    // out so that the user sees all of it at the first look.
    void OnDiagramFilled() override;

    afx_msg void OnAddStream();
    afx_msg void OnDrawDisconnectedStream();
    afx_msg void OnEditConnectivity();
    afx_msg void OnAutoRouting();
    afx_msg void OnUpdateAutoRouting(CCmdUI* ui);
    afx_msg void OnRerouteAllStreams();
    afx_msg void OnUpdateRerouteAllStreams(CCmdUI* ui);
    afx_msg void OnAutoPlacement();
    afx_msg void OnUpdateAutoPlacement(CCmdUI* ui);
    afx_msg void OnUpdatePrint(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()

private:
    ZovShell* Shell() const;
    CZOVObjTree* Tree() const;
    CZOVObjTreeNode* Node(DWORD_PTR id) const;
    void BindToProject();
    // The component's record name (third of its information texts); empty for none.
    CString ComponentRecordName(DWORD_PTR id) const;
    // The item hook at the client point of the main frame's active view, on the screen.
    POINT ScreenPointOf(CPoint point) const;

    std::string m_objectFile;
    int m_autoRouting = 1;
    int m_autoPlacement = 1;
    int m_zoomLevel = kDefaultZoomLevel;
    bool m_zoomLevelStored = false;
    int m_portsVisible = 1;
    int m_pid = 0;
    // Copies of the controller's names, kept for the length of a call that answers them.
    std::string m_shellProject;
    std::string m_shellScenario;
};

class CZOVPFDView : public CProjectDiagramView<CPFDView>
{
    DECLARE_DYNCREATE(CZOVPFDView)
public:
    CZOVPFDView();

    CZOVPFDDoc* GetZovDocument() const;
    void OnInitialUpdate() override;

protected:
    // The dropped equipment's block: its new place goes to the project.
    void OnEquipmentPlaced(SK_Component* block) override;

    DECLARE_MESSAGE_MAP()
};

// Makes the diagrams' shared palette, once in the process, from the colour table of
// "fixcolor.bmp" in the install folder; it is kept (empty) also when the file cannot be read.
void LoadDrawingPalette(const char* installFolder);

// The process flow diagram's template (resource 137). Its documents open in diagram frames.
CMultiDocTemplate* CreatePfdDocTemplate();
