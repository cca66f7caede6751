/*
 * Runs an edit by handing the action to each listed component from head to tail, and undoes it
 * from tail to head, updating the working document afterwards. Components park their undo state in
 * the action's record map and look it up again by address. The list is given by the caller or
 * filled from the view's selection; once it exists, undo and redo use it and not the current
 * selection. CopyTo carries view, records and list over to a clone.
 */
#include "diagram/ACTION.h"

#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKVIEW.h"
#include "diagram/SLCTION.h"

#include <cstring>

IMPLEMENT_DYNCREATE(SK_Action, CObject)
IMPLEMENT_DYNCREATE(SK_DirtyAct, SK_Action)

SK_GSData::SK_GSData(const SK_Graphic* graphic) : m_state(std::make_unique<SK_FullGraphic>(graphic)) {}

// Defined here, where SK_Graphic is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
SK_GSData::~SK_GSData() = default;

SK_MobilityData::SK_MobilityData(int mobility, const SK_Graphic* graphic)
    : m_mobility(mobility), m_state(std::make_unique<SK_FullGraphic>(graphic))
{
}

SK_MobilityData::~SK_MobilityData() = default;

void* sk_memory_copy(const void* source, void* destination, unsigned length)
{
    // A length of 0 skips the call, so null pointers are then harmless; memmove also allows the
    // two ranges to overlap.
    if (length != 0)
        std::memmove(destination, source, length);
    return destination;
}

// Takes ownership of the list, so the caller must not delete it.
SK_Action::SK_Action(SK_View* view, SK_CompList* components) : m_view(view), m_components(components) {}

SK_Action::~SK_Action() = default;

std::unique_ptr<SK_CompList> SK_Action::SetCompList(SK_CompList* list)
{
    // The old list is moved out first, since reset would otherwise delete it. The new list must
    // not be the one already held, or it would have two owners.
    std::unique_ptr<SK_CompList> previous = std::move(m_components);
    m_components.reset(list);
    return previous;
}

namespace {
SK_Selection* SelectionOf(SK_View* view) { return view ? view->GetSelection() : nullptr; }
} // namespace

void SK_Action::TakeSelection()
{
    // With HasEffect as defined here, only an action without a list gets past this test: an empty
    // list answers FALSE and a filled one fails the second condition.
    if (!HasEffect() || (m_components && !m_components->IsEmpty()))
        return;
    if (!m_components)
        m_components = std::make_unique<SK_CompList>();
    m_components->Assign(SelectionOf(m_view));
}

void SK_Action::Execute()
{
    SK_Selection* selection = SelectionOf(m_view);
    const bool selectionEmpty = !selection || selection->IsEmpty();
    if (selectionEmpty && (!m_components || m_components->IsEmpty()))
        return;
    // An existing list is used as it stands, even when it is empty and the selection is not.
    if (!m_components) {
        m_components = std::make_unique<SK_CompList>();
        m_components->Assign(selection);
    }
    // The position moves on before Interpret runs on the component just fetched.
    for (POSITION pos = m_components->GetHeadPosition(); pos;)
        m_components->GetNextComponent(pos)->Interpret(this);
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}

void SK_Action::Unexecute()
{
    if (!m_components)
        return;
    // Undo goes backwards, so a component that was changed after another is restored before it.
    for (POSITION pos = m_components->GetTailPosition(); pos;)
        m_components->GetPrevComponent(pos)->Uninterpret(this);
    if (SK_Document* document = GetWorkingDocument())
        document->UpdateAll();
}

// FALSE only for an empty list or, without a list, for a view whose selection is empty. An action
// with neither list nor view answers TRUE.
BOOL SK_Action::HasEffect()
{
    if (m_components)
        return !m_components->IsEmpty();
    SK_Selection* selection = SelectionOf(m_view);
    return (m_view && selection && selection->IsEmpty()) ? FALSE : TRUE;
}

void SK_Action::SetData(SK_Component* component, SK_ActData* record)
{
    // Component records and keyed records share one map, so one address holds one record.
    // Replacing it deletes the old one, and pointers from an earlier GetData then dangle.
    m_records[component].reset(record);
}

SK_ActData* SK_Action::GetData(SK_Component* component) const { return GetKeyedData(component); }

void SK_Action::SetKeyedData(const void* key, SK_ActData* record) { m_records[key].reset(record); }

SK_ActData* SK_Action::GetKeyedData(const void* key) const
{
    const auto found = m_records.find(key);
    return found == m_records.end() ? nullptr : found->second.get();
}

BOOL SK_Action::Log()
{
    SK_Document* document = m_view ? m_view->GetDocument() : nullptr;
    if (!document || !document->GetGlobal())
        return FALSE;
    return document->GetGlobal()->Log(this);
}

void SK_Action::CopyTo(SK_Action* other) const
{
    // Copying onto itself must stop here, because clearing the target's records would destroy the
    // source's.
    if (!other || other == this)
        return;
    other->SetView(m_view);
    other->m_records.clear();
    // The keys stay the same addresses, which fits the duplicated list of the same components:
    // each finds its own record in the copy.
    for (const auto& [component, record] : m_records)
        if (record)
            other->m_records[component].reset(record->Copy());
    (void)other->SetCompList(DuplicateComponents());
}

SK_CompList* SK_Action::DuplicateComponents() const { return m_components ? m_components->Duplicate() : nullptr; }

SK_CompList* SK_Action::CloneComponents() const { return m_components ? m_components->CloneAll() : nullptr; }

SK_Document* SK_Action::GetWorkingDocument() const
{
    // A view decides alone: if it has no document the answer is null, without trying the
    // components.
    if (m_view)
        return m_view->GetDocument();
    if (m_components && !m_components->IsEmpty())
        return m_components->GetHeadComponent()->GetDocument();
    return nullptr;
}

void SK_DirtyAct::Execute()
{
    if (GetView() && GetView()->GetDocument())
        GetView()->GetDocument()->SetModifiedFlag(TRUE);
}

void SK_DirtyAct::Unexecute()
{
    if (GetView() && GetView()->GetDocument())
        GetView()->GetDocument()->SetModifiedFlag(FALSE);
}

SK_Action* SK_DirtyAct::Clone() { return CloneAs<SK_DirtyAct>(); }
