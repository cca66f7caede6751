// Dispatch objects, the thread's error object and the early- and late-bound forms of a call.
#include "platform/dispatch.h"

#include "platform/winapp.h"

#include <optional>

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

namespace {

thread_local std::optional<CErrorInfo> t_errorInfo;

// Raised inside Invoke for an argument of the wrong type or a missing one.
struct ArgumentMismatch
{
    UINT index;
};

CString ApplicationName()
{
    const char* name = AfxGetAppName();
    return name ? CString(name) : CString();
}

} // namespace

void ClearExcepInfo(EXCEPINFO& info)
{
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    info = EXCEPINFO{};
}

void SetErrorInfo(const CErrorInfo* info)
{
    if (info)
        t_errorInfo = *info;
    else
        t_errorInfo.reset();
}

int GetErrorInfo(CErrorInfo& info)
{
    if (!t_errorInfo)
        return 0;
    info = *t_errorInfo;
    t_errorInfo.reset();
    return 1;
}

COleDispatchException::COleDispatchException(WORD code, const char* description, UINT helpContext)
    : m_wCode(code), m_strDescription(description ? description : ""), m_dwHelpContext(helpContext)
{
}

void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT helpContext)
{
    throw COleDispatchException(code, description, helpContext);
}

HRESULT CallEarlyBound(const IID& iid, const std::function<void()>& body)
{
    CErrorInfo info;
    info.source = ApplicationName();
    HRESULT result = S_OK;
    try {
        SetErrorInfo(nullptr);
        body();
        return S_OK;
    } catch (const COleDispatchException& e) {
        info.guid = iid;
        info.description = e.m_strDescription;
        result = CodeHResult(e.m_wCode);
    } catch (const CMemoryException& e) {
        info.description = e.GetMessageText();
        result = E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        info.description = "Out of memory.";
        result = E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        info.description = e.what();
        result = E_UNEXPECTED;
    }
    SetErrorInfo(&info);
    return result;
}

// ---- DispatchCall ----

DispatchCall::DispatchCall(DISPPARAMS* params, VARIANT* result, WORD flags)
    : m_params(params), m_result(result), m_flags(flags)
{
}

UINT DispatchCall::Count() const
{
    if (!m_params)
        return 0;
    return IsPut() ? m_params->cArgs - (m_params->cNamedArgs > 0 ? 1 : 0) : m_params->cArgs;
}

VARIANT* DispatchCall::At(UINT index) const
{
    if (index >= Count())
        throw ArgumentMismatch{index};
    // A put's value is the first entry of the reversed list; the positional arguments sit at the
    // end of it either way.
    return &m_params->rgvarg[m_params->cArgs - 1 - index];
}

VARIANT* DispatchCall::Variant(UINT index) const
{
    return At(index);
}

BSTR DispatchCall::String(UINT index) const
{
    const VARIANT* value = At(index);
    if (value->vt == VT_BSTR)
        return value->bstrVal;
    if (value->vt == (VT_BSTR | VT_BYREF) && value->pbstrVal)
        return *value->pbstrVal;
    if (value->vt == VT_EMPTY || value->vt == VT_NULL)
        return nullptr;
    throw ArgumentMismatch{index};
}

std::int16_t DispatchCall::Short(UINT index) const
{
    const VARIANT* value = At(index);
    switch (value->vt) {
    case VT_I2:
        return value->iVal;
    case VT_I4:
        if (value->lVal >= INT16_MIN && value->lVal <= INT16_MAX)
            return static_cast<std::int16_t>(value->lVal);
        break;
    case VT_BOOL:
        return value->boolVal;
    case VT_I2 | VT_BYREF:
        return *value->piVal;
    default:
        break;
    }
    throw ArgumentMismatch{index};
}

VARIANT_BOOL DispatchCall::Bool(UINT index) const
{
    const VARIANT* value = At(index);
    switch (value->vt) {
    case VT_BOOL:
        return value->boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    case VT_I2:
        return value->iVal ? VARIANT_TRUE : VARIANT_FALSE;
    case VT_I4:
        return value->lVal ? VARIANT_TRUE : VARIANT_FALSE;
    case VT_BOOL | VT_BYREF:
        return *value->pboolVal ? VARIANT_TRUE : VARIANT_FALSE;
    default:
        throw ArgumentMismatch{index};
    }
}

