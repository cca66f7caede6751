// The plot plan's labels: one text per area, equipment item or line, in the item's colour, at
// the position stored for the item or just below it, kept at its offset from the item when the
// item moves.
#include "diagrams/plotplandoc.h"

#include "diagrams/vliteminfo.h"

#include "diagram/CATALOG.h"
#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/TEXTCOMP.h"

namespace {

// Half the distance between the two points AddLabel builds around a stored position. CreateLabel
// uses only their midpoint, so this width cancels out there.
constexpr int kLabelHalfWidth = 20;
constexpr int kLabelGap = 20;
constexpr int kAreaLabelGrowth = 2;
// A COLORREF keeps red in its lowest byte, then green, then blue. So 0xFFFF below is red with
// green, which is yellow, and 0xFFFF00 is green with blue, which is cyan.
constexpr COLORREF kAreaLabelColor = 12632256;
constexpr COLORREF kEquipmentLabelColor = 65280;
constexpr COLORREF kLineLabelColor = 0xFFFF;
constexpr COLORREF kDimensionLabelColor = 0xFFFF00;

} // namespace

// Sets the colour in every branch, so whatever the caller passed in is replaced. The font size
// starts from the label attributes, and only areas add to it: a size of 10 gives 12.
void CPlotPlanDoc::GetLabelStyle(const SK_Component* owner, COLORREF& color, int& fontSize) const
{
    fontSize = m_labelAttributes.fontSize;
    switch (GetItemKind(owner)) {
    case kPlotPlanItemArea:
        color = kAreaLabelColor;
        fontSize += kAreaLabelGrowth;
        break;
    case kPlotPlanItemComponent: color = kEquipmentLabelColor; break;
    case kPlotPlanItemLine: color = kLineLabelColor; break;
    case kPlotPlanItemDimLine: color = kDimensionLabelColor; break;
    default: color = kAreaLabelColor; break;
    }
}

// An item that already has a label id is left alone, so repeated calls make no second label. To
// renew a label, RemoveLabel must clear the id first.
void CPlotPlanDoc::AddLabel(SK_Component* shape, int)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record || record->GetLabelId())
        return;
    const CString name = GetItemName(shape).Left(kNameCapacity - 1);
    CString text;
    POINT stored{};
    bool hasPosition = false;
    switch (record->GetKind()) {
    case kPlotPlanItemArea:
        if (!m_labelAttributes.showAreaLabels)
            return;
        hasPosition = m_store.ReadAreaLabelPos(name.c_str(), stored) != 0;
        if (!m_store.ReadAreaDisplayName(name.c_str(), text))
            text.Empty();
        break;
    case kPlotPlanItemComponent:
        if (!m_labelAttributes.showEquipLabels)
            return;
        hasPosition = m_store.ReadEquipmentLabelPos(name.c_str(), stored) != 0;
        if (!m_store.ReadEquipmentDisplayName(name.c_str(), text))
            text.Empty();
        break;
    case kPlotPlanItemLine:
        if (!m_labelAttributes.showLineLabels)
            return;
        // A line shows its own name and has no stored position to read, so its label starts below
        // its bounds.
        text = name;
        break;
    default: return;
    }
    const CRect r = GetShapeBounds(shape);
    // The midpoint of a and b lies centred under the item. For bounds from 100 to 200 across with
    // the bottom at 80, the label is centred at (150,100).
    POINT a{r.left, r.bottom + kLabelGap};
    POINT b{r.right, r.bottom + kLabelGap};
    if (hasPosition) {
        // Stored positions are relative to the item's top left corner, the form in which
        // StoreOwnerLabelPosition writes them.
        const POINT c{r.left + stored.x, r.top + stored.y};
        a = POINT{c.x - kLabelHalfWidth, c.y};
        b = POINT{c.x + kLabelHalfWidth, c.y};
    }
    const COLORREF* color = shape->GetForegroundColor();
    // A missing display name still gives the item its label, a single blank.
    CreateLabel(text.IsEmpty() ? "" : text.c_str(), a, b, color ? *color : 0, shape);
}

// Makes the text shape and its record, ties the two together and notes the label id in the owner's
// record. Null text gives no label; without an owner the label gets owner id 0 and a zero offset.
SK_TextComp* CPlotPlanDoc::CreateLabel(const char* text, const POINT& a, const POINT& b, COLORREF color,
                                       SK_Component* owner)
{
    if (!text)
        return nullptr;
    CString labelText = text;
    labelText += " ";
    const PlotPlanItemId id = m_nextLabelId++;
    const POINT centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    int fontSize = 0;
    // This overwrites the colour passed in, so the owner's kind settles how the label looks.
    GetLabelStyle(owner, color, fontSize);
    COLORREF* cell = Catalog()->GetColor(GetRValue(color), GetGValue(color), GetBValue(color));
    CRect placed;
    SK_TextComp* label = CreateTextComponent(labelText.c_str(), centre, cell, fontSize, &placed);

    CItemInformation* ownerRecord = GetItemRecord(owner);
    if (ownerRecord)
        ownerRecord->SetLabelId(id);
    auto* record = new CLabelInformation;
    record->SetName(labelText.c_str());
    record->SetId(id);
    record->SetOwnerId(static_cast<PlotPlanItemId>(owner ? GetItemId(owner) : 0));
    // The offset is measured from where the text was really placed, not from the centre asked for,
    // so that PlaceLabel can restore the same distance later.
    const CPoint labelCentre = CentreOf(placed);
    record->SetCentre(labelCentre);
    const CPoint ownerCentre = owner ? CentreOf(GetShapeBounds(owner)) : labelCentre;
    record->SetOffset(POINT{labelCentre.x - ownerCentre.x, labelCentre.y - ownerCentre.y});
    // The list owns the record from here on and destroys it when the label is removed.
    m_items.Add(record);
    AttachLink(label, record);
    label->SetReshapeAllowed(0);
    PasteShape(label);
    label->HideHandles();
    return label;
}

