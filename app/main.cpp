// The program's entry: the one application object, run by the platform's entry.
#include "app/zovtest.h"

namespace {
CZovtestApp theApp;
}

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
