#include "imports/grid_spec/gridspec_docs.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using DocumentCloser = std::function<int(int flag)>;

// Each open document with what ends its window (nothing for a document without one).
std::unordered_map<std::string, DocumentCloser>& OpenDocuments()
{
    static std::unordered_map<std::string, DocumentCloser> documents;
    return documents;
}

// How the window of an open document is brought forward, where its opener said.
std::unordered_map<std::string, std::function<void()>>& DocumentActivations()
{
    static std::unordered_map<std::string, std::function<void()>> activations;
    return activations;
}

int g_unnamedDocuments = 0;

// Closes one document: it is forgotten before its window ends (the window's own end forgets it
// too), and noted again when its window refused.
int CloseDocument(const std::string& name, int flag)
{
    const auto found = OpenDocuments().find(name);
    if (found == OpenDocuments().end())
        return 0;
    DocumentCloser close = std::move(found->second);
    OpenDocuments().erase(found);
    if (!close || close(flag)) {
        DocumentActivations().erase(name);
        return 1;
    }
    OpenDocuments().emplace(name, std::move(close));
    return 0;
}

} // namespace

int OpenGXGridSpecDoc(const char* name)
{
    return OpenGXGridSpecDocAsking(name, {});
}

int OpenGXGridSpecDocWindow(const char* name, std::function<void()> close)
{
    DocumentCloser closer;
    if (close)
        closer = [close = std::move(close)](int) {
            close();
            return 1;
        };
    return OpenGXGridSpecDocAsking(name, std::move(closer));
}

int OpenGXGridSpecDocAsking(const char* name, std::function<int(int flag)> close)
{
    return name && *name && OpenDocuments().emplace(name, std::move(close)).second ? 1 : 0;
}

void ForgetGXGridSpecDoc(const char* name)
{
    if (!name)
        return;
    OpenDocuments().erase(name);
    DocumentActivations().erase(name);
}

int CloseAllOpenedGXGridSpecDocs(int flag)
{
    std::vector<std::string> names;
    for (const auto& document : OpenDocuments())
        names.push_back(document.first);
    int allClosed = 1;
    for (const std::string& name : names)
        if (OpenDocuments().count(name) && !CloseDocument(name, flag))
            allClosed = 0;
    return allClosed;
}

int CloseGXGridSpecDoc(const char* name, int flag)
{
    return name ? CloseDocument(name, flag) : 0;
}

int IsGXGridSpecDocOpened(const char* name)
{
    return name && OpenDocuments().count(name) ? 1 : 0;
}

void SetGXGridSpecDocActivation(const char* name, std::function<void()> activate)
{
    if (IsGXGridSpecDocOpened(name) && activate)
        DocumentActivations()[name] = std::move(activate);
}

int GXGridSpecActivateDocument(const char* name)
{
    if (!IsGXGridSpecDocOpened(name))
        return 0;
    const auto found = DocumentActivations().find(name);
    if (found == DocumentActivations().end())
        return 0;
    // A copy: bringing the window forward may end up closing documents.
    const std::function<void()> activate = found->second;
    activate();
    return 1;
}

int GetOpenDocumentsCount()
{
    return static_cast<int>(OpenDocuments().size()) + g_unnamedDocuments;
}

void NoteUnnamedDocument(int change)
{
    g_unnamedDocuments += change;
}
