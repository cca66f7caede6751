// The automation types and dispatch objects: strings and arrays survive copies, names resolve
// without regard to case, a raised code reaches late-bound callers as DISP_E_EXCEPTION and
// early-bound callers as 0x80040200 + code with the thread's error object.
#include "platform/dispatch.h"

#include <gtest/gtest.h>

namespace {

// Exercises an automation object from registration to destruction, along with the strings,
// variants and arrays that carry its data. Counter registers its members as lambdas; the tests
// turn names into ids, pass ids and DISPPARAMS to Invoke, and check what the lambdas return, store
// or raise. Raised codes are followed down both routes, through EXCEPINFO for Invoke and through
// the thread's error object for CallEarlyBound. Objects are made with new and go with their last
// Release, which the tests see through the count behind m_alive.
class Counter : public CDispatchObject
{
public:
    explicit Counter(int* alive) : CDispatchObject({IID{"ICounter"}}, IID{"ICounter"}), m_alive(alive)
    {
        ++*m_alive;
        // A member's place in this list, counted from 1, is its dispatch id: Value is 1, Fail 2,
        // Echo 3. The tests invoke by these numbers, so a new member belongs at the end.
        SetMembers({
            {"Value", DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
             [this](DispatchCall& call) {
                 // One entry serves both directions. A put narrows the value to 16 bits, while a
                 // get answers only whether it is nonzero, so a stored 7 reads back as
                 // VARIANT_TRUE.
                 if (call.IsPut())
                     m_value = static_cast<std::int16_t>(call.PutValue()->lVal);
                 else
                     call.ReturnBool(m_value ? VARIANT_TRUE : VARIANT_FALSE);
             }},
            {"Fail", DISPATCH_METHOD, [](DispatchCall&) { AfxThrowOleDispatchException(20489, "The project is closed."); }},
            {"Echo", DISPATCH_METHOD, [](DispatchCall& call) { call.ReturnString(SysAllocStringUtf8(BstrToUtf8(call.String(0)))); }},
        });
    }
    ~Counter() override { --*m_alive; }
    std::int16_t m_value = 0;

private:
    // Borrowed from the test, whose counter must outlive the object because the destructor still
    // writes through it.
    int* m_alive;
};

// The caller owns the string in the result and must release it with VariantClear.
VARIANT StringArg(const char* text)
{
    VARIANT value;
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringUtf8(text);
    return value;
}

} // namespace

TEST(AutomationTypes, StringsKeepTheirTextAndNullIsEmpty)
{
    BSTR text = SysAllocStringUtf8("Stainless Steel \xc3\xa9");
    // The accented letter takes two bytes in UTF-8 but one BSTR unit: 16 characters before it plus
    // 1 make 17.
    EXPECT_EQ(SysStringLen(text), 17u);
    EXPECT_EQ(BstrToUtf8(text), "Stainless Steel \xc3\xa9");
    SysFreeString(text);
    EXPECT_EQ(SysAllocStringUtf8(nullptr), nullptr);
    EXPECT_EQ(BstrToUtf8(nullptr), "");
    EXPECT_EQ(SysStringLen(nullptr), 0u);
}

TEST(AutomationTypes, StringArraysCopyDeeplyWithTheirBounds)
{
    VARIANT value;
    VariantFromStrings({"Carbon Steel", "Stainless Steel"}, &value);
    ASSERT_EQ(value.vt, VT_ARRAY | VT_BSTR);
    VARIANT copy;
    VariantCopy(&copy, &value);
    // The original goes first, so the reads below succeed only if the copy has its own array and
    // strings.
    VariantClear(&value);
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(copy.parray, 1, &lower);
    SafeArrayGetUBound(copy.parray, 1, &upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 1);
    BSTR element = nullptr;
    const LONG index = 1;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &element), S_OK);
    EXPECT_EQ(BstrToUtf8(element), "Stainless Steel");
    SysFreeString(element);
    // Bounds are inclusive: two strings occupy 0 and 1, so 2 is the first index outside.
    const LONG outside = 2;
    EXPECT_EQ(SafeArrayGetElement(copy.parray, &outside, &element), E_INVALIDARG);
    VariantClear(&copy);

    VariantFromStrings({}, &value);
    SafeArrayGetUBound(value.parray, 1, &upper);
    // An empty array has its upper bound one below its lower bound of 0.
    EXPECT_EQ(upper, -1);
    VariantClear(&value);
}