VARIANT* DispatchCall::PutValue() const
{
    if (!m_params || m_params->cArgs == 0)
        throw ArgumentMismatch{0};
    return &m_params->rgvarg[0];
}

void DispatchCall::ReturnBool(VARIANT_BOOL value)
{
    if (!m_result)
        return;
    VariantClear(m_result);
    m_result->vt = VT_BOOL;
    m_result->boolVal = value;
}

void DispatchCall::ReturnString(BSTR owned)
{
    if (!m_result) {
        SysFreeString(owned);
        return;
    }
    VariantClear(m_result);
    m_result->vt = VT_BSTR;
    m_result->bstrVal = owned;
}

void DispatchCall::ReturnObject(IDispatch* owned)
{
    if (!m_result) {
        if (owned)
            owned->Release();
        return;
    }
    VariantClear(m_result);
    m_result->vt = VT_DISPATCH;
    m_result->pdispVal = owned;
}

// ---- CDispatchObject ----

CDispatchObject::CDispatchObject(std::vector<IID> interfaces, IID errorInterface)
    : m_interfaces(std::move(interfaces)), m_errorInterface(std::move(errorInterface))
{
}

ULONG CDispatchObject::AddRef()
{
    return ++m_references;
}

ULONG CDispatchObject::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CDispatchObject::QueryInterface(const IID& iid, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    bool known = iid.name == "IUnknown" || iid.name == "IDispatch" || iid == IID{"ISupportErrorInfo"};
    for (const IID& own : m_interfaces)
        known = known || own == iid;
    if (!known)
        return E_NOINTERFACE;
    AddRef();
    *object = this;
    return S_OK;
}

HRESULT CDispatchObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CDispatchObject::GetIDsOfNames(const char* const* names, UINT count, DISPID* ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Only the member name is looked up; named parameters are not offered.
    for (std::size_t m = 0; m < m_members.size(); ++m)
        if (names[0] && CString(names[0]).CompareNoCase(m_members[m].name) == 0)
            ids[0] = static_cast<DISPID>(m + 1);
    if (ids[0] == DISPID_UNKNOWN || count > 1)
        result = DISP_E_UNKNOWNNAME;
    return result;
}

HRESULT CDispatchObject::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                UINT* argumentError)
{
    if (id < 1 || static_cast<std::size_t>(id) > m_members.size())
        return DISP_E_MEMBERNOTFOUND;
    const Member& member = m_members[static_cast<std::size_t>(id) - 1];
    // A method may also be called as a property get, as script clients do.
    const WORD accepted = member.kinds == DISPATCH_METHOD ? DISPATCH_METHOD | DISPATCH_PROPERTYGET : member.kinds;
    if ((flags & accepted) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (flags & DISPATCH_PROPERTYPUT)
        flags = DISPATCH_PROPERTYPUT;
    else if (member.kinds != DISPATCH_METHOD)
        flags = DISPATCH_PROPERTYGET;
    DispatchCall call(params, result, flags);
    try {
        member.call(call);
        return S_OK;
    } catch (const ArgumentMismatch& mismatch) {
        if (argumentError)
            *argumentError = mismatch.index;
        return params && mismatch.index >= params->cArgs ? DISP_E_BADPARAMCOUNT : DISP_E_TYPEMISMATCH;
    } catch (const COleDispatchException& e) {
        if (exception) {
            ClearExcepInfo(*exception);
            exception->wCode = e.m_wCode;
            exception->bstrDescription = SysAllocStringUtf8(e.m_strDescription.c_str());
            exception->bstrSource = SysAllocStringUtf8(ApplicationName().c_str());
            exception->dwHelpContext = e.m_dwHelpContext;
        }
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

HRESULT CDispatchObject::InterfaceSupportsErrorInfo(const IID& iid)
{
    return iid == m_errorInterface ? S_OK : S_FALSE;
}
