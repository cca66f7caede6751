#include "link_fixtures.h"

namespace {
// The class name the framework tests for symbols, as the base of the test symbol's class.
CRuntimeClass g_symbolKind = {"SK_SymbolComp", sizeof(SK_Composite), 0xFFFF, nullptr, RUNTIME_CLASS(SK_Composite)};
} // namespace

CRuntimeClass TestSymbol::classTestSymbol = {"TestSymbol", sizeof(TestSymbol), 0, &TestSymbol::CreateObject, &g_symbolKind};
static const CRuntimeClassRegistration g_registerTestSymbol(&TestSymbol::classTestSymbol);
