// The material-selection library: chooses the construction material of a component mapped from
// a simulator block by the block's temperature and pressure, writes it into the component's
// material slots and explains the choice in a report file of the project folder.
#pragma once

class CvlProject;
class CvlProjectObject;
class CvlSimCase;

// The three leading flags, the one after the case and the object name are taken for the
// callers' form. Answers 1 when a material was chosen and written; 0 when the component was not
// mapped from a block of the case, its model has no material slots, no material fits the
// conditions or the component cannot be written. The report (reportFile in the project's folder)
// is written in every case that reached the component.
int call_mat_selection(int, int, int, const char* reportFile, CvlProject* project, CvlProjectObject* component,
                       CvlSimCase* simCase, int, const char* objectName);
