// The automation entry object: a client makes one through the class factory, initialises it for
// the product "ZOV" and opens, creates, deletes and lists projects through it. Each member has an
// early-bound form (an HRESULT, failures with the thread's error object) and is reachable by name
// through Invoke.
#pragma once

#include "automation/coservercall.h"

class CCoApplication : public CCoServerObject
{
public:
    // A new object with one reference, holding an application lock until it dies.
    static CCoApplication* Create();

    HRESULT put_Show(VARIANT_BOOL show);
    HRESULT get_Show(VARIANT_BOOL* show);
    HRESULT Initialize(BSTR productName, VARIANT_BOOL* result);
    HRESULT OpenProject(BSTR archive, BSTR project, BSTR scenario, IDispatch** projectObject);
    HRESULT NewProject(BSTR archive, BSTR project, BSTR scenario, std::int16_t unitsOfMeasure, VARIANT_BOOL fromTemplate,
                       BSTR templateFolder, BSTR optionalInfo, VARIANT_BOOL overwrite, IDispatch** projectObject);
    HRESULT GetCurrentProject(IDispatch** projectObject);
    HRESULT GetTemplates(VARIANT* templates);
    HRESULT GetArchives(VARIANT* archives);
    HRESULT DeleteProject(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL* result);
    HRESULT GetMaterials(VARIANT* materials);

    int IsInitialized() const { return m_initialized; }

private:
    CCoApplication();
    ~CCoApplication() override;
    HRESULT Early(const std::function<void()>& body);
    void RequireInitialized() const;
    void ReturnList(DispatchCall& call, const std::vector<CString>& list) const;

    void DoShow(VARIANT_BOOL show);
    VARIANT_BOOL DoGetShow() const;
    void DoInitialize(BSTR productName);
    IDispatch* DoOpenProject(BSTR archive, BSTR project, BSTR scenario);
    IDispatch* DoNewProject(BSTR archive, BSTR project, BSTR scenario, std::int16_t units, VARIANT_BOOL fromTemplate,
                            BSTR templateFolder, BSTR optionalInfo, VARIANT_BOOL overwrite);
    IDispatch* DoGetCurrentProject();
    void DoDeleteProject(BSTR archive, BSTR project, BSTR scenario);

    int m_initialized = 0;
};

// The archive folders of the per-user registry: "ProjectArchiveDir" first, then the
// "ProjectArchiveAlt" values in enumeration order; empty when a key or value is missing.
std::vector<CString> CoServerArchiveFolders();
