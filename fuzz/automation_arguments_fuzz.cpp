// The automation server's members called late-bound with any arguments, as a client's calls
// reach them: a run of calls, each naming its object (the application, or a project object an
// earlier call answered), a member, the call's kind and the arguments. Each call must answer,
// success or an error, and release everything it was given; the program ends each input with no
// project open. The stored project "Plant" waits in the sandbox's archive folder.
//
// A call: object byte, member byte, kind byte, argument count byte, then each argument: a type
// byte and its bytes (a text is a length byte and the text). A text beginning with "/" or "~"
// names a place in the sandbox, ".." becomes "__" and every call starts in the sandbox, so that no
// call reaches outside it.
#include "automation/coapplication.h"
#include "automation/coserver.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_program.h"
#include "platform/appdirs.h"
#include "platform/dispatch.h"
#include "platform/files.h"
#include "platform/oleauto.h"
#include "platform/paths.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxCalls = 8;
constexpr unsigned kMaxArguments = 9;
constexpr unsigned kMaxArrayTexts = 4;
constexpr WORD kKinds[] = {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT,
                           DISPATCH_METHOD | DISPATCH_PROPERTYGET};

class Reader
{
public:
    explicit Reader(std::string_view input) : m_input(input) {}
    bool Empty() const { return m_input.empty(); }
    std::uint8_t Byte()
    {
        if (m_input.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(m_input.front());
        m_input.remove_prefix(1);
        return byte;
    }
    std::string Text()
    {
        const std::size_t length = std::min<std::size_t>(Byte(), m_input.size());
        std::string text(m_input.substr(0, length));
        m_input.remove_prefix(length);
        return text;
    }

private:
    std::string_view m_input;
};

// Keeps every text inside the sandbox: a path from the root or home lands in the sandbox, and no
// ".." climbs out of it.
std::string InSandbox(std::string text)
{
    for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at))
        text.replace(at, 2, "__");
    if (!text.empty() && (text.front() == '/' || text.front() == '~'))
        text = fuzz::ProgramInSandbox::Root() + "/" + text.substr(1);
    return text;
}

BSTR NewText(Reader& input) { return SysAllocStringUtf8(InSandbox(input.Text()).c_str()); }

// The arguments of one call, freed with it. By-reference texts live in byReference, which is
// sized before any reference to it is taken.
struct Arguments
{
    std::vector<VARIANT> values;
    std::vector<BSTR> byReference;
    ~Arguments()
    {
        for (VARIANT& value : values)
            VariantClear(&value);
        for (BSTR text : byReference)
            SysFreeString(text);
    }
};

void ReadArgument(Reader& input, const std::vector<IDispatch*>& objects, Arguments& arguments, VARIANT& value)
{
    switch (input.Byte() % 9) {
    case 0:
        value.vt = VT_BSTR;
        value.bstrVal = NewText(input);
        break;
    case 1:
        value.vt = VT_BSTR;
        value.bstrVal = nullptr;
        break;
    case 2:
        value.vt = VT_I2;
        value.iVal = static_cast<std::int16_t>(input.Byte() | (input.Byte() << 8));
        break;
    case 3:
        value.vt = VT_BOOL;
        value.boolVal = static_cast<VARIANT_BOOL>(static_cast<std::int8_t>(input.Byte()));
        break;
    case 4:
        value.vt = VT_I4;
        value.lVal = static_cast<std::int32_t>(input.Byte() | (input.Byte() << 8) | (input.Byte() << 16) |
                                               (static_cast<std::uint32_t>(input.Byte()) << 24));
        break;
    case 5: {
        std::vector<CString> texts(input.Byte() % (kMaxArrayTexts + 1));
        for (CString& text : texts)
            text = InSandbox(input.Text()).c_str();
        VariantFromStrings(texts, &value);
        break;
    }
    case 6:
        arguments.byReference.push_back(NewText(input));
        value.vt = VT_BSTR | VT_BYREF;
        value.pbstrVal = &arguments.byReference.back();
        break;
    case 7:
        value.vt = VT_DISPATCH;
        value.pdispVal = objects[input.Byte() % objects.size()];
        value.pdispVal->AddRef();
        break;
    default:
        value.vt = VT_EMPTY;
        break;
    }
}

// One call; an object it answers joins the objects later calls may name.
void Call(Reader& input, std::vector<IDispatch*>& objects)
{
    // A relative path of a call is taken in the sandbox, wherever the last call left the program.
    platform::SetCurrentFolder(fuzz::ProgramInSandbox::Root());
    IDispatch* target = objects[input.Byte() % objects.size()];
    const auto& members = static_cast<CDispatchObject*>(target)->Members();
    const DISPID member = 1 + static_cast<DISPID>(input.Byte() % members.size());
    const WORD kind = kKinds[input.Byte() % (sizeof kKinds / sizeof kKinds[0])];
    Arguments arguments;
    const unsigned count = input.Byte() % (kMaxArguments + 1);
    arguments.byReference.reserve(count);
    arguments.values.resize(count);
    for (VARIANT& value : arguments.values)
        ReadArgument(input, objects, arguments, value);
    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.rgvarg = arguments.values.data();
    params.cArgs = count;
    if (kind == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putName;
        params.cNamedArgs = count > 0 ? 1 : 0;
    }
    VARIANT result;
    EXCEPINFO exception;
    UINT argumentError = 0;
    target->Invoke(member, kind, &params, &result, &exception, &argumentError);
    ClearExcepInfo(exception);
    if (result.vt == VT_DISPATCH && result.pdispVal) {
        objects.push_back(result.pdispVal);   // its reference goes with the objects
        result.vt = VT_EMPTY;
    }
    VariantClear(&result);
}

// The stored project a client's calls may open, as the template makes it.
void StoreThePlant()
{
    const std::string project = platform::PathJoin(projmodel::ArchiveDir(), "Plant");
    platform::DeleteTree(project);
    platform::DeleteTree(platform::PathJoin(projmodel::ProjectsDir(), "Plant"));
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_Metric", "BaseCase"),
                       platform::PathJoin(project, "BaseCase"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ProgramInSandbox& program = fuzz::ProgramInSandbox::Get();
    fuzz::ProgramInSandbox::ForgetTheLastProject();
    StoreThePlant();
    CoServerReset();
    CoServerHost host;
    host.startHidden = [&program](const char* code) {
        CoServerAttachSession(code, nullptr, &program.Shell());
        return 1;
    };
    CoServerSetHost(host);
    std::vector<IDispatch*> objects = {CCoApplication::Create()};
    Reader input(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int call = 0; call < kMaxCalls && !input.Empty(); ++call)
        Call(input, objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        (*it)->Release();
    if (program.Shell().IsProjectOpen())
        program.Shell().CloseProject(0);
    if (program.Shell().IsProjectOpen())
        std::abort();
    CoServerReset();
    ErrMsgDll_SetUserMode(0);
    return 0;
}
