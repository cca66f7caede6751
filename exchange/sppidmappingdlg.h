// CSPPIDMappingDLG: the modal dialog in which the estimator says which P&ID item is which
// project item (mode 1), which P&ID lines run into which (mode 2) and which stream runs in
// which line (mode 3). Every action writes to the project's P&ID database at once; the file is
// backed up when the dialog opens and put back by Cancel.
#pragma once

#include "exchange/pidinserts.h"
#include "platform/tooltiplistbox.h"
#include "platform/dialog.h"

#include <functional>
#include <string>
#include <vector>

class CvlProjectObject;
struct PidMappingLayout;

// The columns behind a list: one entry per item, in item order.
struct PidColumns
{
    std::vector<CString> ids;
    std::vector<CString> names;
    std::vector<CString> texts;

    void Clear();
    int Size() const { return static_cast<int>(ids.size()); }
};

class CSPPIDMappingDLG : public CDialog
{
public:
    enum Mode
    {
        kMapPidItems = 1,
        kConnectLines = 2,
        kMapStreams = 3,
    };

    static constexpr int IDC_UPDATE_PROJECT = 1002;
    static constexpr int IDC_SAVE_AND_EXIT = 1051;
    static constexpr int IDC_FILTER = 1145;
    static constexpr int IDC_AUTO_TAG = 1047;
    static constexpr int IDC_LINE_TAG_LABEL = 1188;
    static constexpr int IDC_LINE_TAG = 1189;
    static constexpr int IDC_LEFT_GROUP = 1198;
    static constexpr int IDC_RIGHT_GROUP = 1197;
    static constexpr int IDC_LEFT_EQUIPMENT_LABEL = 1200;
    static constexpr int IDC_LEFT_LINES_LABEL = 1199;
    static constexpr int IDC_MAPPINGS_LABEL = 1201;
    static constexpr int IDC_RIGHT_LINES_LABEL = 1202;
    static constexpr int IDC_RIGHT_EQUIPMENT_LABEL = 1203;
    static constexpr int IDC_LEFT_EQUIPMENT = 1204;
    static constexpr int IDC_LEFT_LINES = 1190;
    static constexpr int IDC_MAPPINGS = 1191;
    static constexpr int IDC_PROJECT_LINES = 1192;
    static constexpr int IDC_RIGHT_LINES = 1205;
    static constexpr int IDC_RIGHT_EQUIPMENT = 1193;
    static constexpr int IDC_AUTO_MAP = 1008;
    static constexpr int IDC_RENAME_TAG = 1048;
    static constexpr int IDC_ACTION = 1009;
    static constexpr int IDC_UNMAP_ALL = 1010;
    static constexpr int IDC_LEFT_PANE = 1194;
    static constexpr int IDC_RIGHT_PANE = 1195;

    static constexpr int kMappingsExtent = 300;
    static constexpr int kMaxLineTag = 36;
    // A list's remembered selection after it was filled, and after a second click cleared it.
    static constexpr int kJustFilled = -2;
    static constexpr int kCleared = -1;
    // Mode 2's query of one equipment item's lines.
    static constexpr int kLinesOfOneEquipment = 120;

    // Runs one action query: its number (0 for the dialog's own statement), its text and inserts;
    // answers the records affected or -1.
    using ActionRunner = std::function<long(int number, const CString& text, const PidInserts& inserts)>;

    explicit CSPPIDMappingDLG(CWnd* parent = nullptr);
    ~CSPPIDMappingDLG() override;

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetAutoMappingFlag(int flag) { m_autoMappingFlag = flag; }
    // Where the action queries go; the database's own runner unless set.
    void SetActionRunner(ActionRunner runner) { m_runActionQuery = std::move(runner); }

    // The stored query's text of a lookup statement; 0 (with a message when the number has no
    // row) when it cannot be had.
    int LookupQuery(const CString& lookupStatement, CString& text);
    // Appends the rows of the text (its inserts bound) to the three arrays; the second column
    // goes through the display names. 0 when the text did not run.
    int LoadQueryColumns(const CString& sql, std::vector<CString>& ids, std::vector<CString>& names,
                         std::vector<CString>& texts, const PidInserts& inserts = {});
    int LoadStoredQuery(int number, std::vector<CString>& ids, std::vector<CString>& names, std::vector<CString>& texts,
                        const PidInserts& inserts = {});
    // Runs the query with entry first of the first array as %1 and entry second of the second
    // array as %2; the records affected, -1 when the lookup or the run failed.
    long ExecutePairQuery(int number, int first, int second, const std::vector<CString>& firstArray,
                          const std::vector<CString>& secondArray);

    // Brings every mapping row's stream facet up to date from the project's piping lines.
    void SyncStreamFacets();
    void UpdateStreamFacet(int mappingId, int lineNumber, const CvlProjectObject& component);

    // The columns behind a list of the current mode (for tests and the benchmark).
    const PidColumns& ColumnsOf(int listId) const;
    CToolTipListBox& ListOf(int listId);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter does nothing: only the closing buttons, Escape and the close box end the dialog.
    void OnOK() override;
    // Cancel, Escape and the close box: the database as it was at opening, then Cancel.
    void OnCancel() override;

