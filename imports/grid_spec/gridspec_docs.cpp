#include "imports/grid_spec/gridspec_docs.h"

#include <string>
#include <unordered_set>

namespace {

std::unordered_set<std::string>& OpenDocuments()
{
    static std::unordered_set<std::string> documents;
    return documents;
}

int g_unnamedDocuments = 0;

} // namespace

int OpenGXGridSpecDoc(const char* name)
{
    return name && *name && OpenDocuments().insert(name).second ? 1 : 0;
}

int CloseAllOpenedGXGridSpecDocs(int)
{
    OpenDocuments().clear();
    return 1;
}

int CloseGXGridSpecDoc(const char* name, int)
{
    return name && OpenDocuments().erase(name) ? 1 : 0;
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
