// The location of the open project: the folder that holds the project folders of the project the
// model works on. The project-file operations set it when they open or create a project.
#pragma once

// Copies the location into buffer (size characters with the terminator); 0 for a null buffer, a
// size of 0 or less, or a location that does not fit.
int vlGetProjectLocation(char* buffer, int size);
void vlSetProjectLocation(const char* location);
