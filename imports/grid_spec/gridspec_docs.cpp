#include "imports/grid_spec/gridspec_docs.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Each open document with what ends its window (nothing for a document without one).
std::unordered_map<std::string, std::function<void()>>& OpenDocuments()
{
    static std::unordered_map<std::string, std::function<void()>> documents;
    return documents;
}

int g_unnamedDocuments = 0;

} // namespace

int OpenGXGridSpecDoc(const char* name)
{
    return OpenGXGridSpecDocWindow(name, {});
}

int OpenGXGridSpecDocWindow(const char* name, std::function<void()> close)
{
    return name && *name && OpenDocuments().emplace(name, std::move(close)).second ? 1 : 0;
}

void ForgetGXGridSpecDoc(const char* name)
{
    if (name)
        OpenDocuments().erase(name);
}

int CloseAllOpenedGXGridSpecDocs(int)
{
    std::vector<std::function<void()>> closers;
    for (auto& [name, close] : OpenDocuments())
        if (close)
            closers.push_back(std::move(close));
    OpenDocuments().clear();
    for (const std::function<void()>& close : closers)
        close();
    return 1;
}

int CloseGXGridSpecDoc(const char* name, int)
{
    const auto found = name ? OpenDocuments().find(name) : OpenDocuments().end();
    if (found == OpenDocuments().end())
        return 0;
    const std::function<void()> close = std::move(found->second);
    OpenDocuments().erase(found);
    if (close)
        close();
    return 1;
}

int IsGXGridSpecDocOpened(const char* name)
{
    return name && OpenDocuments().count(name) ? 1 : 0;
}

int GetOpenDocumentsCount()
{
    return static_cast<int>(OpenDocuments().size()) + g_unnamedDocuments;
}

void NoteUnnamedDocument(int change)
{
    g_unnamedDocuments += change;
}
