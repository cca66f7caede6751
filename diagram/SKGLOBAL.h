// SK_Global: per document, the document's own catalog and the undo histories of its roots.
// SK_History: the done and undone actions of one root; the head of each list is the newest.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

class SK_Action;
class SK_Catalog;
class SK_Component;
class SK_Document;

using SK_ActionList = std::list<std::unique_ptr<SK_Action>>;

class SK_History
{
public:
    explicit SK_History(SK_Component* root);
    ~SK_History();

    SK_Component* GetRoot() const { return m_root; }
    SK_ActionList& GetDone() { return m_done; }
    SK_ActionList& GetUndone() { return m_undone; }

private:
    SK_Component* m_root;
    SK_ActionList m_done;
    SK_ActionList m_undone;
};

class SK_Global
{
public:
    // Takes ownership of the catalog.
    explicit SK_Global(SK_Catalog* catalog);
    virtual ~SK_Global();
    SK_Global(const SK_Global&) = delete;
    SK_Global& operator=(const SK_Global&) = delete;

    SK_Catalog* GetCatalog() const { return m_catalog.get(); }
    // The root's two lists; its history is made when missing.
    void GetLists(SK_Component* root, SK_ActionList*& done, SK_ActionList*& undone);

    // Files an action that had an effect at the head of its root's done list, ending all
    // redo and keeping the newest depth + 1 actions. Answers TRUE when it took the action.
    bool Log(SK_Action* action);
    void Undo(SK_Component* root, int count);
    void Redo(SK_Component* root, int count);
    // Deletes the history of the root's top-level ancestor, or every history for null.
    void ClearHistory(SK_Component* root);
    // Deletes every element from index on.
    static void DeleteFrom(SK_ActionList& list, int index);
    SK_Action* GetLastDone(SK_Component* root);
    SK_Action* GetLastUndone(SK_Component* root);
    static bool IsDocumentClean(SK_Document* document);
    int GetDepth() const { return m_depth; }

private:
    SK_History& HistoryOf(SK_Component* root);

    std::unique_ptr<SK_Catalog> m_catalog;
    std::unordered_map<SK_Component*, std::unique_ptr<SK_History>> m_histories;
    int m_depth = 20;
};
