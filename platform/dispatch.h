// Dispatch objects: reference-counted automation objects whose members are found by name
// (GetIDsOfNames, without regard to case, ids in member order from 1) and called through
// Invoke with VARIANT arguments; the dispatch exception that a member raises with its code and
// text; the calling thread's error object; and the early-bound form of a call, whose failure is
// an HRESULT with the error object set.
#pragma once

#include "platform/cexception.h"
#include "platform/oleauto.h"

#include <functional>
#include <string>
#include <vector>

using DISPID = std::int32_t;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;

enum : WORD
{
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
};

// An interface identifier: its name (this layer keeps no GUIDs); empty for none.
struct IID
{
    std::string name;
    bool operator==(const IID&) const = default;
};

// Arguments in reverse order (the last parameter first), as callers of Invoke pass them.
struct DISPPARAMS
{
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

struct EXCEPINFO
{
    WORD wCode = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    DWORD dwHelpContext = 0;
    SCODE scode = 0;
};
// Frees the strings of an exception record.
void ClearExcepInfo(EXCEPINFO& info);

class IDispatch
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The object for the interface with a reference added, or E_NOINTERFACE.
    virtual HRESULT QueryInterface(const IID& iid, IDispatch** object) = 0;
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                           UINT* argumentError) = 0;
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;

protected:
    virtual ~IDispatch() = default;
};

// The error object of the calling thread.
struct CErrorInfo
{
    IID guid;
    CString description;
    CString source;
    DWORD helpContext = 0;
};
void SetErrorInfo(const CErrorInfo* info);
// Takes the thread's error object (0 when there is none) and clears it.
int GetErrorInfo(CErrorInfo& info);

// The exception a member raises to fail with its code and text.
class COleDispatchException : public CException
{
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(WORD code, const char* description, UINT helpContext);
    CString GetMessageText() const override { return m_strDescription; }

    WORD m_wCode = 0;
    CString m_strDescription;
    UINT m_dwHelpContext = 0;
};
[[noreturn]] void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT helpContext = 0);

// The HRESULT of an early-bound call that raised the code: severity error, facility interface.
constexpr HRESULT CodeHResult(WORD code)
{
    return static_cast<HRESULT>(0x80040200u + code);
}

// Runs an early-bound member: a dispatch exception becomes CodeHResult with an error object for
// the interface; a memory exception E_OUTOFMEMORY and any other exception E_UNEXPECTED, each
// with an error object of no interface.
HRESULT CallEarlyBound(const IID& iid, const std::function<void()>& body);

// One call through Invoke: typed views of the arguments (first parameter at 0) and the result.
// A wrong type or a missing argument raises a type mismatch that Invoke answers.
class DispatchCall
{
public:
    DispatchCall(DISPPARAMS* params, VARIANT* result, WORD flags);
    UINT Count() const;
    // A string argument (VT_BSTR or a reference to one); may be null.
    BSTR String(UINT index) const;
    std::int16_t Short(UINT index) const;
    VARIANT_BOOL Bool(UINT index) const;
    VARIANT* Variant(UINT index) const;
    bool IsPut() const { return (m_flags & DISPATCH_PROPERTYPUT) != 0; }
    // The value a put assigns.
    VARIANT* PutValue() const;
    void ReturnBool(VARIANT_BOOL value);
    void ReturnString(BSTR owned);
    void ReturnObject(IDispatch* owned);
    // The place for an out VARIANT; null when the caller wants no result.
    VARIANT* Result() const { return m_result; }

private:
    VARIANT* At(UINT index) const;
    DISPPARAMS* m_params;
    VARIANT* m_result;
    WORD m_flags;
};

// Base of the automation objects: reference counting, the member table behind GetIDsOfNames
// and Invoke, and the interfaces the object answers. An object deletes itself at its last
// Release.
class CDispatchObject : public IDispatch
{
public:
    struct Member
    {
        const char* name;
        WORD kinds; // DISPATCH_METHOD, or the property kinds it takes
        std::function<void(DispatchCall&)> call;
    };

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT QueryInterface(const IID& iid, IDispatch** object) override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetIDsOfNames(const char* const* names, UINT count, DISPID* ids) override;
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT* argumentError) override;
    HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;
    // The interface whose name the bus and the error objects use.
    const IID& PrimaryInterface() const { return m_interfaces.front(); }
    const std::vector<Member>& Members() const { return m_members; }

protected:
    // interfaces: what QueryInterface answers besides "IUnknown" and "IDispatch", the first
    // the default; errorInterface: the one InterfaceSupportsErrorInfo accepts.
    CDispatchObject(std::vector<IID> interfaces, IID errorInterface);
    ~CDispatchObject() override = default;
    // Late-bound ids are the 1-based positions of the members in this list.
    void SetMembers(std::vector<Member> members) { m_members = std::move(members); }

private:
    ULONG m_references = 1;
    std::vector<IID> m_interfaces;
    IID m_errorInterface;
    std::vector<Member> m_members;
};
