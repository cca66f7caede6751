// Mode 1 of the mapping dialog: P&ID equipment and lines mapped onto the project's.
#include "exchange/sppidmappingdlg.h"

#include "platform/msgbox.h"

namespace {

constexpr const char* kEquipmentMapRefused = "Map failed: One or Both of the selected equipments already in mapping table.";
constexpr const char* kExecuteFailed = "Execute database failed.";
constexpr const char* kCannotMap = "These two items can not be mapped.";
constexpr const char* kPidEquipmentNotLoaded = "Can not upate listbox PID Equipment, check pid.accdb";

// The stored queries of the mode.
enum PidItemQuery
{
    kUnmappedPidEquipment = 1,
    kUnmappedPidLines = 2,
    kMappings = 3,
    kUnmappedProjectEquipment = 4,
    kUnmappedProjectLines = 5,
    kProjectEquipmentOfPidEquipment = 6,
    kProjectLinesOfPidLine = 7,
    kPidLinesOfPidEquipment = 8,
    kProjectLinesOfProjectEquipment = 9,
    kMapEquipment = 10,
    kMapLine = 11,
    kUnmapEquipment = 12,
    kUnmapLine = 14,
    kUnmapLineFromEquipment = 24,
    kMapLineToEquipment = 23,
};

// The mapping types of query 3's rows.
constexpr const char* kEquipmentType = "1";
constexpr const char* kLineType = "2";
constexpr const char* kLineToEquipmentType = "3";

} // namespace

// Queries 21 and 22 run before any list is read, so the lists show the tables as those queries
// leave them. Only a failed fill of the P&ID equipment list is reported.
void CSPPIDMappingDLG::LoadPidItems()
{
    for (int number : {21, 22})
        LookupAndRun(number);
    if (!Refill(IDC_LEFT_EQUIPMENT, kUnmappedPidEquipment))
        AfxMessageBox(kPidEquipmentNotLoaded, MB_OK);
    Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
    Refill(IDC_MAPPINGS, kMappings);
    Refill(IDC_LEFT_LINES, kUnmappedPidLines);
    Refill(IDC_PROJECT_LINES, kUnmappedProjectLines);
}

void CSPPIDMappingDLG::SelectPidEquipment(int index, CString& pane)
{
    pane += m_pidEquipment.names[index] + ": " + m_pidEquipment.texts[index];
    const PidInserts equipment = IdOf(IDC_LEFT_EQUIPMENT, index);
    Refill(IDC_LEFT_LINES, kPidLinesOfPidEquipment, equipment);
    Refill(IDC_RIGHT_EQUIPMENT, kProjectEquipmentOfPidEquipment, equipment);
    // No rows from query 6 would leave nothing to pick, so the list falls back to the unmapped
    // project equipment.
    if (m_projectEquipment.Size() == 0)
        Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
}

// Takes the project lines from the first source that applies: those query 7 gives for this line,
// else the lines of the selected project equipment, else the unmapped ones.
void CSPPIDMappingDLG::SelectPidLine(int index, CString& pane)
{
    const int equipment = Selection(IDC_LEFT_EQUIPMENT);
    if (equipment >= 0)
        pane += m_pidEquipment.texts[equipment] + " - ";
    pane += m_leftLines.names[index] + ": " + m_leftLines.texts[index];
    RepaintInactiveSelection();
    Refill(IDC_PROJECT_LINES, kProjectLinesOfPidLine, IdOf(IDC_LEFT_LINES, index));
    if (m_rightLines.Size() == 0) {
        const int projectEquipment = Selection(IDC_RIGHT_EQUIPMENT);
        if (projectEquipment < 0)
            Refill(IDC_PROJECT_LINES, kUnmappedProjectLines);
        else
            Refill(IDC_PROJECT_LINES, kProjectLinesOfProjectEquipment, IdOf(IDC_RIGHT_EQUIPMENT, projectEquipment));
    }
    ResetFilter();
    m_rememberedLeftLine = index;
}

// Several project lines can be selected at once, so the pane describes the one with the focus.
// Nothing is refilled here, since that would replace the rows being picked.
void CSPPIDMappingDLG::SelectProjectLines(CString& pane)
{
    const int current = m_projectLinesList.GetCaretIndex();
    if (m_projectLinesList.GetSelCount() <= 0 || current < 0 || current >= m_rightLines.Size())
        return;
    pane += m_rightLines.names[current] + ": " + m_rightLines.texts[current];
    RepaintInactiveSelection();
}

void CSPPIDMappingDLG::SelectProjectEquipment(int index, CString& pane)
{
    pane += m_projectEquipment.names[index] + ": " + m_projectEquipment.texts[index];
    Refill(IDC_PROJECT_LINES, kProjectLinesOfProjectEquipment, IdOf(IDC_RIGHT_EQUIPMENT, index));
}

