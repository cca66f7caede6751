// Mode 2 of the mapping dialog: P&ID lines connected in pairs under a line tag.
#include "exchange/sppidmappingdlg.h"

#include "exchange/piddatabase.h"
#include "exchange/pidrows.h"
#include "platform/msgbox.h"

namespace {

constexpr const char* kEnterTag = "please enter Line Tag";
constexpr const char* kTagUsed = "Non-unique line tag, please enter another Line Tag.";
constexpr const char* kSelectTwoLines =
    "Please select one line from Connect From group and one line from Connect To group.";
constexpr const char* kSelfConnection = "Can not connect a line to itself,please select another line.";
constexpr const char* kConnectFailed = "Database excute failed.";

enum ConnectionQuery
{
    kConnections = 103,
    kUnconnectedEquipment = 104,
    kUnconnectedLines = 105,
    kConnect = 109,
    kDisconnect = 110,
    kDisconnectAll = 111,
    kConnectionTag = 112,
    kRenameTag = 113,
    kLinesOfEquipment = CSPPIDMappingDLG::kLinesOfOneEquipment,
    kTidyConnections = 121,
    kTagInUse = 130,
};

CString TrimmedRight(CString text)
{
    text.TrimRight();
    return text;
}

} // namespace

// The tidy query runs before the refills, so the lists are read from tables it has already worked
// on.
void CSPPIDMappingDLG::LoadConnections()
{
    LookupAndRun(kTidyConnections);
    RefillEquipmentBoth(kUnconnectedEquipment);
    Refill(IDC_RIGHT_LINES, kUnconnectedLines);
    Refill(IDC_LEFT_LINES, kUnconnectedLines);
    Refill(IDC_MAPPINGS, kConnections);
}

// In this mode both equipment lists index m_projectEquipment, so one query serves them and a row
// number means the same equipment on either side.
void CSPPIDMappingDLG::RefillEquipmentBoth(int number)
{
    Refill(IDC_LEFT_EQUIPMENT, number);
    // The right list shows the same rows: no second run of the query.
    m_rememberedRightEquipment = kJustFilled;
    ShowColumns(IDC_RIGHT_EQUIPMENT);
}

void CSPPIDMappingDLG::SelectFromEquipment(int index, CString& pane)
{
    pane += m_projectEquipment.names[index] + ": " + m_projectEquipment.texts[index];
    Refill(IDC_LEFT_LINES, kLinesOfEquipment, IdOf(IDC_LEFT_EQUIPMENT, index));
}

void CSPPIDMappingDLG::SelectToEquipment(int index, CString& pane)
{
    pane += m_projectEquipment.names[index] + ": " + m_projectEquipment.texts[index];
    Refill(IDC_RIGHT_LINES, kLinesOfEquipment, IdOf(IDC_RIGHT_EQUIPMENT, index));
}

void CSPPIDMappingDLG::SelectFromLine(int index, CString& pane)
{
    // With equipment text E-1 selected, a line named L1 with text W adds "E-1 - L1: W" to the
    // pane; without equipment the prefix is left out.
    const int equipment = Selection(IDC_LEFT_EQUIPMENT);
    if (equipment >= 0)
        pane += m_projectEquipment.texts[equipment] + " - ";
    RepaintInactiveSelection();
    pane += m_leftLines.names[index] + ": " + m_leftLines.texts[index];
    ResetFilter();
    m_rememberedLeftLine = index;
    if (Selection(IDC_RIGHT_LINES) >= 0)
        BuildLineTag();
}

void CSPPIDMappingDLG::SelectToLine(int index, CString& pane)
{
    const int equipment = Selection(IDC_RIGHT_EQUIPMENT);
    if (equipment >= 0)
        pane += m_projectEquipment.texts[equipment] + " - ";
    pane += m_rightLines.names[index] + ": " + m_rightLines.texts[index];
    m_rememberedRightLine = index;
    RepaintInactiveSelection();
    if (Selection(IDC_LEFT_LINES) >= 0)
        BuildLineTag();
}

void CSPPIDMappingDLG::BuildLineTag()
{
    UpdateData(TRUE);
    const int from = Selection(IDC_LEFT_LINES);
    const int to = Selection(IDC_RIGHT_LINES);
    // Without automatic tags the box is emptied for each new pair, which also drops a tag typed
    // earlier, so the tag has to be typed after both lines are picked.
    if (!m_autoGenerate) {
        ShowLineTag("");
        return;
    }
    if (from < 0 || to < 0)
        return;
    const CString& fromText = m_leftLines.texts[from];
    const CString& toText = m_rightLines.texts[to];
    // A pair whose texts are equal gets that text once: L-100 with L-100 gives L-100 and not
    // L-100-L-100.
    if (fromText == toText) {
        ShowLineTag(fromText);
        return;
    }
    CString tag;
    // Blanks at the end of either text would end up in the tag: "L-100 " and "L-200" give
    // L-100-L-200. The joined tag is cut to its first kMaxLineTag characters.
    tag.Format("%s-%s", TrimmedRight(fromText).c_str(), TrimmedRight(toText).c_str());
    ShowLineTag(tag.Left(kMaxLineTag));
}

void CSPPIDMappingDLG::ShowLineTag(const CString& tag)
{
    // Member and control are set together, so they agree without UpdateData(FALSE), which would
    // write the other bound members to their controls as well.
    m_lineTag = tag;
    SetDlgItemText(IDC_LINE_TAG, m_lineTag);
}

// Returns a trimmed copy; a box holding only blanks gives an empty tag, which LineTagAccepted
// refuses.
CString CSPPIDMappingDLG::TypedLineTag()
{
    UpdateData(TRUE);
    CString tag = m_lineTag;
    tag.Trim();
    return tag;
}

