// Which entries of a section's context menu an item offers: decided by the section and the
// item's kind alone.
#include "basis/gentree.h"
#include "basis/zovtreeview.h"
#include "controller/basissection.h"
#include "platform/menu.h"
#include "resources/resource_ids.h"

#include <vector>

namespace {

using namespace resources;

// The kinds the menu table tells apart. Units and their sub-units share Unit here, and the three
// center classes share Center; EnableMenuFor makes the one distinction between units that the
// table cannot.
enum class ItemKind { Root, Contractor, Line, Main, Unit, OperatorCenter, Center, PanelBoard, Conset, Other };

// An item without a parent is Root whatever its record. The others are matched by class against
// the table, and those without a record or with an unlisted class, such as links, become Other.
ItemKind KindOf(const CTreeCtrl& tree, HTREEITEM item)
{
    if (!tree.GetParentItem(item))
        return ItemKind::Root;
    const CGenTree* record = RecordOf(tree, item);
    const struct
    {
        const CRuntimeClass* recordClass;
        ItemKind kind;
    } kinds[] = {
        {RUNTIME_CLASS(CContractor), ItemKind::Contractor},
        {RUNTIME_CLASS(CPDTransmissionLine), ItemKind::Line},
        {RUNTIME_CLASS(CPDMainSubstation), ItemKind::Main},
        {RUNTIME_CLASS(CPDUnitSubstation), ItemKind::Unit},
        {RUNTIME_CLASS(CPCOpsCenter), ItemKind::OperatorCenter},
        {RUNTIME_CLASS(CPCCtlCenter), ItemKind::Center},
        {RUNTIME_CLASS(CPCPLCCenter), ItemKind::Center},
        {RUNTIME_CLASS(CPCSPCCenter), ItemKind::Center},
        {RUNTIME_CLASS(CPBLightingPanelBoard), ItemKind::PanelBoard},
        {RUNTIME_CLASS(CConset), ItemKind::Conset},
    };
    // IsKindOf also accepts derived classes and the first match wins, so a class derived from a
    // listed one must stand before its base to get a kind of its own.
    for (const auto& entry : kinds)
        if (record && record->IsKindOf(entry.recordClass))
            return entry.kind;
    return ItemKind::Other;
}

// What each section offers each kind; a kind a section does not name counts as "other".
struct Offer
{
    BasisSection section;
    ItemKind kind;
    // An empty list is an answer in itself: the menu stays wholly grayed. Leaving the row out
    // would give the kind the section's Other commands instead, so the contractors' root would be
    // offered unlinking.
    std::vector<UINT> commands;
};

// Built once on the first call and never changed, so the pointers OfferFor returns into it stay
// valid.
const std::vector<Offer>& Offers()
{
    static const std::vector<Offer> offers = {
        {BasisSection::Contractors, ItemKind::Root, {}},
        {BasisSection::Contractors, ItemKind::Contractor,
         {ID_ADD_CONTRACTOR, ID_LINK_CONSTRUCTION_WORKFORCE, ID_LINK_ENGINEERING_WORKFORCE, ID_CONTRACTOR_EDIT,
          ID_CONTRACTOR_DELETE}},
        {BasisSection::Contractors, ItemKind::Other, {ID_CONTRACTOR_UNLINK}},
        {BasisSection::PowerDistribution, ItemKind::Root,
         {ID_ADD_TRANSMISSION_LINE, ID_ADD_MAIN_SUBSTATION, ID_ADD_UNIT_SUBSTATION}},
        {BasisSection::PowerDistribution, ItemKind::Line,
         {ID_ADD_MAIN_SUBSTATION, ID_ADD_UNIT_SUBSTATION, ID_PD_EDIT, ID_PD_DELETE}},
        {BasisSection::PowerDistribution, ItemKind::Main, {ID_ADD_UNIT_SUBSTATION, ID_PD_EDIT, ID_PD_DELETE}},
        {BasisSection::PowerDistribution, ItemKind::Unit,
         {ID_PD_LINK_AREA, ID_PD_LINK_CONTROL_SYSTEM, ID_PD_EDIT, ID_PD_DELETE}},
        {BasisSection::PowerDistribution, ItemKind::Other, {ID_PD_UNLINK}},
        {BasisSection::ProcessControl, ItemKind::Root,
         {ID_ADD_OPERATOR_CENTER, ID_ADD_CONTROL_CENTER, ID_ADD_PLC_CENTER, ID_ADD_SPC_CENTER}},
        {BasisSection::ProcessControl, ItemKind::OperatorCenter,
         {ID_ADD_CONTROL_CENTER, ID_ADD_PLC_CENTER, ID_ADD_SPC_CENTER, ID_PC_EDIT, ID_PC_DELETE}},
        {BasisSection::ProcessControl, ItemKind::Center, {ID_PC_LINK_AREA, ID_PC_EDIT, ID_PC_DELETE}},
        {BasisSection::ProcessControl, ItemKind::Other, {ID_PC_UNLINK}},
        {BasisSection::ContractsScope, ItemKind::Root, {ID_ADD_CONSET}},
        {BasisSection::ContractsScope, ItemKind::Conset,
         {ID_CONSET_LINK_AREA, ID_CONSET_LINK_POWER_DISTRIBUTION, ID_CONSET_LINK_PROCESS_CONTROL, ID_CONSET_DELETE,
          ID_CONSET_EDIT}},
        {BasisSection::ContractsScope, ItemKind::Other, {ID_CONSET_UNLINK}},
        {BasisSection::PanelBoards, ItemKind::Root, {}},
        {BasisSection::PanelBoards, ItemKind::PanelBoard, {ID_PB_LINK_AREA, ID_PB_EDIT, ID_PB_DELETE}},
        {BasisSection::PanelBoards, ItemKind::Unit, {ID_ADD_LIGHTING_PANEL_BOARD}},
        {BasisSection::PanelBoards, ItemKind::Other, {ID_PB_UNLINK}},
    };
    return offers;
}

// An exact match returns at once, while the Other row is only remembered until the section's rows
// are through. A link under a unit substation thus gets ID_PD_UNLINK. A section without rows, such
// as None, gives null.
const Offer* OfferFor(BasisSection section, ItemKind kind)
{
    const Offer* other = nullptr;
    for (const Offer& offer : Offers()) {
        if (offer.section != section)
            continue;
        if (offer.kind == kind)
            return &offer;
        if (offer.kind == ItemKind::Other)
            other = &offer;
    }
    return other;
}

} // namespace

