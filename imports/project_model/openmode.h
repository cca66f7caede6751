// How the project model opens projects: as projects or as templates. A process-wide state;
// the previous-mode flag remembers that template mode was left for an open from elsewhere.
#pragma once

class CvlOpenMode
{
public:
    static int IsTemplateMode();
    static void SetTemplateMode(int on);
    static int GetPreviousMode();
    static void SetPreviousMode(int mode);
};

// Whether the bulks of a project and scenario are suppressed; 0 until the project model keeps
// that option.
class CvlZOVLib
{
public:
    static int IsBulksSuppressed(const char* project, const char* scenario);
};