    afx_msg void OnUpdateProject();
    afx_msg void OnSaveAndExit();
    afx_msg void OnSelectLeftEquipment();
    afx_msg void OnSelectLeftLine();
    afx_msg void OnSelectMapping();
    afx_msg void OnSelectProjectLines();
    afx_msg void OnSelectRightLine();
    afx_msg void OnSelectRightEquipment();
    afx_msg void OnAction();
    afx_msg void OnAutoMap();
    afx_msg void OnRenameLineTag();
    afx_msg void OnUnmapAll();
    afx_msg void OnFilter();
    afx_msg void OnAutoTagClicked();
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

private:
    // ---- Shared by the modes ----
    const PidMappingLayout& Layout() const;
    void ConfigureForMode();
    // Backs the database up and connects; false (after saying why) when the backup failed.
    bool OpenDatabaseWithBackup();
    void LoadForMode();
    PidColumns& Columns(int listId);
    int& RememberedSelection(int listId);
    // Empties the list and its columns, then fills both from the query. False when it did not run.
    bool Refill(int listId, int number, const PidInserts& inserts = {});
    // The id of the list's item as a text insert.
    PidInserts IdOf(int listId, int index) const;
    void ShowColumns(int listId);
    CString ItemText(int listId, int index) const;
    CString TipText(int listId, int index) const;
    // The selection a click left, after the second click on the remembered item cleared it.
    int ToggledSelection(int listId);
    int Selection(int listId) const;
    std::vector<int> SelectedItems(int listId) const;
    void RepaintInactiveSelection();
    void ResetFilter();
    void SetActionText(const char* text);
    void SetPane(int paneId, const CString& text);
    CString PaneHeader(int paneId) const;
    void DeselectMappings();
    // The query's text; a message and false when the lookup fails.
    bool StoredText(int number, CString& text);
    long RunAction(int number, const CString& text, const PidInserts& inserts);
    // Looks the query up and runs it; -1 (nothing run) when the lookup failed.
    long LookupAndRun(int number, const PidInserts& inserts = {});
    bool RunInOrder(std::initializer_list<int> numbers);
    // Says how many mappings Auto Map made, counted on the refilled mappings list, or why none.
    void ReportAutoMap(int mappingsBefore, const CString& note);
    bool HasRows(int number, const PidInserts& inserts);
    // Puts the backup taken at opening back; says so when it cannot, keeping both files.
    void RestoreBackup();

    // ---- Mode 1: P&ID items onto the project's ----
    void LoadPidItems();
    void SelectPidEquipment(int index, CString& pane);
    void SelectPidLine(int index, CString& pane);
    void SelectProjectLines(CString& pane);
    void SelectProjectEquipment(int index, CString& pane);
    void MapPidItems();
    void UnmapPidItems();
    void UnmapAllPidItems();
    // False when a query could not be had (the lookup said why) and the pass stopped.
    bool AutoMapPidItems();
    void RefillPidLines(bool equipmentWasSelected);
    void RefillProjectLines();
    void RefillAllPidLists();
    bool RunUpdateQueries();

    // ---- Mode 2: connected lines ----
    void LoadConnections();
    void SelectFromEquipment(int index, CString& pane);
    void SelectFromLine(int index, CString& pane);
    void SelectToEquipment(int index, CString& pane);
    void SelectToLine(int index, CString& pane);
    void BuildLineTag();
    void ShowLineTag(const CString& tag);
    CString TypedLineTag();
    // Connect's checks of a tag; false after the message, with the focus in the tag's edit.
    bool LineTagAccepted(const CString& tag, const CString& ownConnection);
    void Connect();
    void Disconnect();
    void DisconnectAll();
    void RenameLineTag();
    void RefillLineListsAfterConnect();
    void RefillEquipmentBoth(int number);
    void ShowConnectionTag();

    // ---- Mode 3: streams onto lines ----
    void LoadStreamMappings();
    void SelectStream(int index, CString& pane);
    void SelectStreamLine(int index, CString& pane);
    void SelectStreamEquipment(int index, CString& pane);
    void MapStream();
    void UnmapStreams();
    void UnmapAllStreams();
    // False when the pass stopped (after saying why); note names what it left out.
    bool AutoMapStreams(CString& note);
    // Sends every piping line of the component that names a stream; false when its lines
    // cannot be opened.
    bool AutoMapLinesOf(const CvlProjectObject& component, int internalNumber);
    void RefillAfterStreamMap();
    void RefillAllStreamLists();

    int m_mode = kMapPidItems;
    int m_autoMappingFlag = 0;
    CString m_lineTag;
    int m_autoGenerate = 0;
    std::string m_projectFolder;
    bool m_backupTaken = false;
    ActionRunner m_runActionQuery;

    PidColumns m_pidEquipment;
    PidColumns m_projectEquipment;
    PidColumns m_leftLines;
    PidColumns m_rightLines;
    PidColumns m_streams;
    PidColumns m_mappings;
    PidColumns m_none;

    int m_rememberedLeftEquipment = kJustFilled;
    int m_rememberedLeftLine = kJustFilled;
    int m_rememberedRightEquipment = kJustFilled;
    int m_rememberedRightLine = kJustFilled;
    int m_noMemory = 0;
    // Whether list 1190 of mode 2 shows one equipment item's lines (its tooltips differ).
    bool m_leftLinesByEquipment = false;

    CToolTipListBox m_leftEquipment;
    CToolTipListBox m_leftLinesList;
    CToolTipListBox m_mappingsList;
    CToolTipListBox m_projectLinesList;
    CToolTipListBox m_rightLinesList;
    CToolTipListBox m_rightEquipment;

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog in a mode: 1 when it ended with "Update Project", else 0 (also when the
// framework failed while it ran).
int ShowPidMappingDialog(int mode, int autoMappingFlag);
