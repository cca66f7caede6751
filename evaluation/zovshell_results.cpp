// The result sheets and their grid windows as the evaluation run reaches them. The sheets are
// not built yet: each operation keeps its place in the run and answers 0 (nothing shown).
#include "controller/zovshell.h"

int ZovShell::UpdateInvestmentSheets(int, int)
{
    return 0;
}

int ZovShell::ShowOperatingSheets(int)
{
    return 0;
}

int ZovShell::ShowInvestmentSheets(int)
{
    return 0;
}

int ZovShell::OpenCommonInfoResults()
{
    return 0;
}

int ZovShell::InitialUpdateVlsFrame(CDocument*, int)
{
    return 0;
}

int ZovShell::SetVlsTitles(const char*)
{
    return 0;
}

int ZovShell::ShowVlsTab(const char*)
{
    return 0;
}
