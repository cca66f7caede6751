// Document templates, the application's list of them and the OLE template server record.
#include "platform/doctemplate.h"

#include "platform/msgbox.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    const std::string& text = m_strDocStrings.str();
    std::size_t start = 0;
    for (int field = 0; field < static_cast<int>(index); ++field) {
        const std::size_t lineBreak = text.find('\n', start);
        if (lineBreak == std::string::npos)
            return FALSE;
        start = lineBreak + 1;
    }
    const std::size_t end = text.find('\n', start);
    rString = CString(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    return !rString.IsEmpty();
}

void CDocTemplate::SetServerInfo(UINT nIDOleEmbedding, UINT nIDOleInPlaceServer, CRuntimeClass* pOleFrameClass,
                                 CRuntimeClass* pOleViewClass)
{
    m_nIDServerResource = nIDOleEmbedding;
    m_nIDServerInPlaceResource = nIDOleInPlaceServer;
    m_pOleFrameClass = pOleFrameClass;
    m_pOleViewClass = pOleViewClass;
}

CDocManager::CDocManager() = default;
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

// A position is the index of the next template plus one, so that null ends the walk.
POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    if (!pos || index >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templates[index].get();
}

void COleTemplateServer::ConnectTemplate(const char* clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    m_strClsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    if (pDocTemplate)
        pDocTemplate->m_pAttachedFactory = this;
}
