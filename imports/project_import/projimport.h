// The project import library: a transfer file read into one project file of the open scenario.
#pragma once

// Imports the transfer file into the project file target (loaded by the caller; "proj" or an
// imported source's numbered file, in the current folder). Option 1 leaves out the objects whose
// names the file holds already. Nonzero on success; a transfer file that is not sound, is cut
// short or damaged changes nothing.
int zov_import_project_project(const char* transferFile, const char* target, int option);