void CPlotPlanDoc::RemoveLabel(SK_Component* shape)
{
    CItemInformation* record = GetItemRecord(shape);
    if (!record)
        return;
    DeleteLabel(record->GetLabelId());
    // Clearing the id lets AddLabel make a new label for the item.
    record->SetLabelId(0);
}

// Takes the label apart in order: the link between shape and record is cleared, the shape is
// deleted, and the record leaves the list last. Id 0 means there is no label.
void CPlotPlanDoc::DeleteLabel(PlotPlanItemId labelId)
{
    if (!labelId)
        return;
    if (SK_Component* label = ShapeOf(labelId)) {
        ClearLink(label);
        DeleteShape(label);
    }
    m_items.RemoveLabel(labelId);
}

void CPlotPlanDoc::PlaceLabelOf(SK_Component* shape)
{
    const CItemInformation* record = GetItemRecord(shape);
    SK_Component* label = record ? ShapeOf(record->GetLabelId()) : nullptr;
    // PlaceLabel uses the label's record without a check, so it is tested here.
    if (label && GetItemRecord(label))
        PlaceLabel(label, shape);
}

// The label's centre is the owner's centre plus the kept offset. The owner must already have its
// new bounds, since both this sum and the position written to the project are taken from them.
void CPlotPlanDoc::PlaceLabel(SK_Component* label, SK_Component* owner)
{
    CItemInformation* record = GetItemRecord(label);
    POINT offset{};
    record->GetOffset(offset);
    const CPoint ownerCentre = CentreOf(GetShapeBounds(owner));
    const POINT centre{ownerCentre.x + offset.x, ownerCentre.y + offset.y};
    record->SetCentre(centre);
    const CRect bounds = label->GetBounds();
    StoreOwnerLabelPosition(owner, centre);
    MoveFollower(label, CPoint(centre.x - bounds.Width() / 2, centre.y - bounds.Height() / 2));
}

void CPlotPlanDoc::StoreOwnerLabelPosition(SK_Component* owner, const POINT& centre)
{
    const int kind = GetItemKind(owner);
    // Only areas and equipment have a label position in the project; a moved line label keeps its
    // offset in its record alone.
    if (kind != kPlotPlanItemArea && kind != kPlotPlanItemComponent)
        return;
    const CRect r = GetShapeBounds(owner);
    // With the owner's corner at (100,50) and the label centred at (150,100), (50,50) is written,
    // and AddLabel adds the corner back on reading.
    const POINT position{centre.x - r.left, centre.y - r.top};
    const CString name = GetItemName(owner);
    if (kind == kPlotPlanItemArea)
        m_store.WriteAreaLabelPos(name.c_str(), position);
    else
        m_store.WriteEquipmentLabelPos(name.c_str(), position);
}

int CPlotPlanDoc::StoreLabelPosition(SK_Component* label)
{
    CItemInformation* record = GetItemRecord(label);
    if (!record || record->GetKind() != kPlotPlanItemLabel)
        return 0;
    const CPoint centre = CentreOf(label->GetBounds());
    POINT oldCentre{}, offset{};
    record->GetCentre(oldCentre);
    record->GetOffset(offset);
    // As with equipment, the offset takes up the distance the user moved the label, so the label
    // keeps its new place beside the owner when that moves.
    record->SetOffset(POINT{offset.x + centre.x - oldCentre.x, offset.y + centre.y - oldCentre.y});
    record->SetCentre(centre);
    if (SK_Component* owner = ShapeOf(record->GetOwnerId()))
        StoreOwnerLabelPosition(owner, centre);
    return 1;
}

void CPlotPlanDoc::SetLabelAttributes(const SLabelAttribsStruct& attributes)
{
    m_labelAttributes = attributes;
    MakeAllLabelsAgain();
}

// Labels of a kind that is now switched off are removed and not made again, because AddLabel
// returns early for them.
void CPlotPlanDoc::MakeAllLabelsAgain()
{
    SK_Composite* root = GetRoot();
    if (!root)
        return;
    // The owners are gathered first, since removing and adding labels changes the very list of
    // children being walked.
    std::vector<SK_Component*> owners;
    for (POSITION position = root->GetHeadPosition(); position;) {
        SK_Component* child = root->GetNext(position);
        const int kind = GetItemKind(child);
        if (kind == kPlotPlanItemArea || kind == kPlotPlanItemComponent || kind == kPlotPlanItemLine)
            owners.push_back(child);
    }
    for (SK_Component* owner : owners) {
        RemoveLabel(owner);
        AddLabel(owner);
    }
}
