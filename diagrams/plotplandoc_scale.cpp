// The plot plan's scale: the units scale dialog over an open plot plan or over a project's
// stored references, and the rescaling that keeps the real-world reference in step with zoom.
#include "diagrams/plotplandoc.h"

#include "imports/drawing_dialogs/scaledlg.h"
#include "imports/drawing_dialogs/scalemgr.h"
#include "imports/project_model/project.h"

#include "platform/wnd.h"

namespace {

constexpr const char* kRealWorldReferenceSlot = "__vl_Plot_Plan_Real_World_Ref_Value";
constexpr const char* kDisplayReferenceSlot = "__vl_Plot_Plan_Display_Ref_Value";
constexpr const char* kMagnificationSlot = "__vl_Plot_Plan_Magnification_Value";
constexpr int kUnitTextCapacity = 256;

constexpr PlotPlanUnit kRealWorldUnits[] = {kPlotPlanMiles, kPlotPlanKilometers, kPlotPlanMeters, kPlotPlanFeet};
constexpr PlotPlanUnit kDisplayUnits[] = {kPlotPlanInches, kPlotPlanCentimeters, kPlotPlanMillimeters};

// The units on offer depend on the row: ground distances for the real-world row, drawing sizes for
// any other.
void OfferUnits(CScaleMgr& manager, int row)
{
    if (row == kScaleRealWorldRow)
        for (PlotPlanUnit unit : kRealWorldUnits)
            manager.AddTailListItem(row, CPlotPlanDoc::GetUnitName(unit));
    else
        for (PlotPlanUnit unit : kDisplayUnits)
            manager.AddTailListItem(row, CPlotPlanDoc::GetUnitName(unit));
}

void FillRow(CScaleMgr& manager, int row, double value, const char* unit)
{
    manager.SetValue(row, value);
    manager.SetUnits(row, unit);
    OfferUnits(manager, row);
}

// Runs the dialog over the manager's record; true on OK, the manager then holding the answer.
bool RunScaleDialog(CScaleMgr& manager)
{
    // The dialog works on this local record, and only OK hands it back to the manager.
    SScaleStruct record;
    manager.GetScaleStruct(record);
    if (InvokeScaleModalDlg(AfxGetMainWnd(), record) != IDOK)
        return false;
    manager.SetScaleStruct(record);
    return true;
}

struct ScaleRowAnswer
{
    double value = 0.0;
    char unit[kUnitTextCapacity] = "";
};

// The value stays 0.0 if the manager leaves it unset, and a failed unit read gives an empty unit.
// The read is limited to one character less than the buffer holds.
ScaleRowAnswer TakeRow(const CScaleMgr& manager, int row)
{
    ScaleRowAnswer answer;
    manager.GetValue(row, answer.value);
    if (!manager.GetUnits(row, answer.unit, kUnitTextCapacity - 1))
        answer.unit[0] = '\0';
    return answer;
}

} // namespace

// Cancelling returns 0 with the scale untouched. On OK both references are parsed into m_scale
// before anything is written.
int CPlotPlanDoc::EditScale(const char* title)
{
    CScaleMgr manager;
    manager.SetDlgTitle(title);
    PlotPlanUnit unit = kPlotPlanNoUnit;
    double value = 0.0;
    m_scale.GetRealWorldReference(unit, value);
    FillRow(manager, kScaleRealWorldRow, value, GetUnitName(unit));
    m_scale.GetDisplayReference(unit, value);
    FillRow(manager, kScaleDisplayRow, value, GetUnitName(unit));
    if (!RunScaleDialog(manager))
        return 0;
    const ScaleRowAnswer realWorld = TakeRow(manager, kScaleRealWorldRow);
    m_scale.SetRealWorldReference(ParsePlotPlanUnit(realWorld.unit), realWorld.value, 1);
    const ScaleRowAnswer display = TakeRow(manager, kScaleDisplayRow);
    m_scale.SetDisplayReference(ParsePlotPlanUnit(display.unit), display.value, 1);
    // The store must have the new scale before the two write calls, which take no values of their
    // own. The dimensions are rebuilt last, when the scale is complete.
    m_store.SetScale(m_scale);
    m_store.WriteReferenceValues();
    m_store.WriteMagnification();
    RebuildAllDimensions();
    return 1;
}

// The real-world reference shrinks as the zoom grows while the display reference stays. A
// reference of 100 at zoom 1.0 becomes 50 at zoom 2.0. The store receives the new scale, but
// unlike EditScale nothing here asks it to write the values.
void CPlotPlanDoc::RescaleForZoom(double current, double next)
{
    // Written as a negated test so that NaN is turned away together with zero and negative zooms,
    // which would spoil the division.
    if (!(next > 0.0))
        return;
    PlotPlanUnit unit = kPlotPlanNoUnit;
    double value = 0.0;
    m_scale.GetRealWorldReference(unit, value);
    m_scale.SetRealWorldReference(unit, value * current / next, 1);
    m_scale.SetMagnification(next);
    m_store.SetScale(m_scale);
}

// Works on a project's stored values directly, with no document and no dimensions to rebuild.
// Returns 0 for a null or invalid project and on cancel, in each case before any value is set.
int EditPlotPlanScale(CvlProject* project, const char* title)
{
    if (!project || !project->IsValid())
        return 0;
    CScaleMgr manager;
    manager.SetDlgTitle(title);
    double value = 0.0;
    CString unit;
    // A reference the project lacks keeps the dialog's empty row, with its units to choose from.
    const struct
    {
        int row;
        const char* slot;
    } stored[] = {{kScaleRealWorldRow, kRealWorldReferenceSlot}, {kScaleDisplayRow, kDisplayReferenceSlot}};
    for (const auto& [row, slot] : stored)
        if (project->GetValue(slot, value, unit))
            FillRow(manager, row, value, unit.c_str());
        else
            OfferUnits(manager, row);
    if (!RunScaleDialog(manager))
        return 0;
    const ScaleRowAnswer realWorld = TakeRow(manager, kScaleRealWorldRow);
    project->SetValue(kRealWorldReferenceSlot, realWorld.value, realWorld.unit, 0);
    const ScaleRowAnswer display = TakeRow(manager, kScaleDisplayRow);
    project->SetValue(kDisplayReferenceSlot, display.value, display.unit, 0);
    // Magnification is a plain factor, hence no unit. It goes back to 1.0 whatever zoom was
    // stored, together with the newly entered references.
    project->SetValue(kMagnificationSlot, 1.0, nullptr, 0);
    return 1;
}
