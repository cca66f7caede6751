// The platform tests' GUI set-up (application object, event loop helpers) serves these tests too.
#include "tests/platform/qt_test_env.cpp"
