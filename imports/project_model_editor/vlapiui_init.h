// The project-model editor library: start and end.
#pragma once

// Starts the editors; answers the handle the property pages are started with (1).
int vlInitializeUI();
void vlTerminateUI();
