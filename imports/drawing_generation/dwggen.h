// The drawing generation library: start and end.
#pragma once

// Starts drawing generation for the user instance; answers 1.
int DwgInit(unsigned userInstance);
void DwgTerm();
int DwgIsInitialized();
