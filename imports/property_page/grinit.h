// The property page library: start.
#pragma once

// Starts the property pages with the editor library's start result; answers 1.
int GRInit(int editorHandle);
int GRInitHandle();