// Grays the whole menu first and then enables what the table offers, so no state is carried over
// from the item the menu was last prepared for.
void CZOVTreeView::EnableMenuFor(CMenu& menu, HTREEITEM item) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    const UINT count = menu.GetMenuItemCount();
    // GetMenuItemCount returns -1 on failure, which as an unsigned count would be huge; the first
    // condition keeps the loop from starting.
    for (UINT position = 0; count != static_cast<UINT>(-1) && position < count; ++position)
        menu.EnableMenuItem(position, MF_BYPOSITION | MF_GRAYED);
    const BasisSection section = CurrentBasisSection();
    const ItemKind kind = KindOf(tree, item);
    const Offer* offer = OfferFor(section, kind);
    if (!offer)
        return;
    // These go by command, not position, so the order of the menu's entries does not matter. A
    // command the menu lacks is passed over.
    for (UINT command : offer->commands)
        menu.EnableMenuItem(command, MF_BYCOMMAND | MF_ENABLED);
    // Only a unit substation, not one of its subordinate units, takes another unit below it.
    const CGenTree* record = RecordOf(tree, item);
    // The last digit of the number is the subordinate number: 120 is a unit and gets the command,
    // 123 is a sub-unit and does not.
    if (section == BasisSection::PowerDistribution && kind == ItemKind::Unit && record && record->number % 10 == 0)
        menu.EnableMenuItem(ID_ADD_UNIT_SUBSTATION, MF_BYCOMMAND | MF_ENABLED);
}
