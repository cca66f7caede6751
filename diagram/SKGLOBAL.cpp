/*
 * Keeps undo and redo as two action lists per root, held in a map keyed by the root's pointer. Log
 * puts a new action at the head of the done list, and Undo and Redo carry actions between the
 * heads of the two lists. Since destroying an action can lead back into these histories, entries
 * are taken out of their list or map before they are deleted.
 */
#include "diagram/SKGLOBAL.h"

#include "diagram/ACTION.h"
#include "diagram/CATALOG.h"
#include "diagram/COMP.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

#include <iterator>

SK_History::SK_History(SK_Component* root) : m_root(root) {}

SK_History::~SK_History()
{
    // Actions may own components whose destructors look for histories again: empty the lists
    // before the actions are deleted.
    SK_ActionList done = std::move(m_done);
    SK_ActionList undone = std::move(m_undone);
    SK_Global::DeleteFrom(done, 0);
    SK_Global::DeleteFrom(undone, 0);
}

SK_Global::SK_Global(SK_Catalog* catalog) : m_catalog(catalog) {}

SK_Global::~SK_Global()
{
    // The histories go while the catalog still exists, so components owned by their actions can
    // still reach it as they are destroyed.
    ClearHistory(nullptr);
    m_catalog.reset();
}

SK_History& SK_Global::HistoryOf(SK_Component* root)
{
    // The key is the pointer as given, with no climb to the top-level ancestor. Log files under
    // that ancestor, so Undo, Redo and the GetLast methods find its actions only when handed the
    // ancestor itself.
    auto& history = m_histories[root];
    if (!history)
        history = std::make_unique<SK_History>(root);
    return *history;
}

void SK_Global::GetLists(SK_Component* root, SK_ActionList*& done, SK_ActionList*& undone)
{
    SK_History& history = HistoryOf(root);
    done = &history.GetDone();
    undone = &history.GetUndone();
}

bool SK_Global::Log(SK_Action* action)
{
    // Ownership passes only at the insertion into the done list; after false the action still
    // belongs to the caller.
    if (!action || !action->HasEffect() || !action->GetView())
        return false;
    SK_View* view = action->GetView();
    SK_Composite* viewRoot = view->GetRoot();
    if (!viewRoot)
        return false;
    SK_ActionList* done;
    SK_ActionList* undone;
    GetLists(viewRoot->GetRoot(), done, undone);
    DeleteFrom(*undone, 0);
    if (IsDocumentClean(view->GetDocument())) {
        // Executed directly and not logged, so marking the document adds no undo step.
        SK_DirtyAct dirty(view);
        dirty.Execute();
    }
    done->emplace_front(action);
    // With a depth of 20, indexes 0 to 20 stay and a 22nd action, at index 21, is deleted.
    DeleteFrom(*done, m_depth + 1);
    return true;
}

namespace {
// Moves up to count actions from the head of one list to the head of the other, letting each
// undo or redo itself first.
template <typename Step>
void MoveHeads(SK_ActionList& from, SK_ActionList& to, int count, Step step)
{
    for (int i = 0; i < count && !from.empty(); ++i) {
        // The action runs while still at the head of its old list. With C, B, A done (newest
        // first), undoing two leaves A done and B, C undone, so the next redo runs B.
        step(*from.front());
        to.splice(to.begin(), from, from.begin());
    }
}
} // namespace

void SK_Global::Undo(SK_Component* root, int count)
{
    SK_History& history = HistoryOf(root);
    MoveHeads(history.GetDone(), history.GetUndone(), count, [](SK_Action& a) { a.Unexecute(); });
}

void SK_Global::Redo(SK_Component* root, int count)
{
    SK_History& history = HistoryOf(root);
    MoveHeads(history.GetUndone(), history.GetDone(), count, [](SK_Action& a) { a.Execute(); });
}

void SK_Global::ClearHistory(SK_Component* root)
{
    if (root) {
        const auto found = m_histories.find(root->GetRoot());
        if (found == m_histories.end())
            return;
        std::unique_ptr<SK_History> history = std::move(found->second);
        m_histories.erase(found);
        return;   // the history and its actions go here, after the map no longer lists it
    }
    // The first entry is looked up afresh each time, because deleting a history may change the map
    // and invalidate an iterator.
    while (!m_histories.empty()) {
        std::unique_ptr<SK_History> history = std::move(m_histories.begin()->second);
        m_histories.erase(m_histories.begin());
    }
}

void SK_Global::DeleteFrom(SK_ActionList& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    SK_ActionList removed;
    removed.splice(removed.begin(), list, std::next(list.begin(), index), list.end());
    // Deleted head first, after they left the list.
    while (!removed.empty())
        removed.pop_front();
}

SK_Action* SK_Global::GetLastDone(SK_Component* root)
{
    SK_History& history = HistoryOf(root);
    return history.GetDone().empty() ? nullptr : history.GetDone().front().get();
}

SK_Action* SK_Global::GetLastUndone(SK_Component* root)
{
    SK_History& history = HistoryOf(root);
    return history.GetUndone().empty() ? nullptr : history.GetUndone().front().get();
}

bool SK_Global::IsDocumentClean(SK_Document* document) { return !document || !document->IsModified(); }
