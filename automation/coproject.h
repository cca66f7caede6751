// The automation object of one project scenario. It only remembers names: the project itself is
// the one the controller holds open, and most members first check that the names still name it.
#pragma once

#include "automation/coservercall.h"

#include <string>
#include <vector>

class ZovShell;

class CCoProject : public CCoServerObject
{
public:
    // A new object with one reference for the names, holding an application lock until it dies.
    static CCoProject* Create(const char* archive, const char* project, const char* scenario, ZovShell* shell);

    HRESULT get_Archive(BSTR* archive);
    HRESULT get_Project(BSTR* project);
    HRESULT get_Scenario(BSTR* scenario);
    HRESULT put_OptionalInfo(BSTR text);
    HRESULT get_OptionalInfo(BSTR* text);
    HRESULT Evaluate(BSTR xsltFile, BSTR resultFile, VARIANT_BOOL* result);
    HRESULT Save(VARIANT_BOOL* result);
    HRESULT SaveAs(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL overwrite, VARIANT_BOOL* result);
    HRESULT LoadSimulatorData(BSTR simulatorFile, VARIANT blocks, BSTR materialType, VARIANT_BOOL* result);
    HRESULT Close(VARIANT_BOOL* result);
    HRESULT EditVelmarComponent(BSTR component, VARIANT_BOOL* result);

    // Stores the text and, on the open project, in its "PROJ" object file; never fails.
    void SetOptionalInfo(const char* text);
    CString GetOptionalInfo();
    const std::vector<CString>& Blocks() const { return m_blocks; }

private:
    CCoProject(const char* archive, const char* project, const char* scenario, ZovShell* shell);
    ~CCoProject() override;
    HRESULT Early(const std::function<void()>& body);
    int CheckOpen() const;
    void RequireOpen() const;
    const char* ArchiveOrNull() const { return m_archive.IsEmpty() ? nullptr : m_archive.c_str(); }
    std::string ProjectObjectFile() const;

    void DoEvaluate(BSTR xsltFile, BSTR resultFile);
    [[noreturn]] static void RaiseEvaluationFailed(const std::string& reasons);
    void DoSave();
    void DoSaveAs(BSTR archive, BSTR project, BSTR scenario, VARIANT_BOOL overwrite);
    void DoLoadSimulatorData(BSTR simulatorFile, const VARIANT& blocks, BSTR materialType);
    VARIANT_BOOL DoClose();
    void DoEditComponent(BSTR component);

    ZovShell* m_shell;
    CString m_archive;
    CString m_project;
    CString m_scenario;
    CString m_optionalInfo = "__empty";
    std::vector<CString> m_blocks;
    CString m_materialType;
};