// ownConnection is empty for a new connection and an id for a rename. A query text that cannot be
// had, or a query that does not open, counts as a refusal.
bool CSPPIDMappingDLG::LineTagAccepted(const CString& tag, const CString& ownConnection)
{
    if (tag.IsEmpty()) {
        AfxMessageBox(kEnterTag, MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_LINE_TAG));
        return false;
    }
    CString text;
    if (!StoredText(kTagInUse, text))
        return false;
    if (!PidAdoOpen() && !PidProxyOpen())
        return true;   // nothing to test the tag against
    PidRows rows;
    if (!rows.Open(text, {PidInsertValue::Text(tag)}))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString connection;
        rows.GetText(0, connection);
        // Column 0 holds the id of a connection that has the tag. A new connection is refused at
        // the first row; a rename of connection 7 passes over row 7 but is refused by row 9.
        if (ownConnection.IsEmpty() || connection != ownConnection) {
            AfxMessageBox(kTagUsed, MB_OK);
            GotoDlgCtrl(GetDlgItem(IDC_LINE_TAG));
            return false;
        }
    }
    return true;
}

void CSPPIDMappingDLG::Connect()
{
    const int from = Selection(IDC_LEFT_LINES);
    const int to = Selection(IDC_RIGHT_LINES);
    const CString tag = TypedLineTag();
    if (!LineTagAccepted(tag, ""))
        return;
    if (from < 0 || to < 0) {
        AfxMessageBox(kSelectTwoLines, MB_OK);
        return;
    }
    // Ids are compared because the two lists are filled separately: row 2 on the left and row 5 on
    // the right can be the same line.
    if (m_leftLines.ids[from] == m_rightLines.ids[to]) {
        AfxMessageBox(kSelfConnection, MB_OK);
        return;
    }
    const PidInserts inserts = {PidInsertValue::Text(tag), PidInsertValue::Text(m_leftLines.ids[from]),
                                PidInsertValue::Text(m_rightLines.ids[to])};
    // One connection means one changed row, so any result but 1 counts as failure; the typed tag
    // and the lists then stay for another try.
    if (LookupAndRun(kConnect, inserts) != 1) {
        AfxMessageBox(kConnectFailed, MB_OK);
        return;
    }
    ShowLineTag("");
    Refill(IDC_MAPPINGS, kConnections);
    RefillLineListsAfterConnect();
}

// Both lists first get the unconnected lines; a side with selected equipment is then filled again
// with that equipment's lines, so the user's narrowing outlives the change.
void CSPPIDMappingDLG::RefillLineListsAfterConnect()
{
    Refill(IDC_RIGHT_LINES, kUnconnectedLines);
    Refill(IDC_LEFT_LINES, kUnconnectedLines);
    const int fromEquipment = Selection(IDC_LEFT_EQUIPMENT);
    if (fromEquipment >= 0)
        Refill(IDC_LEFT_LINES, kLinesOfEquipment, IdOf(IDC_LEFT_EQUIPMENT, fromEquipment));
    const int toEquipment = Selection(IDC_RIGHT_EQUIPMENT);
    if (toEquipment >= 0)
        Refill(IDC_RIGHT_LINES, kLinesOfEquipment, IdOf(IDC_RIGHT_EQUIPMENT, toEquipment));
}

void CSPPIDMappingDLG::Disconnect()
{
    // The selected row numbers index this copy, so each id is the one the user picked.
    const PidColumns rows = m_mappings;
    for (int item : SelectedItems(IDC_MAPPINGS)) {
        CString text;
        if (!StoredText(kDisconnect, text))
            return;
        RunAction(kDisconnect, text, {PidInsertValue::Text(rows.ids[item])});
    }
    Refill(IDC_MAPPINGS, kConnections);
    RefillLineListsAfterConnect();
    ShowLineTag("");
}

void CSPPIDMappingDLG::DisconnectAll()
{
    if (!RunInOrder({kDisconnectAll}))
        return;
    RefillEquipmentBoth(kUnconnectedEquipment);
    Refill(IDC_RIGHT_LINES, kUnconnectedLines);
    Refill(IDC_LEFT_LINES, kUnconnectedLines);
    Refill(IDC_MAPPINGS, kConnections);
    ShowLineTag("");
}

// A rename follows Connect's rules, so it never makes an empty tag or one that another
// connection has; keeping the connection's own tag is allowed.
void CSPPIDMappingDLG::RenameLineTag()
{
    // The list allows several selected rows, so the row with the focus decides which connection is
    // renamed; the check against Size keeps the index within ids.
    const int focused = m_mappingsList.GetCaretIndex();
    if (m_mappingsList.GetCount() <= 0 || focused < 0 || focused >= m_mappings.Size())
        return;
    const CString connection = m_mappings.ids[focused];
    const CString tag = TypedLineTag();
    if (!LineTagAccepted(tag, connection))
        return;
    LookupAndRun(kRenameTag, {PidInsertValue::Text(tag), PidInsertValue::Text(connection)});
    Refill(IDC_MAPPINGS, kConnections);
    GetDlgItem(IDC_RENAME_TAG)->EnableWindow(FALSE);
}

void CSPPIDMappingDLG::ShowConnectionTag()
{
    const int focused = m_mappingsList.GetCaretIndex();
    CString text;
    if (focused < 0 || focused >= m_mappings.Size() || !StoredText(kConnectionTag, text))
        return;
    PidRows rows;
    if (!rows.Open(text, {PidInsertValue::Text(m_mappings.ids[focused])}))
        return;
    CString tag;
    // The tag is in column 1. With several rows the last one read stays, and with none the box is
    // emptied.
    for (; !rows.IsEOF(); rows.MoveNext())
        rows.GetText(1, tag);
    ShowLineTag(tag);
}
