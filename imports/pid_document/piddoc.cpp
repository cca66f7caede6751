#include "imports/pid_document/piddoc.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CPIDDoc, CDocument)
IMPLEMENT_DYNCREATE(CPIDChildFrm, CFrameWnd)
IMPLEMENT_DYNCREATE(CPIDView, CView)

namespace {

std::vector<CPIDDoc*>& OpenDocuments()
{
    static std::vector<CPIDDoc*> documents;
    return documents;
}

} // namespace

CPIDDoc::CPIDDoc()
{
    OpenDocuments().push_back(this);
}

CPIDDoc::~CPIDDoc()
{
    auto& documents = OpenDocuments();
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
}

CPIDDoc* CPIDDoc::FirstOpen()
{
    return OpenDocuments().empty() ? nullptr : OpenDocuments().front();
}