TEST(DispatchObject, NamesResolveWithoutCaseToTheirPositions)
{
    int alive = 0;
    auto* object = new Counter(&alive);
    const struct
    {
        const char* name;
        DISPID id;
        HRESULT result;
    } cases[] = {{"value", 1, S_OK}, {"FAIL", 2, S_OK}, {"eChO", 3, S_OK}, {"Missing", DISPID_UNKNOWN, DISP_E_UNKNOWNNAME}};
    for (const auto& c : cases) {
        // Zero is neither a member's id nor DISPID_UNKNOWN, so the check below also proves that a
        // failed lookup writes the id.
        DISPID id = 0;
        EXPECT_EQ(object->GetIDsOfNames(&c.name, 1, &id), c.result) << c.name;
        EXPECT_EQ(id, c.id) << c.name;
    }
    object->Release();
    EXPECT_EQ(alive, 0);
}

TEST(DispatchObject, InvokeTakesArgumentsAndPutsAndAnswersRaisedCodes)
{
    int alive = 0;
    auto* object = new Counter(&alive);

    VARIANT args[1] = {StringArg("zov")};
    DISPPARAMS params{args, nullptr, 1, 0};
    VARIANT result;
    ASSERT_EQ(object->Invoke(3, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(BstrToUtf8(result.bstrVal), "zov");
    VariantClear(&result);
    VariantClear(&args[0]);

    VARIANT number;
    number.vt = VT_I4;
    number.lVal = 7;
    // A put passes its new value as an argument named DISPID_PROPERTYPUT, hence one argument and
    // one named id.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&number, &named, 1, 1};
    ASSERT_EQ(object->Invoke(1, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(object->m_value, 7);

    // A wrong argument type and a missing argument are the caller's faults, not the member's.
    UINT argumentError = 99;
    DISPPARAMS none{};
    EXPECT_EQ(object->Invoke(3, DISPATCH_METHOD, &none, &result, nullptr, &argumentError), DISP_E_BADPARAMCOUNT);
    VARIANT wrong;
    wrong.vt = VT_DISPATCH;
    wrong.pdispVal = nullptr;
    DISPPARAMS mismatched{&wrong, nullptr, 1, 0};
    EXPECT_EQ(object->Invoke(3, DISPATCH_METHOD, &mismatched, &result, nullptr, &argumentError), DISP_E_TYPEMISMATCH);
    // The index of the offending argument, here the only one passed.
    EXPECT_EQ(argumentError, 0u);

    EXCEPINFO info;
    EXPECT_EQ(object->Invoke(2, DISPATCH_METHOD, &none, &result, &info, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(info.wCode, 20489);
    EXPECT_EQ(BstrToUtf8(info.bstrDescription), "The project is closed.");
    // Releases the strings of the first failure before info is used again.
    ClearExcepInfo(info);
    EXPECT_EQ(object->Invoke(9, DISPATCH_METHOD, &none, &result, &info, nullptr), DISP_E_MEMBERNOTFOUND);
    object->Release();
}

TEST(DispatchObject, EarlyBoundFailuresSetTheThreadsErrorObject)
{
    // 20489 is 0x5009, and 0x80040200 + 0x5009 gives 0x80045209.
    EXPECT_EQ(CallEarlyBound(IID{"IProject2"}, [] { AfxThrowOleDispatchException(20489, "The project is closed."); }),
              static_cast<HRESULT>(0x80045209u));
    CErrorInfo info;
    ASSERT_TRUE(GetErrorInfo(info));
    EXPECT_EQ(info.guid.name, "IProject2");
    EXPECT_EQ(info.description, "The project is closed.");
    EXPECT_FALSE(GetErrorInfo(info)) << "taking the error object clears it";

    EXPECT_EQ(CallEarlyBound(IID{"IProject2"}, [] { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    ASSERT_TRUE(GetErrorInfo(info));
    // Running out of memory also sets an error object, but one that names no interface.
    EXPECT_TRUE(info.guid.name.empty());
    EXPECT_EQ(CallEarlyBound(IID{"IProject2"}, [] {}), S_OK);
    EXPECT_FALSE(GetErrorInfo(info));
}

TEST(DispatchObject, QueryInterfaceAndErrorInfoSupport)
{
    int alive = 0;
    auto* object = new Counter(&alive);
    IDispatch* other = nullptr;
    EXPECT_EQ(object->QueryInterface(IID{"ICounter"}, &other), S_OK);
    // A successful query adds a reference; without this Release the object would outlive the last
    // one below and alive would stay 1.
    other->Release();
    EXPECT_EQ(object->QueryInterface(IID{"IOther"}, &other), E_NOINTERFACE);
    EXPECT_EQ(object->InterfaceSupportsErrorInfo(IID{"ICounter"}), S_OK);
    EXPECT_EQ(object->InterfaceSupportsErrorInfo(IID{"IDispatch"}), S_FALSE);
    object->Release();
    EXPECT_EQ(alive, 0);
}
