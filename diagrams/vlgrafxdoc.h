// CVLGrafxDoc: the common base of the project's diagram documents (block flow, process flow,
// plot plan). It ties drawing components to project items through their VL_ItemInfo, takes
// the controller's item hooks, gates every edit through hooks a diagram may refuse or follow,
// and lays the drawing out over 19 by 9 pages.
#pragma once

#include "controller/itemhooks.h"
#include "diagram/SKDOC.h"

#include "platform/commdlg.h"

class CIdList;
class SK_Action;
class SK_CompList;
class SK_Component;
class SK_Composite;
class SK_LinkComp;

// The page set-up dialog of the diagrams: the system's page set-up dialog as it is.
class CvlPageSetupDlg : public CPageSetupDialog
{
    DECLARE_DYNAMIC(CvlPageSetupDlg)
public:
    explicit CvlPageSetupDlg(DWORD flags = PSD_MARGINS, CWnd* parent = nullptr) : CPageSetupDialog(flags, parent) {}
};

class CVLGrafxDoc : public SK_Document, public CItemHooks
{
    DECLARE_DYNCREATE(CVLGrafxDoc)
public:
    // The message the main window takes before a diagram's contents go (wParam 0, lParam the
    // document): the controller then forgets the document.
    static constexpr UINT kContentsClearedMessage = 1277;
    static constexpr int kPagesAcross = 19;
    static constexpr int kPagesDown = 9;
    // Value 1 of the item record of a drawing's own item (a label or an arrow numbered by the
    // diagram): its object id is the diagram's number, not a project item's, so project lookups
    // pass it by.
    static constexpr int kDrawingItemMark = 1;

    CVLGrafxDoc();
    ~CVLGrafxDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Tells the main window first, then empties the drawing.
    void DeleteContents() override;

    // The edit gate: cut and delete ask PrepareDelete, paste PreparePaste, connect-link
    // PrepareConnect; a refused action is deleted unseen. A replace hands the replaced
    // component's item record on to the new component. A move, replace or scale that ran with
    // an effect is followed by AfterGeometryChange. Answers FALSE for a refused action.
    BOOL DoAction(SK_Action* action) override;
    // Undoing a move, replace or scale is followed by AfterGeometryChange, as redoing one is,
    // so that the project follows the drawing both ways.
    void Undo(SK_Action* action) override;

    // Hooks of the derived diagrams; the base allows everything and does nothing after.
    virtual int PrepareDelete(SK_Action*) { return 1; }
    virtual int PreparePaste(SK_Action*) { return 1; }
    virtual int AfterGeometryChange(SK_Action*) { return 1; }
    virtual int PrepareConnect(SK_Action*) { return 1; }

    // The item hooks: the list forms call the single forms for every id; the added form shows
    // "Please wait..." with the share done.
    BOOL OnObjectsAdded(CIdList* ids) override;
    BOOL OnObjectsUpdated(CIdList* ids) override;
    BOOL OnObjectsDeleted(CIdList* ids) override;

    // The first component, depth first, whose item record has this nonzero object id and is no
    // drawing's own item.
    SK_Component* FindComponentByObjectId(DWORD_PTR objectId);
    // Appends every component whose item record's nonzero object id is in the list; FALSE
    // without a drawing or list.
    BOOL CollectComponentsByObjectIds(CIdList* ids, SK_CompList* result);

    // Ungroups the composite of a project item and groups its parts again with one more
    // component; the item record moves to the new composite, which is answered (the old one
    // when no group was made). Both steps are undoable and pass no hook. Null when either is
    // null.
    SK_Composite* RegroupWithComponent(SK_Composite* composite, SK_Component* component);
    // Replaces a link's line by a poly-line through the points (graphic coordinates), in the
    // old line's attributes; the link's update then puts the ends on its pins, and every view
    // repaints. Not undoable. FALSE for no link, a link without a graphic, or fewer than two
    // points.
    BOOL ReplaceLinkLine(SK_LinkComp* link, const POINT* points, int count);

    // 19 by 9 pages of the paper the document holds, portrait, with the grid rebuilt.
    void SetUpPages();
    int GetPagesAcross() const { return m_pagesAcross; }
    int GetPagesDown() const { return m_pagesDown; }

    // The page set-up command (57605): margins in the document's units and the orientation.
    afx_msg void OnPageSetup();

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool IsUndoneInHistory(SK_Action* action);
    // Runs the list through the single hook, with "Please wait..." progress when asked.
    BOOL RunListHook(CIdList* ids, SingleHook hook, bool showProgress);

    int m_pagesAcross = 1;
    int m_pagesDown = 1;
};