// The selection decides the kind of mapping. Lines on both sides win, then an equipment pair, then
// a P&ID line onto project equipment. With equipment on both sides and a P&ID line selected but no
// project line, the equipment pair is mapped, so the line to equipment case is reached only with
// no P&ID equipment selected.
void CSPPIDMappingDLG::MapPidItems()
{
    const int pidEquipment = Selection(IDC_LEFT_EQUIPMENT);
    const int projectEquipment = Selection(IDC_RIGHT_EQUIPMENT);
    const int pidLine = Selection(IDC_LEFT_LINES);
    const std::vector<int> projectLines = SelectedItems(IDC_PROJECT_LINES);
    const bool linesChosen = pidLine >= 0 && !projectLines.empty();
    if (pidEquipment >= 0 && projectEquipment >= 0 && !linesChosen) {
        const long mapped = ExecutePairQuery(kMapEquipment, pidEquipment, projectEquipment, m_pidEquipment.ids,
                                             m_projectEquipment.ids);
        // Zero means the query ran and added no row, a negative result that it failed; both leave
        // the lists as they are.
        if (mapped == 0) {
            AfxMessageBox(kEquipmentMapRefused, MB_OK);
        } else if (mapped < 0) {
            AfxMessageBox(kExecuteFailed, MB_OK);
        } else {
            Refill(IDC_MAPPINGS, kMappings);
            Refill(IDC_LEFT_EQUIPMENT, kUnmappedPidEquipment);
            Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
        }
        return;
    }
    if (linesChosen) {
        // One P&ID line can take several project lines, with one query run each: three selected
        // lines make three runs. The refills wait for the end of the loop, because pidLine and the
        // project rows index the lists as they stood when picked.
        const std::vector<CString> lineIds = m_rightLines.ids;
        for (int line : projectLines)
            ExecutePairQuery(kMapLine, pidLine, line, m_leftLines.ids, lineIds);
        Refill(IDC_MAPPINGS, kMappings);
        RefillPidLines(pidEquipment >= 0);
        RefillProjectLines();
        return;
    }
    if (pidLine >= 0 && projectEquipment >= 0) {
        ExecutePairQuery(kMapLineToEquipment, pidLine, projectEquipment, m_leftLines.ids, m_projectEquipment.ids);
        Refill(IDC_MAPPINGS, kMappings);
        RefillPidLines(pidEquipment >= 0);
        Refill(IDC_PROJECT_LINES, kUnmappedProjectLines);
        Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
        return;
    }
    AfxMessageBox(kCannotMap, MB_OK);
}

// The flag is the state before the refills and Selection the state now. If equipment was selected
// then but no longer is, the list keeps its rows instead of switching to the unmapped lines.
void CSPPIDMappingDLG::RefillPidLines(bool equipmentWasSelected)
{
    if (!equipmentWasSelected) {
        Refill(IDC_LEFT_LINES, kUnmappedPidLines);
        return;
    }
    const int equipment = Selection(IDC_LEFT_EQUIPMENT);
    if (equipment >= 0)
        Refill(IDC_LEFT_LINES, kPidLinesOfPidEquipment, IdOf(IDC_LEFT_EQUIPMENT, equipment));
}

void CSPPIDMappingDLG::RefillProjectLines()
{
    const int equipment = Selection(IDC_RIGHT_EQUIPMENT);
    if (equipment >= 0)
        Refill(IDC_PROJECT_LINES, kProjectLinesOfProjectEquipment, IdOf(IDC_RIGHT_EQUIPMENT, equipment));
    else
        Refill(IDC_PROJECT_LINES, kUnmappedProjectLines);
}

void CSPPIDMappingDLG::UnmapPidItems()
{
    const bool equipmentWasSelected = Selection(IDC_LEFT_EQUIPMENT) >= 0;
    const PidColumns rows = m_mappings;
    // SelectedItems is evaluated once, and its row numbers index the copy above, so the refills
    // inside the loop cannot shift them.
    for (int item : SelectedItems(IDC_MAPPINGS)) {
        const CString& type = rows.names[item];
        // The names column of a mapping row holds its type: "1" runs query 12, "2" query 14 and
        // "3" query 24. A row of another type gets 0 and is skipped.
        const int number = type == kEquipmentType ? kUnmapEquipment
                           : type == kLineType    ? kUnmapLine
                           : type == kLineToEquipmentType ? kUnmapLineFromEquipment
                                                          : 0;
        if (!number)
            continue;
        CString text;
        if (!StoredText(number, text))
            return;
        RunAction(number, text, {PidInsertValue::Text(rows.ids[item])});
        if (number == kUnmapEquipment) {
            Refill(IDC_LEFT_EQUIPMENT, kUnmappedPidEquipment);
            Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
        } else {
            RefillPidLines(equipmentWasSelected);
            RefillProjectLines();
        }
    }
    Refill(IDC_MAPPINGS, kMappings);
}

// Unlike RefillPidLines and RefillProjectLines, this ignores the equipment selection, so the line
// lists come back with the unmapped lines.
void CSPPIDMappingDLG::RefillAllPidLists()
{
    Refill(IDC_LEFT_EQUIPMENT, kUnmappedPidEquipment);
    Refill(IDC_RIGHT_EQUIPMENT, kUnmappedProjectEquipment);
    Refill(IDC_MAPPINGS, kMappings);
    Refill(IDC_LEFT_LINES, kUnmappedPidLines);
    Refill(IDC_PROJECT_LINES, kUnmappedProjectLines);
}

void CSPPIDMappingDLG::UnmapAllPidItems()
{
    if (!RunInOrder({13, 15, 25}))
        return;
    RefillAllPidLists();
    // AutoMapPidItems turns this button off when it succeeds; removing all mappings makes another
    // automatic run possible.
    GetDlgItem(IDC_AUTO_MAP)->EnableWindow(TRUE);
}

// If the queries fail, the lists and the button stay as they were and the caller gets false.
bool CSPPIDMappingDLG::AutoMapPidItems()
{
    if (!RunInOrder({20, 30}))
        return false;
    RefillAllPidLists();
    GetDlgItem(IDC_AUTO_MAP)->EnableWindow(FALSE);
    return true;
}

bool CSPPIDMappingDLG::RunUpdateQueries()
{
    // Only passes on the result; no list is filled again here.
    return RunInOrder({90, 91});
}
