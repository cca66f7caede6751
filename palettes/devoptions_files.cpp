// The library manager's file commands: New, Duplicate, Delete, Import and Calibrate.
#include "palettes/devoptions.h"

void CDevOptions::OnNew()
{
    CommandNotAvailable("New");
}

void CDevOptions::OnDuplicate()
{
    CommandNotAvailable("Duplicate");
}

void CDevOptions::OnDelete()
{
    CommandNotAvailable("Delete");
}

void CDevOptions::OnImport()
{
    CommandNotAvailable("Import");
}

void CDevOptions::OnCalibrate()
{
    CommandNotAvailable("Calibrate");
}
